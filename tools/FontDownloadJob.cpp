/*
 * Builds the printer job files of a font download in a private scratch directory. Each checked PFB
 * row is converted to PFA text, wrapped with a header and trailer into its own part file, and then
 * appended whole to the combined capture file. makeDirectory makes the directory lazily and
 * remakes it when it no longer stands, and m_pfaPath is shared by pfb2pfa and WriteItemJob, which
 * reuses it for every row. DeleteJobFiles, also run by the destructor, removes the directory and
 * clears both paths.
 */
#include "FontDownloadJob.h"

#include "FileMessages.h"
#include "FontDownloadPfb.h"
#include "ProjectTextIds.h"
#include "RasterTextIds.h"
#include "StringTable.h"
#include "TempDir.h"
#include "TextFormat.h"
#include "ToolsTextIds.h"
#include "UserInterface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Block size for copyRest: a 150 KB file is copied as 64 KB, 64 KB, then 22 KB.
constexpr qint64 kCopyBlock = 64 * 1024;
constexpr char kConversionFailed[] = "pfb2pfa failed";
constexpr char kStrayHeader[] = "Inputted file isn't PFB font";

void showFileError(const QString& path)
{
    ShowFileError(qrl::ids::kFileErrorFormat, qrl::ids::kCouldNotAccessFile, qrl::ids::kHintCheckFile, path);
}

void showText(const QString& text)
{
    qrl::ui().message(text, qrl::Buttons::Ok, qrl::Icon::Warning);
}

// Copies the rest of `from` to `to` in large blocks; false when a block cannot be read or written.
bool copyRest(QFile& from, QIODevice& to)
{
    // left counts from the current position, so copying continues after whatever the caller
    // already read. An empty block ends in failure instead of looping forever.
    for (qint64 left = from.size() - from.pos(); left > 0;) {
        const QByteArray block = from.read(std::min(kCopyBlock, left));
        if (block.isEmpty() || to.write(block) != block.size())
            return false;
        left -= block.size();
    }
    return true;
}

} // namespace

FontDownloadJob::FontDownloadJob(qrl::fontdownload::Medium medium, bool flstFontList)
    : m_medium(medium), m_flstFontList(flstFontList)
{
}

FontDownloadJob::~FontDownloadJob()
{
    DeleteJobFiles();
}

bool FontDownloadJob::IsPfbFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && qrl::fontdownload::isPfbStart(file.read(6));
}

void FontDownloadJob::showNotPfbFile(const QString& path)
{
    qrl::ui().message(qrl::formatText(qrl::text(qrl::ids::kVorlNotPfbFile), {path}), qrl::Buttons::Ok,
                      qrl::Icon::Warning);
}

bool FontDownloadJob::ReadFontName(const QString& path, FontDownloadRow& row)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const std::optional<QByteArray> name = qrl::fontdownload::scanFontName(file);
    if (!name)
        return false;
    row.fontName = QString::fromLatin1(*name);
    // The whole file's length in bytes: 35210 becomes "35210".
    row.fileSizeText = qrl::formatText(QStringLiteral("%d"), {static_cast<long long>(file.size())});
    return true;
}

bool FontDownloadJob::makeDirectory()
{
    // A directory that no longer stands is replaced by a new one, so later paths never point into
    // a vanished folder.
    if (m_directory.isEmpty() || !qrl::jobDirStands(m_directory))
        m_directory = qrl::makeJobDir(QStringLiteral("VorlDown"));
    return !m_directory.isEmpty();
}

bool FontDownloadJob::setPFAFileName()
{
    if (!makeDirectory())
        return false;
    m_pfaPath = m_directory + QLatin1Char('/') + QLatin1String(kPfaFileName);
    return true;
}

bool FontDownloadJob::pfb2pfa(const QString& localPath)
{
    QFile in(localPath);
    if (!in.open(QIODevice::ReadOnly)) {
        showFileError(localPath);
        return false;
    }
    QFile out(m_pfaPath);
    // An empty m_pfaPath means setPFAFileName did not succeed first; it is reported as a file
    // error.
    if (m_pfaPath.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        showFileError(m_pfaPath);
        return false;
    }
    const qrl::fontdownload::PfaResult result =
        qrl::fontdownload::convertPfbToPfa(in, out, QByteArrayView(qrl::fontdownload::kEndOfDataMarker));
    // A stray header is only a warning: that result still counts as a conversion once the output
    // flushes.
    if (result == qrl::fontdownload::PfaResult::StrayHeader)
        showText(QString::fromLatin1(kStrayHeader));
    if (out.flush() && (result == qrl::fontdownload::PfaResult::Complete ||
                        result == qrl::fontdownload::PfaResult::StrayHeader))
        return true;
    // Any other result, or a failed flush, removes the partial PFA so no half-converted font is
    // used.
    out.close();
    out.remove();
    showText(QString::fromLatin1(kConversionFailed));
    return false;
}

QByteArray FontDownloadJob::BuildJobHeader(const QString& targetPath) const
{
    QByteArray target;
    // The empty result is the failure signal that WriteItemJob checks with isEmpty.
    if (!qrl::fontdownload::targetPathBytes(targetPath, target))
        return {};
    return qrl::fontdownload::jobHeader(m_medium, target);
}

bool FontDownloadJob::WriteItemJob(int index, const FontDownloadRow& row)
{
    // The single PFA file is overwritten for each row, so each part is built from it before the
    // next row converts.
    if (!setPFAFileName() || !pfb2pfa(row.localPath))
        return false;
    const QByteArray header = BuildJobHeader(row.targetPath);
    if (header.isEmpty()) {
        qrl::ui().message(qrl::text(qrl::ids::kVorlFileCannotBeUsed), qrl::Buttons::Ok, qrl::Icon::Warning);
        return false;
    }
    const QString partPath = itemFilePath(index);
    QFile part(partPath);
    QFile pfa(m_pfaPath);
    // The steps run in order (header, PFA body, trailer, flush), and the first failing step skips
    // the rest. The part file is then removed so that no partial part is ever appended.
    bool written = part.open(QIODevice::WriteOnly | QIODevice::Truncate) && pfa.open(QIODevice::ReadOnly) &&
                   part.write(header) == header.size() && copyRest(pfa, part);
    const QByteArray trailer = qrl::fontdownload::jobTrailer();
    written = written && part.write(trailer) == trailer.size() && part.flush();
    part.close();
    if (!written) {
        part.remove();
        showFileError(partPath);
    }
    return written;
}

qint64 FontDownloadJob::writeToCaptureFile(const QString& partFile, const QString& captureFile)
{
    QFile part(partFile);
    QFile capture(captureFile);
    // Unbuffered: no bytes of a failed append wait in a buffer to be written after the undo.
    if (!part.open(QIODevice::ReadOnly) ||
        !capture.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered)) {
        showFileError(part.isOpen() ? captureFile : partFile);
        return -1;
    }
    // Measured before copying, so the result is the growth: 100 bytes before and 5100 after gives
    // 5000.
    const qint64 before = capture.size();
    if (copyRest(part, capture))
        return capture.size() - before;
    // A part appended only in half would corrupt the job: the combined file keeps whole parts
    // (buildCombinedJob drops the job when even this fails).
    capture.resize(before);
    showFileError(captureFile);
    return -1;
}

bool FontDownloadJob::WriteFontListJob()
{
    const QString path = makeDirectory() ? itemFilePath(0) : QString();
    QFile file(path);
    const QByteArray job = qrl::fontdownload::fontListJob(m_medium, m_flstFontList);
    if (!path.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
        file.write(job) == job.size() && file.flush())
        return true;
    // Removes a partly written item0.prn so that a failed list job is not left behind.
    file.remove();
    showFileError(path);
    return false;
}

void FontDownloadJob::DeleteJobFiles()
{
    // Clearing both paths makes the next use create a fresh directory. setPFAFileName must then
    // run again before pfb2pfa.
    if (!m_directory.isEmpty())
        QDir(m_directory).removeRecursively();
    m_directory.clear();
    m_pfaPath.clear();
}

bool FontDownloadJob::checkRow(const FontDownloadRow& row) const
{
    // The checks run in order (empty path, missing file, not a PFB), and each shows its own
    // message.
    if (row.localPath.isEmpty()) {
        qrl::ui().message(qrl::text(qrl::ids::kVorlFileCannotBeUsed), qrl::Buttons::Ok, qrl::Icon::Warning);
        return false;
    }
    if (!QFile::exists(row.localPath)) {
        qrl::ui().message(qrl::formatText(QStringLiteral("%s\n\n%s"),
                                          {qrl::text(qrl::ids::kVorlFileNotFound), row.localPath}),
                          qrl::Buttons::Ok, qrl::Icon::Warning, qrl::text(qrl::ids::kVorlFileFailedCaption));
        return false;
    }
    if (!IsPfbFile(row.localPath)) {
        showNotPfbFile(row.localPath);
        return false;
    }
    return true;
}

int FontDownloadJob::buildCombinedJob(const QVector<FontDownloadRow>& rows)
{
    if (!makeDirectory()) {
        showFileError(captureFilePath());
        return 0;
    }
    const QString capture = captureFilePath();
    // writeToCaptureFile appends, so an old combined file is removed first to hold only this
    // send's parts.
    QFile::remove(capture);
    int inJob = 0;
    for (int i = 0; i < rows.size(); ++i) {
        // A failed row has already shown its message and is skipped. Parts keep the row index, so
        // a skipped row leaves a gap in item numbering.
        if (!checkRow(rows[i]) || !WriteItemJob(i, rows[i]))
            continue;
        // A missing capture file reads as size 0. Comparing against this after a failed append
        // shows whether the cut-back took effect.
        const qint64 before = QFileInfo(capture).size();
        if (writeToCaptureFile(itemFilePath(i), capture) >= 0) {
            ++inJob;
        } else if (QFileInfo(capture).size() != before) {
            // Half a part that could not be taken back: no job is sent rather than a broken one.
            QFile::remove(capture);
            return 0;
        }
    }
    // Only rows appended whole are counted: three rows with the second not a PFB gives 2.
    return inJob;
}

QString FontDownloadJob::itemFilePath(int index) const
{
    // Index 2 gives "<dir>/item2.prn".
    return m_directory + QLatin1Char('/') + qrl::formatText(QLatin1String(kItemFileFormat), {index});
}

QString FontDownloadJob::captureFilePath() const
{
    return m_directory + QLatin1Char('/') + QLatin1String(kCaptureFileName);
}
