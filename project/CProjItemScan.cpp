// The scans of an item's file for its name and font numbers, and the free ids of a project.
#include "CProjItem.h"
#include "ProjectTextIds.h"

#include "CQuorlyn32Doc.h"
#include "ItemScanners.h"
#include "RecordText.h"
#include "ResourceCheckFile.h"
#include "ResourceCheckSupport.h"
#include "ResourceTypes.h"
#include "SettingsKeys.h"
#include "StringTable.h"
#include "TextFormat.h"
#include "UserInterface.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

// Linear search upward from `first` for the first value that no item's field holds. Example: font
// ids 1000, 1001 and 1003 in use give 1000 used, 1001 used, 1002 free, so 1002. Without a project,
// `first` itself is returned.
template <typename Field>
std::uint32_t nextFree(const CQuorlyn32Doc* project, std::uint32_t first, Field field)
{
    if (!project)
        return first;
    // At most 256 items, so the search ends within 257 values.
    for (std::uint32_t id = first;; ++id) {
        bool used = false;
        for (int i = 0; i < project->GetItemCount() && !used; ++i)
            used = field(project->GetItemAt(i)->record()) == id;
        if (!used)
            return id;
    }
}

// The largest size_t, passed as the end bound of a keyword search so that no position of the file
// lies beyond it.
constexpr std::size_t kAnywhere = std::numeric_limits<std::size_t>::max();

// The bytes from the first occurrence of `keyword` (any case) on, at most `window` of them; empty
// when there is none.
qrl::itemscan::Bytes fromKeyword(ResourceCheckFile& file, std::string_view keyword, std::size_t window)
{
    const auto at = qrl::resourcecheck::findKeyword(file, 0, kAnywhere, keyword, false);
    return at ? file.bytes(*at, window) : qrl::itemscan::Bytes();
}

} // namespace

// Reads min(limit, size) bytes, so a shorter file yields all of its bytes; a file that cannot be
// opened yields nothing.
std::optional<QByteArray> CProjItem::readFile(qint64 limit) const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.read(std::min(limit, file.size()));
}

std::uint32_t CProjItem::NextFreeFontId(const CQuorlyn32Doc* project)
{
    return nextFree(project, kFirstFontId, [](const ItemRecord& r) { return r.resourceId; });
}

std::uint32_t CProjItem::NextFreeTypefaceId(const CQuorlyn32Doc* project)
{
    return nextFree(project, kFirstTypefaceId, [](const ItemRecord& r) { return r.typefaceId; });
}

// Font ids below 10000 are shifted into the typeface range, while larger ones are kept. Example:
// 1005 gives 11005; 12000 stays 12000.
std::uint32_t CProjItem::TypefaceFromFontId(std::uint32_t fontId)
{
    return fontId >= kFirstTypefaceId ? fontId : fontId + kFirstTypefaceId;
}

// Only font items get ids here. TrueType takes free ids for both fields, and PCL EO takes a free
// font id and the typeface from its descriptor. PCL bitmap fonts prefer the values in the file,
// and the Zentrix bitmap font derives its typeface from its LDFC id.
void CProjItem::AssignFontIds(const CQuorlyn32Doc* project)
{
    if (m_kind != kKindFont)
        return;
    switch (subtype()) {
    case kTrueTypeFont:
        m_record.resourceId = NextFreeFontId(project);
        m_record.typefaceId = NextFreeTypefaceId(project);
        break;
    case kPclEoFont:
        m_record.resourceId = NextFreeFontId(project);
        m_record.typefaceId = ReadPclTypeface();
        break;
    case kPclBitmapPortraitFont:
    case kPclBitmapLandscapeFont:
        // The id the file declares when the scan finds one; otherwise the project's next free font
        // id.
        m_record.resourceId = ReadPclFontId().value_or(NextFreeFontId(project));
        // The typeface behind a font header found anywhere in the file; otherwise the one read
        // from the descriptor at the file's start.
        m_record.typefaceId = FindPclTypeface().value_or(ReadPclTypeface());
        break;
    case kZentrixBitmapFont:
        m_record.resourceId = ReadLdfcFontId();
        m_record.typefaceId = TypefaceFromFontId(m_record.resourceId);
        break;
    default:
        break;
    }
}

std::optional<std::uint32_t> CProjItem::ReadPclFontId() const
{
    const auto data = readFile(static_cast<qint64>(qrl::itemscan::kFontIdWindow));
    return data ? qrl::itemscan::pclFontId(qrl::itemscan::bytesOf(*data)) : std::nullopt;
}

std::uint32_t CProjItem::ReadPclTypeface() const
{
    // The descriptor's typeface lies within the first 98 + 27 bytes.
    const auto data = readFile(static_cast<qint64>(qrl::itemscan::kFontHeaderWindow + 27));
    // A file that cannot be opened gets kFallbackId.
    return data ? qrl::itemscan::pclTypeface(qrl::itemscan::bytesOf(*data)) : qrl::itemscan::kFallbackId;
}

std::optional<std::uint32_t> CProjItem::FindPclTypeface() const
{
    // The header escape is looked for through the whole file, one window at a time.
    ResourceCheckFile file(m_path);
    // Files no longer than kShortestTypefaceFile are not searched.
    if (!file.ok() || file.size() <= qrl::itemscan::kShortestTypefaceFile)
        return std::nullopt;
    const auto end = qrl::resourcecheck::findPclFontHeader(file);
    return end ? qrl::itemscan::descriptorTypeface(file.bytes(*end, qrl::itemscan::kTypefaceWindow))
               : std::nullopt;
}

std::uint32_t CProjItem::ReadLdfcFontId() const
{
    ResourceCheckFile file(m_path);
    if (!file.ok())
        return qrl::itemscan::kFallbackId;
    // A file without a readable "LDFC" id gets the fallback, as an empty file does.
    std::uint32_t id = qrl::itemscan::ldfcFontId(fromKeyword(file, "LDFC", qrl::itemscan::kKeywordWindow))
                           .value_or(qrl::itemscan::kFallbackId);
    // Ids under 256 are raised by 1000 after the message, but only while the font-id-messages
    // setting is nonzero. Example: id 42 becomes 1042; with the setting at 0 it stays 42.
    if (id < 256 && qrl::read(qrl::settings::kFontIdMessages) != 0) {
        const QString text = QStringLiteral("Font :  ") + m_path + QStringLiteral("\nID :  ") +
                             qrl::formatText(QStringLiteral("%lu"), {id}) +
                             qrl::text(qrl::ids::kFontIdRaised);
        qrl::ui().message(text);
        id += 1000;
    }
    return id;
}

std::string CProjItem::ReadTrueTypeName() const
{
    // The stored size, not the file, decides this check: a recorded size of 100 bytes or less
    // means no name is looked for.
    if (m_record.fileSize <= 100)
        return {};
    ResourceCheckFile file(m_path);
    constexpr std::size_t kTagTail = 8; // the tag is looked for up to 8 bytes before the end
    if (!file.ok() || file.size() <= kTagTail)
        return {};
    // For a 1000-byte file the search end passed is 1000 - 8 - 1 = 991. The lambda below lets the
    // name scan read any part of the file through this one open file.
    const auto tag = qrl::resourcecheck::findKeyword(file, 0, file.size() - kTagTail - 1, "name", true);
    const qrl::itemscan::TrueTypeName found =
        tag ? qrl::itemscan::trueTypeNameBehind(
                  file.size(), *tag,
                  [&file](std::size_t offset, std::size_t count) { return file.bytes(offset, count); })
            : qrl::itemscan::TrueTypeName();
    // A found name is cut to 31 bytes. A file with a "name" tag but no usable record takes its
    // file name's bytes, and every other result gives an empty name.
    switch (found.result) {
    case qrl::itemscan::TrueTypeName::Found:
        return qrl::recordtext::cut(found.name, kMaxTrueTypeNameLength);
    case qrl::itemscan::TrueTypeName::NoRecord:
        return qrl::recordtext::nameBytes(m_fileName);
    default:
        return {};
    }
}

std::string CProjItem::ReadPclFontName() const
{
    // The name ends at descriptor byte 62 behind a 'W' within the first 98 bytes.
    const auto data = readFile(static_cast<qint64>(qrl::itemscan::kFontHeaderWindow + 64));
    return data ? qrl::itemscan::pclFontName(qrl::itemscan::bytesOf(*data)) : std::string();
}

// `name` changes only on Found. The result is false only for an Unusable macro; a file that cannot
// be opened, or has no MCRO, answers true and leaves the name as it was.
bool CProjItem::ReadMcroName(std::string& name) const
{
    ResourceCheckFile file(m_path);
    if (!file.ok())
        return true;
    const qrl::itemscan::McroName found =
        qrl::itemscan::mcroName(fromKeyword(file, "MCRO", qrl::itemscan::kKeywordWindow));
    if (found.result == qrl::itemscan::McroName::Found)
        name = found.name;
    return found.result != qrl::itemscan::McroName::Unusable;
}

// An empty text when the file cannot be opened. "NG" when it is too short, or when no ESC & f is
// followed by a number group.
std::string CProjItem::ReadPclMacroIdText() const
{
    ResourceCheckFile file(m_path);
    if (!file.ok())
        return {};
    if (file.size() <= qrl::itemscan::kShortestMacroIdFile)
        return "NG";
    // Each ESC & f is tried in turn until one is a number group.
    for (std::size_t from = 0;;) {
        const auto at = qrl::resourcecheck::findKeyword(file, from, kAnywhere, "\x1b&f", true);
        if (!at)
            return "NG";
        if (auto digits = qrl::itemscan::pclMacroIdGroup(file.bytes(*at, qrl::itemscan::kMacroIdGroupWindow)))
            return std::move(*digits);
        // Resumes one byte past this match, so the next search finds the next ESC & f instead of
        // the same one.
        from = *at + 1;
    }
}
