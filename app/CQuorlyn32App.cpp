/*
 * Keeps track of the application object in use and carries its smaller services: a file-existence
 * check, reading a file's version numbers, and the About, Open, Save-state, Preferences and
 * old-format import commands. Construction and destruction keep a chain of live instances through
 * a file-level pointer and each object's saved predecessor, and instance() resolves through that
 * chain. Most commands do nothing without an attached shell.
 */
#include "CQuorlyn32App.h"

#include "AppShell.h"
#include "AppTextIds.h"
#include "CGlobalPrefs.h"
#include "FileStamp.h"
#include "ProjectFileDialog.h"
#include "SettingsKeys.h"
#include "StringTable.h"
#include "UserInterface.h"
#include "VersionInfo.h"

#include <QDir>
#include <QFile>
#include <QTranslator>

#include <sys/stat.h>

namespace {
// The most recently constructed object that still lives, or null; each constructor pushes onto it
// and the destructor pops.
CQuorlyn32App* currentApp = nullptr;
} // namespace

CQuorlyn32App::CQuorlyn32App() : m_previousInstance(currentApp)
{
    currentApp = this;
}

CQuorlyn32App::~CQuorlyn32App()
{
    // Clears the global prefs pointer only when it points at this object's map, so it never
    // outlives the map it names.
    if (m_prefs && activePrefs() == m_prefs.get())
        setActivePrefs(nullptr);
    // An object destroyed out of order leaves the current one unchanged.
    if (currentApp == this)
        currentApp = m_previousInstance;
}

CQuorlyn32App& CQuorlyn32App::instance()
{
    if (currentApp)
        return *currentApp;
    // Built on the first call with no live object; its own constructor then makes it current until
    // another object is built.
    static CQuorlyn32App fallback;
    return fallback;
}

bool CQuorlyn32App::isFileAvailable(const QString& path)
{
    logText(1, QStringLiteral("searching file in CQuorlyn32App::isFileAvailable()"));
    logText(1, path);
    struct stat st;
    // Succeeds for any kind of entry, folders included; any stat failure counts as unavailable.
    const bool available = ::stat(QFile::encodeName(path).constData(), &st) == 0;
    if (!available)
        logText(1, QStringLiteral("File not found !"));
    return available;
}

int CQuorlyn32App::ReadVersionInfo(const QString& path, std::uint32_t& fileVersionHigh,
                                   std::uint32_t& fileVersionLow, QString& fileVersionText,
                                   QString& productVersionText)
{
    qrl::VersionRecord record;
    // On failure the outputs are left as the caller passed them.
    if (!qrl::readVersionRecord(path, record))
        return 0;
    // Two 16-bit parts per word: file {2, 5, 1, 7} gives high 0x00020005 and low 0x00010007.
    fileVersionHigh = (std::uint32_t{record.file[0]} << 16) | record.file[1];
    fileVersionLow = (std::uint32_t{record.file[2]} << 16) | record.file[3];
    fileVersionText = qrl::versionText(record.file);
    productVersionText = qrl::versionText(record.product);
    return 1;
}

int CQuorlyn32App::GetFontIdMessages() const
{
    return qrl::read(qrl::settings::kFontIdMessages);
}

bool CQuorlyn32App::CanOpenFile(const QString& path)
{
    QFile file(path);
    return qrl::openRegularFile(file, path);
}

bool CQuorlyn32App::DoProjectFileDialog(QString& fileName, int titleId, bool mustExist, bool open)
{
    return projectFileDialog(fileName, titleId, mustExist, open);
}

void CQuorlyn32App::OnAppAbout()
{
    if (m_shell)
        m_shell->runAboutBox();
}

void CQuorlyn32App::OnFileOpen()
{
    // Makes the projects folder the process's working directory; an empty setting leaves it as it
    // is.
    if (!GetProjectsDirectory().isEmpty())
        QDir::setCurrent(GetProjectsDirectory());
    QString fileName;
    if (DoProjectFileDialog(fileName, qrl::ids::kOpenProjectTitle, true, true) && m_shell)
        m_shell->openDocument(fileName);
}

bool CQuorlyn32App::OnUpdateFileSave() const
{
    return m_shell && m_shell->activeDocumentModified();
}

void CQuorlyn32App::OnPreferences()
{
    if (m_shell)
        m_shell->runPreferences();
}

void CQuorlyn32App::OnFileImportDos()
{
    m_context.dosImport = 1;
    if (m_shell)
        m_shell->runFileOpenCommand();
    // The reader clears the flag when it runs; a cancelled dialog must not leave it set for the
    // next ordinary open.
    m_context.dosImport = 0;
}
