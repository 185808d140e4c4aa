/*
 * Opens a TrueType file and answers reads against it through FontBytes: it checks the offset table
 * and table directory, then finds tables by tag, reads bounded big-endian values, maps a character
 * to a glyph through a Windows Unicode BMP format-4 cmap, finds a glyph's bytes in glyf through
 * loca and gives its advance width from hmtx. load() must succeed first. prepareGlyphLookup() must
 * succeed before glyphOf, locate and advanceWidth, because it sets the loca, glyf and hmtx
 * entries, the loca format, the metric count and the cmap segment bounds that they read.
 */
#include "TrueTypeFont.h"

#include "ByteOrder.h"
#include "InputFile.h"

#include <limits>
#include <memory>

namespace vintrel {
namespace {

constexpr std::size_t kOffsetTableSize = 12;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kTrueTypeVersion = 0x00010000;
// Both the 0x00010000 version and the 'true' tag are accepted.
constexpr std::uint32_t kAppleTrueTypeVersion = tagValue("true");
constexpr std::uint16_t kWindowsPlatform = 3;
constexpr std::uint16_t kUnicodeBmpEncoding = 1;
constexpr std::uint16_t kSegmentMapFormat = 4;
constexpr std::uint64_t kHeadLocaFormat = 50;
constexpr std::uint64_t kHheaMetricCount = 34;

} // namespace

bool TrueTypeFont::load(const std::string& path)
{
    m_bytes = std::make_unique<FontBytes>();
    m_tables.clear();
    // Table offsets and lengths are 32-bit, so a file larger than that range is refused.
    if (!m_bytes->open(path) || m_bytes->size() > std::numeric_limits<std::uint32_t>::max())
        return false;
    const std::uint64_t size = m_bytes->size();
    unsigned char head[kOffsetTableSize];
    if (!m_bytes->read(0, head, sizeof head))
        return false;
    qrl::bytes::Reader reader(head, sizeof head);
    const std::uint32_t version = reader.readU32BE();
    const std::uint16_t count = reader.readU16BE();
    m_searchRange = reader.readU16BE();
    m_entrySelector = reader.readU16BE();
    m_rangeShift = reader.readU16BE();
    if (!reader.ok() || (version != kTrueTypeVersion && version != kAppleTrueTypeVersion))
        return false;
    // The count is checked before the directory is allocated: a 60-byte file leaves (60 - 12) / 16
    // = 3 entries at most.
    if (count > (size - kOffsetTableSize) / kDirectoryEntrySize)
        return false;
    std::vector<unsigned char> directory(count * kDirectoryEntrySize);
    if (!m_bytes->read(kOffsetTableSize, directory.data(), directory.size()))
        return false;
    qrl::bytes::Reader entries(directory.data(), directory.size());
    m_tables.reserve(count);
    for (std::uint16_t i = 0; i < count; ++i) {
        // A braced list is evaluated left to right, so the four fields are read in file order.
        TableEntry entry{entries.readU32BE(), entries.readU32BE(), entries.readU32BE(), entries.readU32BE()};
        // Each table must lie wholly within the file; comparing the length with size minus offset
        // avoids an overflowing sum.
        if (entry.offset > size || entry.length > size - entry.offset)
            return false;
        m_tables.push_back(entry);
    }
    // entries.ok() confirms that no directory read ran past the buffer.
    return entries.ok() && !m_bytes->failed();
}

std::uint64_t TrueTypeFont::size() const
{
    return m_bytes ? m_bytes->size() : 0;
}

bool TrueTypeFont::failed() const
{
    return m_bytes && m_bytes->failed();
}

bool TrueTypeFont::copy(std::uint64_t offset, unsigned char* out, std::size_t count) const
{
    return m_bytes && m_bytes->read(offset, out, count);
}

const TableEntry* TrueTypeFont::table(const char tag[5]) const
{
    // A linear search in which the first entry with the tag wins when a tag repeats.
    const std::uint32_t wanted = tagValue(tag);
    for (const TableEntry& entry : m_tables)
        if (entry.tag == wanted)
            return &entry;
    return nullptr;
}

std::optional<std::uint32_t> TrueTypeFont::value(std::uint64_t base, std::uint64_t offset,
                                                 unsigned size) const
{
    if (size != 1 && size != 2 && size != 4)
        return std::nullopt;
    const std::uint64_t total = this->size();
    // The checks are ordered so that no subtraction can underflow: base first, then offset within
    // what is left, then size.
    if (base > total || offset > total - base || size > total - base - offset)
        return std::nullopt;
    // A file that no longer holds what it held when it was opened gives zeros, and failed().
    unsigned char p[4] = {};
    // The read result is ignored: bytes the file no longer holds stay zero in p.
    m_bytes->read(base + offset, p, size);
    if (size == 1)
        return *p;
    return size == 2 ? qrl::bytes::getU16BE(p) : qrl::bytes::getU32BE(p);
}

bool TrueTypeFont::prepareGlyphLookup()
{
    const TableEntry* cmap = table("cmap");
    const TableEntry* head = table("head");
    m_loca = table("loca");
    m_glyf = table("glyf");
    m_hmtx = table("hmtx");
    if (!cmap || !head || !m_loca || !m_glyf || !m_hmtx)
        return false;
    const auto locaFormat = value(head->offset, kHeadLocaFormat, 2);
    // Only a non-zero format value selects the 4-byte loca; zero selects the 2-byte one.
    if (!locaFormat || head->length < kHeadLocaFormat + 2)
        return false;
    m_longLoca = *locaFormat != 0;

    const TableEntry* hhea = table("hhea");
    const auto declared = hhea && hhea->length >= kHheaMetricCount + 2
                              ? value(hhea->offset, kHheaMetricCount, 2)
                              : std::nullopt;
    const std::uint32_t fitting = m_hmtx->length / 4;
    // The metric count is the smaller of the declared count and what hmtx can hold: 300 declared
    // in an 800-byte hmtx gives 200.
    m_metricCount = declared && *declared < fitting ? *declared : fitting;

    // Every cmap read below is bounded by the end of the cmap table, not by the end of the file.
    m_cmapEnd = static_cast<std::uint64_t>(cmap->offset) + cmap->length;
    const auto subtables = value(cmap->offset, 2, 2);
    if (!subtables || cmap->length < 4)
        return false;
    // Encoding records follow a 4-byte header, 8 bytes each: platform, encoding and subtable
    // offset. The first Windows BMP record decides; a wrong format or a short subtable fails
    // without trying further records.
    for (std::uint32_t i = 0; i < *subtables; ++i) {
        const std::uint64_t record = 4 + 8ull * i;
        if (record + 8 > cmap->length)
            return false;
        if (value(cmap->offset, record, 2) != kWindowsPlatform ||
            value(cmap->offset, record + 2, 2) != kUnicodeBmpEncoding)
            continue;
        const std::uint64_t subtable =
            cmap->offset + static_cast<std::uint64_t>(*value(cmap->offset, record + 4, 4));
        if (subtable + 14 > m_cmapEnd || value(subtable, 0, 2) != kSegmentMapFormat)
            return false;
        // The field at offset 6 holds twice the segment count.
        m_segCount = static_cast<std::uint16_t>(*value(subtable, 6, 2) / 2);
        // End codes, pad, start codes, deltas and range offsets: 8 bytes a segment and 2 more.
        if (m_segCount == 0 || subtable + 16 + 8ull * m_segCount > m_cmapEnd)
            return false;
        m_segments = subtable;
        return true;
    }
    return false;
}

std::optional<std::uint16_t> TrueTypeFont::glyphOf(std::uint16_t unicode) const
{
    // The end codes start 14 bytes into the subtable; the start codes, deltas and range offsets
    // follow, each array 2 × segCount bytes and the start codes after 2 bytes of padding. The
    // first segment whose end reaches the code decides, and a start above the code means the code
    // is unmapped.
    const std::uint64_t ends = m_segments + 14;
    const std::uint64_t s2 = 2ull * m_segCount;
    for (std::uint64_t i = 0; i < m_segCount; ++i) {
        if (*value(ends, 2 * i, 2) < unicode)
            continue;
        const std::uint32_t start = *value(ends + s2 + 2, 2 * i, 2);
        if (start > unicode)
            return std::nullopt;
        const std::uint32_t delta = *value(ends + 2 * s2 + 2, 2 * i, 2);
        const std::uint64_t rangeAt = ends + 3 * s2 + 2 + 2 * i;
        const std::uint32_t rangeOffset = *value(rangeAt, 0, 2);
        if (rangeOffset == 0)
            return static_cast<std::uint16_t>(unicode + delta);
        // The range offset counts from its own entry, and each code after the segment's start
        // moves 2 bytes further; an address past the cmap gives glyph 0.
        const std::uint64_t at = rangeAt + rangeOffset + 2ull * (unicode - start);
        if (at + 2 > m_cmapEnd)
            return std::uint16_t{0};
        const std::uint32_t glyph = *value(at, 0, 2);
        return static_cast<std::uint16_t>(glyph == 0 ? 0 : glyph + delta);
    }
    return std::nullopt;
}

std::optional<GlyphLocation> TrueTypeFont::locate(std::uint16_t glyph) const
{
    const unsigned size = m_longLoca ? 4 : 2;
    const std::uint64_t entries = m_loca->length / size;
    // A glyph needs its own entry and the next one: a 10-byte short loca has 5 entries and serves
    // glyphs 0 to 3.
    if (static_cast<std::uint64_t>(glyph) + 1 >= entries)
        return std::nullopt;
    std::uint64_t start = *value(m_loca->offset, static_cast<std::uint64_t>(glyph) * size, size);
    std::uint64_t end = *value(m_loca->offset, (static_cast<std::uint64_t>(glyph) + 1) * size, size);
    if (!m_longLoca) {
        // The short format stores half the byte offset.
        start *= 2;
        end *= 2;
    }
    // An empty glyph, with end equal to start, is accepted; its location has length 0.
    if (end < start || start > m_glyf->length || end - start > m_glyf->length - start)
        return std::nullopt;
    return GlyphLocation{static_cast<std::uint32_t>(m_glyf->offset + start),
                         static_cast<std::uint32_t>(end - start)};
}

std::optional<std::uint16_t> TrueTypeFont::advanceWidth(std::uint16_t glyph) const
{
    if (m_metricCount == 0)
        return std::nullopt;
    // Glyphs past the metric count share the last metric's width: with 200 metrics, glyph 250
    // reads metric 199.
    const std::uint32_t metric = glyph < m_metricCount ? glyph : m_metricCount - 1;
    const auto width = value(m_hmtx->offset, 4ull * metric, 2);
    if (!width)
        return std::nullopt;
    return static_cast<std::uint16_t>(*width);
}

} // namespace vintrel
