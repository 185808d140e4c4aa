/*
 * Parses the printer-language bitmap font commands that follow a "!R!" marker, in one pass whose
 * FontMode decides what is kept. run finds the marker, then splits the rest into ';'-ended
 * commands. UNIT sets the scale that later SFA lengths are multiplied by; SFA fills state.ldfc
 * and, in Describe mode, appends a description built by describeLdfcFont; LDFC carries one
 * character's header and its encoded raster. In Collect mode characters are only marked present;
 * in Resource mode their raster words go big-endian into state.glyphData, and finishResource then
 * shifts them by their escapements and appends code 256.
 */
#include "LdfcFontReader.h"

#include "ByteOrder.h"
#include "FontDescription.h"
#include "LdfcCommandValues.h"
#include "PclBitmapRaster.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace vintrel {
namespace {

constexpr std::string_view kStart = "!R!";
constexpr std::size_t kCommandMax = 256;
constexpr std::size_t kEscapementCode = 256;
constexpr std::uint32_t kEscapementRows = 512;
constexpr std::int64_t kMaxDimension = 0xFFFF;
constexpr std::int32_t kLdfcLastCode = 256;

float unitScale(char unit, float current)
{
    switch (unit) {
    case 'C':
        return 11.811024f; // dots per millimetre at 300 dpi
    case 'D':
        return 1.0f;
    case 'I':
        return 300.0f;
    case 'P':
        return 4.15f;
    default:
        return current;
    }
}

// Truncates toward zero like the C conversion, with what no integer can hold saturated.
std::int32_t truncated(float value)
{
    // NaN is the only float unequal to itself; it maps to 0 instead of reaching a conversion whose
    // result would be undefined.
    if (value != value)
        return 0;
    // 2147483648 is 2^31, the first value past INT32_MAX that a float holds exactly; e.g. 3e9f
    // saturates to INT32_MAX.
    if (value >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

FontDescription describeLdfcFont(const FontState& state)
{
    using Key = DescriptionKey;
    const LdfcFontValues& f = state.ldfc;
    // Orientations 2 and 3 are folded onto 0 and 1; 0, 1 or any other value passes through
    // unchanged.
    const std::int32_t orientation = f.orientation == 2 ? 0 : f.orientation == 3 ? 1 : f.orientation;
    // Height and pitch are given in quarters of the scaled value: a height of 12.5 becomes 50.
    const std::int32_t height = truncated(f.height * 4);
    FontDescription d;
    d.set(Key::Type, 2);
    d.set(Key::Format, 0);
    // A font type outside 0 to 2 is given as 0.
    d.set(Key::FontType, f.fontType >= 0 && f.fontType <= 2 ? f.fontType : 0);
    d.set(Key::FirstCode, 0);
    d.set(Key::LastCode, kLdfcLastCode);
    d.set(Key::SymbolSet, f.symbolSet);
    d.set(Key::Orientation, orientation);
    d.set(Key::Spacing, f.spacing == 'P' ? 1 : 0);
    d.set(Key::Pitch, truncated(f.pitch * 4));
    d.set(Key::Height, height);
    // The SFA values hold no cap height or VMI, so both take the height.
    d.set(Key::CapHeight, height);
    d.set(Key::Vmi, height);
    d.set(Key::Style, f.style == 'I' ? 1 : 0);
    d.set(Key::StrokeWeight, f.strokeWeight);
    d.set(Key::Typeface, static_cast<std::int32_t>(state.request.typefaceNumber));
    d.setFontName(state.request.name);
    d.set(Key::Rotation, orientation);
    d.set(Key::LdfcFont, 1);
    return d;
}

class LdfcFontReader {
public:
    LdfcFontReader(FontState& state, const FontBytes& font) : m_state(state), m_font(font) {}

    bool run()
    {
        if (!findStart())
            return false;
        // Commands other than UNIT, SFA and LDFC are read and dropped, as is a UNIT with no letter
        // after it; an empty command between two ';' also passes through here.
        while (nextCommand()) {
            const std::string_view command = m_command;
            if (command.starts_with("UNIT") && command.size() > 4)
                m_state.unitScale = unitScale(command[4], m_state.unitScale);
            else if (command.starts_with("SFA") && !readSfa(command.substr(3)))
                return false;
            else if (command.starts_with("LDFC"))
                readCharacter(command.substr(4));
        }
        // The escapement shifts and code 256 wait until every command has been read, since they
        // need every character's escapements.
        if (m_state.mode == FontMode::Resource)
            finishResource();
        return true;
    }

private:
    // Moves behind the first "!R!"; false when the file holds none.
    bool findStart()
    {
        const std::uint64_t size = m_font.size();
        std::uint64_t at = 0;
        while (at < size) {
            // The font is read in windows of unknown length, so the two bytes after a '!' are
            // checked with at() in case they fall past this window.
            const std::span<const unsigned char> window = m_font.window(at);
            if (window.empty())
                return false;
            const void* found = std::memchr(window.data(), kStart[0], window.size());
            if (!found) {
                at += window.size();
                continue;
            }
            at += static_cast<std::size_t>(static_cast<const unsigned char*>(found) - window.data());
            // size - at >= 3 keeps at + 2 inside the file; a '!' not followed by "R!" is passed
            // over by one byte, so the marker in "!!R!" is still found.
            if (size - at >= kStart.size() && m_font.at(at + 1) == kStart[1] &&
                m_font.at(at + 2) == kStart[2]) {
                m_pos = at + kStart.size();
                return true;
            }
            ++at;
        }
        return false;
    }

    // The next command up to its ";": blanks and line ends dropped, letters in upper case, at
    // most kCommandMax characters kept. False at the end of the file.
    bool nextCommand()
    {
        m_command.clear();
        while (m_pos < m_font.size()) {
            const std::span<const unsigned char> window = m_font.window(m_pos);
            if (window.empty())
                break;
            for (const unsigned char byte : window) {
                ++m_pos;
                char c = static_cast<char>(byte);
                if (c == ';')
                    return true;
                if (c == ' ' || c == '\r' || c == '\n')
                    continue;
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
                // Characters past kCommandMax are dropped but still consumed, so an overlong
                // command is cut short and the scan stays in step with its ';'.
                if (m_command.size() < kCommandMax)
                    m_command += c;
            }
        }
        return false;
    }

    bool readSfa(std::string_view values)
    {
        float pitch = 0, height = 0, third = 0;
        char spacing = 0, style = 0;
        std::int32_t orientation = 0, symbolSet = 0, strokeWeight = 0, further = 0, fontType = 0;
        const int count = LdfcCommandValues::scan(values, pitch, height, spacing, orientation, symbolSet,
                                                  third, style, strokeWeight, further, fontType);
        // Three values set only pitch, height and spacing; nine also set orientation through the
        // further field; ten add the font type. A shorter SFA leaves the fields it does not set as
        // they were.
        if (count != 3 && count != 9 && count != 10)
            return false;
        LdfcFontValues& f = m_state.ldfc;
        // Lengths are scaled by the unit in force when the SFA is read, so a later UNIT does not
        // rescale them.
        f.pitch = pitch * m_state.unitScale;
        f.height = height * m_state.unitScale;
        f.spacing = spacing;
        if (count >= 9) {
            f.orientation = orientation;
            f.symbolSet = symbolSet;
            f.thirdLength = third * m_state.unitScale;
            f.style = style;
            f.strokeWeight = strokeWeight;
            f.further = further;
        }
        if (count == 10)
            f.fontType = fontType;
        if (m_state.mode == FontMode::Describe)
            m_state.description += describeLdfcFont(m_state).formatLdfc();
        return true;
    }

    // The raster words after an "LDFC" command, up to the next ";": "/" is six bits set, 0x40 to
    // 0x7F six bits, 0x30 to 0x3F the last four bits of a word. At most `keep` words are decoded;
    // the rest is passed over.
    std::vector<std::uint16_t> readRaster(std::uint64_t keep)
    {
        std::vector<std::uint16_t> words;
        std::uint32_t bits = 0;
        while (m_pos < m_font.size()) {
            const std::span<const unsigned char> window = m_font.window(m_pos);
            if (window.empty())
                break;
            // Once keep words are decoded, the rest up to ';' is skipped a window at a time with
            // memchr; with keep at 0 this skips the whole raster.
            if (words.size() >= keep) {
                const void* end = std::memchr(window.data(), ';', window.size());
                if (end) {
                    m_pos +=
                        static_cast<std::size_t>(static_cast<const unsigned char*>(end) - window.data()) + 1;
                    return words;
                }
                m_pos += window.size();
                continue;
            }
            for (const unsigned char c : window) {
                ++m_pos;
                if (c == ';')
                    return words;
                // Each byte from 0x40 to 0x7F, or '/', shifts six bits in; a byte from 0x30 to
                // 0x3F closes the word, and other bytes are ignored. E.g. '/' then '3' gives (0x3F
                // << 4) | 3 = 0x3F3, and only the low 16 bits are kept.
                if (c == '/')
                    bits = (bits << 6) | 0x3F;
                else if (c >= 0x40 && c <= 0x7F)
                    bits = (bits << 6) | (c & 0x3F);
                else if (c >= 0x30 && c <= 0x3F) {
                    words.push_back(static_cast<std::uint16_t>((bits << 4) | (c & 0x0F)));
                    bits = 0;
                    // After this break the outer loop takes the skip branch above, which finds the
                    // ';'.
                    if (words.size() >= keep)
                        break;
                }
            }
        }
        // A raster with no ';' before the end leaves the position at the file size, so nextCommand
        // returns false next.
        m_pos = m_font.size();
        return words;
    }

    void readCharacter(std::string_view values)
    {
        std::int32_t number = 0, code = 0, rows = 0, width = 0, top = 0, left = 0, e8 = 0, e4 = 0,
                     orientation = 0;
        const int count =
            LdfcCommandValues::scan(values, number, code, rows, width, top, left, e8, e4, orientation);
        const FontMode mode = m_state.mode;
        // A malformed header still has its raster consumed, so the next command starts after its
        // ';'.
        if (count != 8 && count != 9) {
            readRaster(0);
            return;
        }
        const auto fontNumber = static_cast<std::uint32_t>(number);
        // The first well-formed LDFC fixes the font number; characters with any other number are
        // skipped.
        if (!m_state.ldfcFontNumber)
            m_state.ldfcFontNumber = fontNumber;
        CodeRecord* record = m_state.codes.find(code);
        // find yields null for a code outside the table; capping rows and width at 65535 keeps
        // their product within 64 bits.
        if (*m_state.ldfcFontNumber != fontNumber || !record || rows < 0 || width < 0 ||
            rows > kMaxDimension || width > kMaxDimension) {
            readRaster(0);
            return;
        }
        const std::uint64_t expected =
            static_cast<std::uint64_t>(rows) * wordsPerRow(static_cast<std::uint64_t>(width));
        // Only the words a glyph takes are kept, however long its raster runs.
        const std::vector<std::uint16_t> raster =
            readRaster(mode == FontMode::Resource && expected <= kMaxGlyphWords ? expected : 0);
        // An oversized glyph is ignored entirely and is not marked present even in Collect mode.
        if (expected > kMaxGlyphWords)
            return;
        if (mode == FontMode::Collect) {
            m_state.codes.noteSeen(code);
            record->present = true;
        }
        // A raster shorter than rows times words per row leaves the record untouched.
        if (mode != FontMode::Resource || raster.size() < expected)
            return;
        const std::size_t offset = m_state.glyphData.size();
        appendWords(raster.data(), static_cast<std::size_t>(expected));
        *record = CodeRecord{};
        record->present = true;
        record->code = static_cast<std::uint16_t>(code);
        record->height = static_cast<std::uint32_t>(rows);
        record->width = static_cast<std::uint32_t>(width);
        record->top = top;
        record->left = left;
        record->escapement8 = e8;
        record->escapement4 = e4;
        // With nine values the character has its own orientation; with eight it takes the
        // orientation of the last SFA.
        record->orientation = count == 9 ? orientation : m_state.ldfc.orientation;
        record->dataOffset = offset;
        record->dataSize = m_state.glyphData.size() - offset;
    }

    void appendWords(const std::uint16_t* words, std::size_t count)
    {
        std::vector<unsigned char>& data = m_state.glyphData;
        const std::size_t at = data.size();
        // The data is resized once, then each word is written big-endian, so count words take 2 *
        // count bytes.
        data.resize(at + 2 * count);
        for (std::size_t i = 0; i < count; ++i)
            qrl::bytes::putU16BE(data.data() + at + 2 * i, words[i]);
    }

    // Shifts each glyph by its escapement as its orientation asks, then adds the escapements of
    // codes 0 to 255 as the raster of code 256, one dot wide and two rows per code.
    void finishResource()
    {
        FontCodeTable& codes = m_state.codes;
        std::vector<std::uint16_t> escapements;
        for (std::size_t code = 0; code < codes.size(); ++code) {
            CodeRecord& r = codes[code];
            if (r.present) {
                // Only present characters are shifted, each orientation by its own mix of
                // escapement8 and escapement4; any other orientation leaves them alone.
                switch (r.orientation) {
                case 0:
                    r.left += r.escapement4;
                    break;
                case 1:
                    r.top += r.escapement8 - r.escapement4;
                    break;
                case 2:
                    r.left += r.escapement4 - r.escapement8;
                    break;
                case 3:
                    r.top -= r.escapement4;
                    break;
                default:
                    break;
                }
            }
            // Every code below 256 adds two words, present or not, so with codes 0 to 255 all in
            // the table there are 512 words, one for each row of the glyph below.
            if (code < kEscapementCode) {
                escapements.push_back(static_cast<std::uint16_t>(r.escapement8));
                escapements.push_back(static_cast<std::uint16_t>(r.escapement4));
            }
        }
        // Code 256 exists because readLdfcFont starts the pass with kLdfcCodes entries.
        CodeRecord& glyph = codes[kEscapementCode];
        glyph = CodeRecord{};
        glyph.present = true;
        glyph.code = static_cast<std::uint16_t>(kEscapementCode);
        glyph.width = 1;
        glyph.height = kEscapementRows;
        glyph.dataOffset = m_state.glyphData.size();
        appendWords(escapements.data(), escapements.size());
        glyph.dataSize = m_state.glyphData.size() - glyph.dataOffset;
    }

    FontState& m_state;
    const FontBytes& m_font;
    std::uint64_t m_pos = 0;
    std::string m_command;
};

} // namespace

bool readLdfcFont(FontState& state, const FontBytes& font, FontMode mode)
{
    beginPass(state, mode, kLdfcCodes);
    return LdfcFontReader(state, font).run();
}

} // namespace vintrel
