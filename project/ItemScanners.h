#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// Scans of a resource file's bytes for an item's name and numbers. Standard C++ only. Every scan
// stays inside the bytes it is given: a structure cut off by the end of the file counts as not
// found, so the caller takes its fallback.
namespace qrl::itemscan {

using Bytes = std::span<const unsigned char>;

// The bytes of a container of chars (a std::string, a QByteArray).
template <typename Container>
Bytes bytesOf(const Container& data)
{
    return {reinterpret_cast<const unsigned char*>(data.data()), static_cast<std::size_t>(data.size())};
}

// The typeface and font id fallback of the PCL and LDFC scans.
inline constexpr std::uint32_t kFallbackId = 2000;
// A PCL font header escape ends with a 'W' within the first 98 bytes.
inline constexpr std::size_t kFontHeaderWindow = 98;
// The "*c<n>D" font id parameter is looked for in the first 100 bytes.
inline constexpr std::size_t kFontIdWindow = 100;
// Macro ids above this are refused by the printer.
inline constexpr std::uint32_t kMaxPclMacroId = 32767;

// A name or id keyword ("MCRO", "LDFC") and the field behind it: what mcroName() and ldfcFontId()
// look at once they have found the keyword, so that a scan of a file can hand them this much from
// the keyword's first occurrence on.
inline constexpr std::size_t kKeywordFieldLength = 16;
inline constexpr std::size_t kKeywordWindow = 4 + kKeywordFieldLength;
// An ESC & f <digits> Y group: what pclMacroIdGroup() looks at.
inline constexpr std::size_t kMaxMacroIdDigits = 5;
inline constexpr std::size_t kMacroIdGroupWindow = 3 + kMaxMacroIdDigits + 1;

// The typeface number of a PCL font descriptor (its bytes 25 and 26, low byte first), from the
// first kTypefaceWindow bytes of the descriptor; nothing when the descriptor is cut off.
inline constexpr std::size_t kTypefaceWindow = 27;
std::optional<std::uint32_t> descriptorTypeface(Bytes descriptor);

// Typeface number (descriptor bytes 25 and 26, low byte first) behind the first 'W' of the first
// 98 bytes; kFallbackId when there is no 'W' or the descriptor is cut off.
std::uint32_t pclTypeface(Bytes file);

// The same number behind the 'W' that ends the first font-header escape (ESC ) s ... W) of a file
// longer than kShortestTypefaceFile bytes; nothing when there is none.
inline constexpr std::size_t kShortestTypefaceFile = 69;
std::optional<std::uint32_t> findPclTypeface(Bytes file);

// 50000 + (n mod 10000) for the last "*c<n>D" parameter of the first 100 bytes; nothing when the
// first 98 bytes hold no 'W' or there is no such parameter.
std::optional<std::uint32_t> pclFontId(Bytes file);

// The decimal number behind the first "LDFC" (any case), read from the 16 bytes behind it (fewer
// where the file ends sooner) up to the first ','. Nothing when there is no "LDFC" or the number
// does not fit 32 bits.
std::optional<std::uint32_t> ldfcFontId(Bytes file);

struct TrueTypeName {
    enum Result { NoNameTable, NoRecord, Found } result = NoNameTable;
    std::string name; // bytes up to the first NUL
};
// The PostScript name (platform 1, name id 6, length at most 256) from the first "name" table
// found. NoRecord also when the table or the name lies outside the file.
TrueTypeName trueTypeName(Bytes file);
// Reads `count` bytes at `offset` of a file, fewer where the file ends sooner; valid until the
// next read.
using ReadAt = std::function<Bytes(std::size_t offset, std::size_t count)>;
// The same name, behind a "name" tag found at `tag` of a file of `size` bytes read through `read`.
TrueTypeName trueTypeNameBehind(std::size_t size, std::size_t tag, const ReadAt& read);

// Font descriptor bytes 48 to 62 behind the first 'W' of the first 98 bytes, trailing spaces
// removed; empty when there is no 'W' or the descriptor is cut off.
std::string pclFontName(Bytes file);

struct McroName {
    enum Result { NoMcro, Found, Unusable } result = NoMcro;
    std::string name; // 1 to 4 bytes when Found
};
inline constexpr std::size_t kMaxMcroNameLength = 4;
// The macro name behind the first "MCRO" (any case). It stops at ';', '%', blanks and control
// characters, so no line end or tab reaches a printer command. Unusable when fewer than 13 bytes
// follow "MCRO" or no character is left.
McroName mcroName(Bytes file);

// The digits (one to five) of the first ESC & f <digits> Y/y group; "NG" for a file of
// kShortestMacroIdFile bytes or less or one without such a group.
inline constexpr std::size_t kShortestMacroIdFile = 20;
std::string pclMacroIdText(Bytes file);
// The digits of an ESC & f <digits> Y/y group at the start of `group`; nothing when there is none.
std::optional<std::string> pclMacroIdGroup(Bytes group);

struct PclMacroId {
    enum Result { NotFound, OutOfRange, Found } result = NotFound;
    std::uint32_t value = 0;
};
// The macro id of a PCL macro: the digits in front of the first 'Y' or 'y' that follows an "&f"
// with no '&' or 'f' in between. OutOfRange above 32767, also for digit runs that would overflow.
PclMacroId pclMacroId(Bytes file);

// The same, over a file handed over in pieces: feed() takes the next bytes and answers true once
// the id is known; result() answers it then, and also when the file has ended before.
class PclMacroIdScan {
public:
    bool feed(Bytes bytes);
    PclMacroId result() const { return m_result; }

private:
    bool m_afterAmpersand = false;
    bool m_armed = false; // behind an "&f", before the 'Y' that ends it
    std::size_t m_digits = 0;
    std::uint32_t m_value = 0; // of the digits, held at kMaxPclMacroId + 1 above it
    PclMacroId m_result;
};

struct PclMacroBody {
    std::optional<std::size_t> start; // first byte behind the definition's start command
    std::optional<std::size_t> end;   // position of ESC & f 1 X (or x) at or behind the start
};
// Where the body of a PCL macro definition lies.
PclMacroBody pclMacroBody(Bytes file);

// The same, over a file handed over in pieces: feed() takes the next bytes and answers true once
// the start and the end are known; body() answers them then, and also when the file has ended.
class PclMacroBodyScan {
public:
    bool feed(Bytes bytes);
    const PclMacroBody& body() const { return m_body; }

private:
    // Before the start: an ESC & f escape and its parameters; behind it: ESC & f 1 X.
    enum class State { Idle, Escape, Ampersand, Parameters, EndIdle, EndEscape, EndAmpersand, EndF, EndOne };
    void step(unsigned char c);

    State m_state = State::Idle;
    std::size_t m_position = 0; // of the next byte fed
    std::size_t m_valueLength = 0;
    unsigned char m_firstValue = 0;
    PclMacroBody m_body;
};

} // namespace qrl::itemscan
