// What the build and the document need of a PCL macro item: its id and its body.
#include "CProjItem.h"
#include "ProjectTextIds.h"
#include "RasterTextIds.h"

#include "FileMessages.h"
#include "FileSave.h"
#include "ItemScanners.h"
#include "ResourceCheckFile.h"
#include "StringTable.h"
#include "UserInterface.h"

#include <string_view>

namespace {

// `fileName` with the extension of its last component replaced by ".par" (added when it has none).
QString parFileName(const QString& fileName)
{
    const qsizetype slash = fileName.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash ? fileName.left(dot) : fileName;
    return stem + QStringLiteral(".par");
}

// Feeds the whole of `file` to `scan` (a scan with feed(bytes) answering true once it knows its
// answer), one window at a time. False when a read fell short.
template <typename Scan>
bool feedWhole(ResourceCheckFile& file, Scan& scan)
{
    file.scan(0, file.size(), 0, [&scan](qrl::itemscan::Bytes b) {
        return scan.feed(b) ? std::optional<std::size_t>(0) : std::nullopt;
    });
    return file.ok();
}

} // namespace

bool CProjItem::VerifyPclMacroId()
{
    ResourceCheckFile file(m_path);
    qrl::itemscan::PclMacroIdScan scan;
    if (!feedWhole(file, scan)) {
        qrl::ui().message(qrl::text(qrl::ids::kCouldNotOpenPclMacro) + m_path +
                          qrl::text(qrl::ids::kToObtainMacroId));
        return false;
    }
    const qrl::itemscan::PclMacroId id = scan.result();
    switch (id.result) {
    case qrl::itemscan::PclMacroId::Found:
        m_record.resourceId = id.value;
        return true;
    case qrl::itemscan::PclMacroId::OutOfRange:
        ShowFileError(qrl::ids::kFileFailureFormat, qrl::ids::kPclMacroIdOutOfRange,
                      qrl::ids::kHintNotInserted, m_path);
        return false;
    default:
        qrl::ui().message(qrl::text(qrl::ids::kPclMacroIdNotFound));
        return false;
    }
}

bool CProjItem::WriteParFile(QString& fileName) const
{
    fileName = parFileName(fileName);
    const auto cannotRead = [this] {
        ShowFileError(qrl::ids::kFileErrorFormat, qrl::ids::kCouldNotAccessFile, qrl::ids::kHintCheckFile,
                      m_path);
        return false;
    };
    // Two passes: where the body lies, then its bytes copied a window at a time.
    ResourceCheckFile file(m_path);
    qrl::itemscan::PclMacroBodyScan scan;
    if (!feedWhole(file, scan))
        return cannotRead();
    const qrl::itemscan::PclMacroBody& body = scan.body();
    // The build goes on only after a message: a macro without its start or end is named here.
    if (!body.start) {
        ShowFileError(qrl::ids::kFileFailureFormat, qrl::ids::kPclMacroStartMissing, qrl::ids::kHintCheckFile,
                      m_path);
        return false;
    }
    if (!body.end) {
        ShowFileError(qrl::ids::kFileFailureFormat, qrl::ids::kPclMacroEndMissing, qrl::ids::kHintCheckFile,
                      m_path);
        return false;
    }
    static constexpr std::string_view kMacroEnd = "\x1b&f1X";
    qrl::WholeFileWriter out;
    if (!out.open(qrl::nativePath(fileName))) {
        ShowWriteFailure(out.error(), fileName);
        return false;
    }
    for (std::size_t at = *body.start; at < *body.end;) {
        const auto block = file.bytes(at, *body.end - at);
        if (block.empty())
            return cannotRead();
        if (!out.write(block.data(), block.size())) {
            ShowWriteFailure(out.error(), fileName);
            return false;
        }
        at += block.size();
    }
    if (!out.write(kMacroEnd) || !out.commit()) {
        ShowWriteFailure(out.error(), fileName);
        return false;
    }
    return true;
}
