/*
 * Tests where the program looks for its own files. A fixture builds an installed tree in a
 * temporary folder, with bin/, share/quorlyn32/ and a private library folder. The tests check
 * three things: the folder list for each kind of file, which folder wins when a name is in
 * several, and, when run as root, how openTrustedProgramFile judges the owner and mode of each
 * folder from the base folder to the file.
 */
#include "ProgramFiles.h"
#include "TempCwd.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using qrl::ProgramFileKind;

namespace {

// An installed tree: prefix/bin/ with the program, share/quorlyn32/ and lib/<arch>/quorlyn32/.
class ProgramFiles : public ::testing::Test {
protected:
    ProgramFiles()
    {
        QDir().mkpath(bin());
        QDir().mkpath(data());
        // The private library folder is asked of programFileFolders, so the architecture part of
        // its path is never written here.
        QDir().mkpath(privateLib() + "Tools/CardManager");
    }
    QString prefix() const { return QString::fromStdString(m_dir.path()); }
    QString bin() const { return prefix() + "/bin/"; }
    QString data() const { return prefix() + "/share/quorlyn32/"; }
    QString privateLib() const
    {
        // The second Executables folder is the private library folder; the first is bin().
        const QStringList folders = qrl::programFileFolders(bin(), ProgramFileKind::Executables);
        return folders.value(1);
    }
    static void put(const QString& path) { qrl::test::writeFile(path.toStdString(), "x"); }

    qrl::test::TempDirectory m_dir;
};

} // namespace

TEST_F(ProgramFiles, FoldersAreTheProgramsOwnThenTheInstalledPlaces)
{
    for (const ProgramFileKind kind : {ProgramFileKind::Settings, ProgramFileKind::Data})
        EXPECT_EQ(qrl::programFileFolders(bin(), kind), QStringList({bin(), data()}));
    const QString lib = privateLib();
    // The architecture segment between these ends is not fixed, so only the prefix and suffix are
    // checked.
    EXPECT_TRUE(lib.startsWith(prefix() + "/lib/")) << qPrintable(lib);
    EXPECT_TRUE(lib.endsWith("/quorlyn32/")) << qPrintable(lib);
    // Without its final separator the program's folder gives the same list.
    EXPECT_EQ(qrl::programFileFolders(prefix() + "/bin", ProgramFileKind::Executables),
              QStringList({bin(), lib}));
    // An empty program folder gives no folders at all, not a list of relative ones.
    EXPECT_TRUE(qrl::programFileFolders({}, ProgramFileKind::Data).isEmpty());
}

TEST_F(ProgramFiles, TheFirstFolderHoldingTheFileWinsElseBesideTheProgram)
{
    put(data() + "Quorlyn32.ini");
    put(data() + "QrlynDeu.qm");
    // QrlynDeu.qm is in both bin and data; the test expects bin's copy, as the program's own
    // folder is searched first.
    put(bin() + "QrlynDeu.qm");
    put(privateLib() + "Tools/CardManager/cardmanager");
    put(privateLib() + "libvintrel.so");
    const struct {
        ProgramFileKind kind;
        QString name;
        QString expected;
    } cases[] = {
        {ProgramFileKind::Settings, "Quorlyn32.ini", data() + "Quorlyn32.ini"},
        {ProgramFileKind::Data, "QrlynDeu.qm", bin() + "QrlynDeu.qm"},
        {ProgramFileKind::Data, "QrlynFra.qm", bin() + "QrlynFra.qm"},
        {ProgramFileKind::Executables, "Tools/CardManager/cardmanager",
         privateLib() + "Tools/CardManager/cardmanager"},
        {ProgramFileKind::Executables, "libvintrel.so", privateLib() + "libvintrel.so"},
        // Each kind keeps to its own folders.
        {ProgramFileKind::Data, "libvintrel.so", bin() + "libvintrel.so"},
        {ProgramFileKind::Executables, "Quorlyn32.ini", bin() + "Quorlyn32.ini"},
    };
    // A name held by no folder of its kind, such as QrlynFra.qm, resolves to a path beside the
    // program, not an empty string.
    for (const auto& c : cases)
        EXPECT_EQ(qrl::findProgramFile(bin(), c.kind, c.name), c.expected) << qPrintable(c.name);
}

// The folders on the way from the base folder to a program file, judged as sshd's strict modes
// judge a path, with the sticky bit: a shared tools folder of mode 1777 keeps root's file root's.
TEST_F(ProgramFiles, EveryFolderOnTheWayIsJudgedAndAnOpenOneIsNamed)
{
    // chown to root and to uid 1002 succeeds only for root, so any other user skips the test.
    if (::geteuid() != 0)
        GTEST_SKIP() << "folders of other users need root";
    const QString base = privateLib();
    const QString tools = base + "Tools/CardManager";
    put(tools + "/cardmanager");
    struct Case {
        const char* what;
        QString folder;
        uid_t owner;
        mode_t mode;
        qrl::ProgramFileRefusal refusal;
    };
    const Case cases[] = {
        {"root's, closed to others", tools, 0, 0755, qrl::ProgramFileRefusal::None},
        {"shared with the sticky bit", tools, 0, 01777, qrl::ProgramFileRefusal::None},
        {"open to others", tools, 0, 0777, qrl::ProgramFileRefusal::FolderOnTheWay},
        {"the group may write", base + "Tools", 0, 0775, qrl::ProgramFileRefusal::FolderOnTheWay},
        {"another user's", tools, 1002, 0755, qrl::ProgramFileRefusal::FolderOnTheWay},
        {"the base folder open to others", base, 0, 0777, qrl::ProgramFileRefusal::FolderOnTheWay},
    };
    for (const Case& c : cases) {
        // cleanPath drops the base folder's trailing separator, so the path changed here matches
        // the folder the check names.
        const QByteArray folder = QFile::encodeName(QDir::cleanPath(c.folder));
        ASSERT_EQ(::chown(folder.constData(), c.owner, c.owner), 0);
        ASSERT_EQ(::chmod(folder.constData(), c.mode), 0);
        const qrl::ProgramFileCheck check =
            qrl::openTrustedProgramFile(base, QStringLiteral("Tools/CardManager/cardmanager"));
        EXPECT_EQ(check.refusal, c.refusal) << c.what;
        // A descriptor is opened only when nothing is refused; a refusal leaves fd negative.
        EXPECT_EQ(check.fd >= 0, c.refusal == qrl::ProgramFileRefusal::None) << c.what;
        if (c.refusal == qrl::ProgramFileRefusal::FolderOnTheWay) {
            EXPECT_EQ(check.folder, QDir::cleanPath(c.folder)) << c.what;
        }
        if (check.fd >= 0)
            ::close(check.fd);
        // Each folder is set back to root's 0755, so every case differs from a passing tree in its
        // one folder only.
        ASSERT_EQ(::chown(folder.constData(), 0, 0), 0);
        ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
    }
}
