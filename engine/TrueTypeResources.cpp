/*
 * Builds in memory the byte images that MakeTTFResource writes out: the font header, the
 * table-directory segment, the glyph data resource and the character index, each from the
 * conversion state or the font. buildTableSegment copies every font table not listed in
 * kOmittedTables behind a new directory headed by an empty "gdir" entry. buildDataResource copies
 * the directory block held in state.segment ahead of one record per glyph, and buildIndexResource
 * lists the codes of the same records in the same order. Sizes are summed before allocating, and
 * an image too large for 32 bits comes back empty.
 */
#include "TrueTypeResources.h"

#include "ByteOrder.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vintrel {
namespace {

using qrl::bytes::putU16BE;
using qrl::bytes::putU32BE;

constexpr std::uint32_t kHeaderWord = 0x000A0000;
constexpr std::uint16_t kHeaderDescriptor = 790;
constexpr std::uint8_t kHeaderFormat = 1;
constexpr std::uint32_t kDataWord = 0x800E0000;
constexpr std::uint32_t kIndexWord = 0x800F0000;
constexpr unsigned char kDataId[2] = {0xC3, 0xE4};
constexpr unsigned char kIndexId[2] = {0xC9, 0xE4};
constexpr std::size_t kNameFieldSize = 32;
constexpr std::uint16_t kUnmappedCode = 0xFFFE;
constexpr unsigned char kRecordDescriptor[4] = {0x0F, 0x00, 0x02, 0x0F}; // format 15, class 15
constexpr std::size_t kRecordOverhead = 10; // descriptor, size word, glyph index, pad, checksum
constexpr std::size_t kFontDataBlockSize = 12;
// Tables left out of the segment; isOmitted compares a tag against each of them.
constexpr std::uint32_t kOmittedTables[] = {tagValue("OS/2"), tagValue("cmap"), tagValue("glyf"),
                                            tagValue("loca"), tagValue("name"), tagValue("post")};

// One entry of the header's segment list: a 16-bit size and two bytes, written by
// buildHeaderResource in array order.
struct SegmentEntry {
    std::uint16_t size;
    std::uint8_t first;
    std::uint8_t second;
};
constexpr SegmentEntry kSegmentEntries[] = {{4, 0, 1},  {22, 0, 1}, {22, 0, 2},
                                            {22, 1, 0}, {0, 1, 0},  {4, 1, 0}};
constexpr std::uint16_t kSegmentTrailer = 5;

// Rounds up to a multiple of 4: 5 gives 8, 8 stays 8, 0 stays 0.
std::size_t padded(std::size_t size)
{
    return (size + 3) / 4 * 4;
}

// The resource id: two id bytes and the font number.
void putResourceId(unsigned char* p, const unsigned char id[2], std::uint16_t fontNumber)
{
    p[0] = id[0];
    p[1] = id[1];
    putU16BE(p + 2, fontNumber);
}

bool isOmitted(std::uint32_t tag)
{
    for (std::uint32_t omitted : kOmittedTables)
        if (tag == omitted)
            return true;
    return false;
}

std::uint16_t firstCode(std::uint8_t fontType)
{
    return fontType == 2 || fontType == kUnboundedFontType ? 0 : 32;
}

// For the unbounded type this is the number of code entries (300 entries give 300); type 0 gives
// 127 and every other type 255.
std::uint16_t lastCode(const CodeList& codes)
{
    if (codes.fontType == kUnboundedFontType)
        return static_cast<std::uint16_t>(codes.entries.size());
    return codes.fontType == 0 ? 127 : 255;
}

} // namespace

std::vector<unsigned char> buildHeaderResource(const TrueTypeState& state)
{
    // Fields not written stay 0; the layout reaches byte 131 (list count at 88, six entries from
    // 90, trailer at 114, ids at 124 and 128), so kTrueTypeHeaderSize must be at least 132.
    std::vector<unsigned char> out(kTrueTypeHeaderSize, 0);
    unsigned char* p = out.data();
    putU32BE(p, kTrueTypeHeaderSize);
    putU32BE(p + 4, kHeaderWord);
    putU16BE(p + 8, kHeaderDescriptor);
    p[10] = kHeaderFormat;
    p[11] = state.codes.fontType;
    putU16BE(p + 12, state.fontNumber);
    putU16BE(p + 14, 0xFFFF);
    putU16BE(p + 16, firstCode(state.codes.fontType));
    putU16BE(p + 18, lastCode(state.codes));
    putU16BE(p + 20, state.codes.symbolSetValue);
    putU16BE(p + 22, 1);
    putU16BE(p + 24, state.header.spaceWidth);
    putU16BE(p + 28, state.header.height); // 26 and 30 stay 0
    putU16BE(p + 32, state.header.styleFlags);
    putU16BE(p + 34, state.header.styleWord);
    putU16BE(p + 36, state.typefaceNumber);
    putU16BE(p + 38, state.header.unitsPerEm); // 40 to 47 stay 0
    // At most 32 bytes are copied and no terminator is added, so a 32-character name fills the
    // field; an empty name leaves it zero.
    std::memcpy(p + 48, state.typefaceName.data(), std::min(state.typefaceName.size(), kNameFieldSize));
    unsigned char* segment = p + 48 + kNameFieldSize + 8;
    putU16BE(segment, static_cast<std::uint16_t>(std::size(kSegmentEntries)));
    segment += 2;
    for (const SegmentEntry& entry : kSegmentEntries) {
        putU16BE(segment, entry.size);
        segment[2] = entry.first;
        segment[3] = entry.second;
        segment += 4;
    }
    putU16BE(segment, kSegmentTrailer);
    putResourceId(segment + 10, kDataId, state.fontNumber);
    putResourceId(segment + 14, kIndexId, state.fontNumber);
    return out;
}

std::vector<unsigned char> buildTableSegment(const TrueTypeFont& font)
{
    std::vector<const TableEntry*> kept;
    for (const TableEntry& entry : font.tables())
        if (!isOmitted(entry.tag))
            kept.push_back(&entry);
    // A 12-byte header plus one 16-byte entry per kept table and one for "gdir": 3 kept tables
    // give 12 + 64 = 76, where the first table starts.
    const std::size_t directorySize = 12 + 16 * (kept.size() + 1);
    std::size_t size = directorySize;
    for (const TableEntry* entry : kept)
        size += padded(entry->length);
    if (size > std::numeric_limits<std::uint32_t>::max())
        return {};

    std::vector<unsigned char> out(size, 0);
    unsigned char* p = out.data();
    putU32BE(p, 0x00010000);
    // The entry count includes "gdir"; the three search fields are copied from the source font's
    // directory as they are.
    putU16BE(p + 4, static_cast<std::uint16_t>(kept.size() + 1));
    putU16BE(p + 6, font.searchRange());
    putU16BE(p + 8, font.entrySelector());
    putU16BE(p + 10, font.rangeShift());
    putU32BE(p + 12, tagValue("gdir")); // checksum, offset and length 0
    // Table entries start after the 12-byte header and the 16-byte "gdir" entry.
    unsigned char* entry = p + 28;
    std::size_t at = directorySize;
    for (const TableEntry* table : kept) {
        putU32BE(entry, table->tag);
        putU32BE(entry + 4, table->checksum);
        // Offsets are relative to the start of the segment; each table is followed by zero padding
        // up to a multiple of 4.
        putU32BE(entry + 8, static_cast<std::uint32_t>(at));
        putU32BE(entry + 12, table->length);
        font.copy(table->offset, p + at, table->length);
        at += padded(table->length);
        entry += 16;
    }
    return out;
}

std::vector<unsigned char> buildDataResource(const TrueTypeState& state)
{
    const std::size_t n = state.records.size();
    // Layout: a 24-byte head, one 4-byte offset field per record, a 12-byte block left zero, the
    // segment, then the records. With 2 records and a 76-byte segment, directoryAt is 44 and
    // recordsAt 120.
    const std::size_t directoryAt = 24 + 4 * n + kFontDataBlockSize;
    const std::size_t recordsAt = directoryAt + state.segment.size();
    std::uint64_t total = recordsAt;
    for (const GlyphRecord& record : state.records)
        total += padded(record.outline.length + kRecordOverhead);
    if (n > kGlyphRecordMax || total > std::numeric_limits<std::uint32_t>::max())
        return {};

    std::vector<unsigned char> out(static_cast<std::size_t>(total), 0);
    unsigned char* p = out.data();
    putU32BE(p, static_cast<std::uint32_t>(total));
    putU32BE(p + 4, kDataWord);
    putResourceId(p + 8, kDataId, state.fontNumber);
    putU16BE(p + 12, static_cast<std::uint16_t>(n + 2));
    // Both values are distances from their own field: 16 + 4n + 8 is the 12-byte block at 24 + 4n,
    // and 20 + 4n + 16 is the directory.
    putU32BE(p + 16, static_cast<std::uint32_t>(4 * n + 8));
    putU32BE(p + 20, static_cast<std::uint32_t>(4 * n + 16));
    std::memcpy(p + directoryAt, state.segment.data(), state.segment.size());

    std::size_t at = recordsAt;
    for (std::size_t i = 0; i < n; ++i) {
        const GlyphRecord& record = state.records[i];
        const std::size_t field = 24 + 4 * i;
        // Distance from the field to its record: the first of 2 records gives 120 - 24 = 96.
        putU32BE(p + field, static_cast<std::uint32_t>(at - field));
        unsigned char* r = p + at;
        const std::uint32_t length = record.outline.length;
        std::memcpy(r, kRecordDescriptor, sizeof kRecordDescriptor);
        // The size word counts the bytes after it: glyph index, outline, pad and checksum.
        putU16BE(r + 4, static_cast<std::uint16_t>(length + 4));
        putU16BE(r + 6, record.glyph);
        state.font.copy(record.outline.offset, r + 8, length);
        // The checksum byte makes the byte sum of size word, glyph index, outline and checksum 0
        // modulo 256.
        r[9 + length] = static_cast<unsigned char>(-addToChecksum(0, r + 4, length + 4));
        at += padded(length + kRecordOverhead);
    }
    return out;
}

std::vector<unsigned char> buildIndexResource(const TrueTypeState& state)
{
    const std::size_t n = state.records.size();
    // 2 bytes per code after a 28-byte head, plus 2 when n is odd to keep a multiple of 4: 3
    // records give 36.
    const std::size_t size = 28 + 2 * n + (n % 2 ? 2 : 0);
    std::vector<unsigned char> out(size, 0);
    unsigned char* p = out.data();
    putU32BE(p, static_cast<std::uint32_t>(size));
    putU32BE(p + 4, kIndexWord);
    putResourceId(p + 8, kIndexId, state.fontNumber);
    putU16BE(p + 12, static_cast<std::uint16_t>(n + 2));
    putU16BE(p + 14, 2);
    // Other font types leave bytes 16 to 23 zero.
    if (state.codes.fontType == kUnboundedFontType) {
        putU16BE(p + 16, 0xFFFF);
        putU16BE(p + 18, 0xFFFF);
        putU16BE(p + 20, 63);
        putU16BE(p + 22, 0xFFFE);
    }
    std::memcpy(p + 24, "PAGT", 4);
    // Mapped records come first in the glyph data, component-only ones after them.
    unsigned char* code = p + 28;
    for (const GlyphRecord& record : state.records) {
        putU16BE(code, record.componentOnly ? kUnmappedCode : record.code);
        code += 2;
    }
    return out;
}

} // namespace vintrel
