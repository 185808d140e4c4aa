/*
 * Pulls identifying values out of the raw bytes of resource files: font typefaces, ids and names,
 * macro ids, the bounds of a macro body and stored names. Each scan stays inside the span or a
 * fixed window, and answers with nullopt, an empty result or a fallback when the bytes run short.
 * PclMacroIdScan and PclMacroBodyScan keep their progress in members, so bytes may be fed over
 * several calls, and feed returns true once the answer is settled.
 */
#include "ItemScanners.h"

#include "ByteOrder.h"
#include "ResourceCheckSupport.h"

#include <algorithm>

namespace qrl::itemscan {

namespace {

constexpr unsigned char kEsc = 0x1B;
// The font descriptor begins right behind the 'W' of the header escape.
constexpr std::size_t kTypefaceOffset = 25;
static_assert(kTypefaceOffset + 2 == kTypefaceWindow);
// The font name is a fixed 15-byte field 48 bytes into the descriptor; pclFontName cuts it at the
// first NUL and drops trailing spaces.
constexpr std::size_t kFontNameOffset = 48;
constexpr std::size_t kFontNameLength = 15;

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

unsigned char upper(unsigned char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// The first position where `word` (given in upper case) stands, in any case.
std::optional<std::size_t> findNoCase(Bytes file, std::string_view word)
{
    if (file.size() < word.size())
        return std::nullopt;
    for (std::size_t p = 0; p <= file.size() - word.size(); ++p) {
        std::size_t i = 0;
        while (i < word.size() && upper(file[p + i]) == static_cast<unsigned char>(word[i]))
            ++i;
        if (i == word.size())
            return p;
    }
    return std::nullopt;
}

bool matchesAt(Bytes file, std::size_t p, std::string_view bytes)
{
    if (p > file.size() || bytes.size() > file.size() - p)
        return false;
    return std::equal(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(p),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

std::optional<std::size_t> firstHeaderW(Bytes file)
{
    // Only the first kFontHeaderWindow bytes are searched, and the first 'W' byte there is taken,
    // wherever it stands.
    const std::size_t n = std::min(file.size(), kFontHeaderWindow);
    for (std::size_t i = 0; i < n; ++i)
        if (file[i] == 'W')
            return i;
    return std::nullopt;
}

std::optional<std::uint32_t> typefaceBehind(Bytes file, std::size_t w)
{
    return w < file.size() ? descriptorTypeface(file.subspan(w + 1)) : std::nullopt;
}

// The decimal number of the leading digits of `n` bytes (0 without any); nothing when it does not
// fit 32 bits.
std::optional<std::uint32_t> leadingNumber(const unsigned char* p, std::size_t n)
{
    // Sums in 64 bits and checks after each digit, so 4294967295 fits and 4294967296 gives
    // nothing; the first non-digit ends the number.
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < n && isDigit(p[i]); ++i) {
        value = value * 10 + (p[i] - '0');
        if (value > 0xFFFFFFFFu)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::uint32_t> descriptorTypeface(Bytes descriptor)
{
    qrl::bytes::Reader r(descriptor.data(), descriptor.size());
    // Fails when fewer than kTypefaceOffset bytes follow; the typeface is little-endian, and ok()
    // tells whether both of its bytes were there.
    if (!r.skip(kTypefaceOffset))
        return std::nullopt;
    const std::uint16_t typeface = r.readU16LE();
    return r.ok() ? std::optional<std::uint32_t>(typeface) : std::nullopt;
}

std::uint32_t pclTypeface(Bytes file)
{
    const auto w = firstHeaderW(file);
    // This never fails: no 'W' in the window, or too few bytes behind it, gives kFallbackId.
    if (!w)
        return kFallbackId;
    return typefaceBehind(file, *w).value_or(kFallbackId);
}

std::optional<std::uint32_t> findPclTypeface(Bytes file)
{
    if (file.size() <= kShortestTypefaceFile)
        return std::nullopt;
    // The same escape search as the content check's: the position just after the "W".
    if (const std::optional<std::size_t> end = qrl::resourcecheck::findPclFontHeader(file))
        return typefaceBehind(file, *end - 1);
    return std::nullopt;
}

std::optional<std::uint32_t> pclFontId(Bytes file)
{
    // An id is given only when a 'W' lies in the header window, though the id itself comes from a
    // later "*c...D" group.
    if (!firstHeaderW(file))
        return std::nullopt;
    const std::size_t n = std::min(file.size(), kFontIdWindow);
    std::optional<std::uint32_t> id;
    // Every "*c" in the window is tried and each match overwrites id, so the last group wins.
    // "*c123D" gives 50123, "*c12345D" gives 50000 + 2345 = 52345, and "*cD" or a number too large
    // for 32 bits gives 50000.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (file[i] != '*' || file[i + 1] != 'c')
            continue;
        // The 'D' must come within the six characters behind "*c".
        const std::size_t last = std::min(i + 7, n - 1);
        for (std::size_t d = i + 2; d <= last; ++d) {
            if (file[d] != 'D')
                continue;
            const auto value = leadingNumber(&file[i + 2], d - i - 2);
            id = 50000 + value.value_or(0) % 10000;
            break;
        }
    }
    return id;
}

std::optional<std::uint32_t> ldfcFontId(Bytes file)
{
    const auto p = findNoCase(file, "LDFC");
    if (!p)
        return std::nullopt;
    // A short file ends the field early ("LDFC 77,0;" at the end of the file is font 77).
    const auto field = file.subspan(*p + 4, std::min(kKeywordFieldLength, file.size() - (*p + 4)));
    std::size_t n = 0;
    // The number ends at the field's first comma; leading blanks and line breaks are skipped and
    // anything behind the digits is ignored, so no digits give 0 and, once the keyword is found,
    // only an overflow gives nothing.
    while (n < field.size() && field[n] != ',')
        ++n;
    std::size_t i = 0;
    while (i < n && (field[i] == ' ' || field[i] == '\t' || field[i] == '\r' || field[i] == '\n'))
        ++i;
    return leadingNumber(field.data() + i, n - i);
}

std::string pclFontName(Bytes file)
{
    const auto w = firstHeaderW(file);
    if (!w)
        return {};
    qrl::bytes::Reader r(file.data(), file.size());
    // Reads the 15 bytes that start 48 past the byte after the 'W'; if the file ends first, the
    // name is empty.
    const unsigned char* p =
        r.seek(*w + 1) && r.skip(kFontNameOffset) ? r.readBytes(kFontNameLength) : nullptr;
    if (!p)
        return {};
    std::string name(reinterpret_cast<const char*>(p), kFontNameLength);
    name.resize(std::min(name.find('\0'), name.size()));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    return name;
}

std::optional<std::string> pclMacroIdGroup(Bytes group)
{
    if (!matchesAt(group, 0, "\x1b&f"))
        return std::nullopt;
    // Takes one to kMaxMacroIdDigits digits; a longer run leaves a digit at j instead of 'Y', so
    // the group is refused. ESC & f 012 Y gives the text 012, leading zero kept.
    std::size_t j = 3;
    while (j < group.size() && j - 3 < kMaxMacroIdDigits && isDigit(group[j]))
        ++j;
    if (j > 3 && j < group.size() && (group[j] == 'Y' || group[j] == 'y'))
        return std::string(reinterpret_cast<const char*>(&group[3]), j - 3);
    return std::nullopt;
}

std::string pclMacroIdText(Bytes file)
{
    if (file.size() <= kShortestMacroIdFile)
        return "NG";
    for (std::size_t p = 0; p + 3 <= file.size(); ++p)
        if (auto digits = pclMacroIdGroup(file.subspan(p)))
            return std::move(*digits);
    return "NG";
}

PclMacroId pclMacroId(Bytes file)
{
    PclMacroIdScan scan;
    scan.feed(file);
    return scan.result();
}

// The first "&f" whose next 'Y' or 'y' comes before any '&' or 'f' gives the id: the digits in
// front of that 'Y'. A '&' or 'f' in between drops the "&f" (the '&' may begin the next one).
bool PclMacroIdScan::feed(Bytes bytes)
{
    // No ESC is needed before the "&f". Digits survive between calls while armed, so feeding "&f1"
    // and then "2Y" gives 12.
    for (const unsigned char c : bytes) {
        if (m_armed) {
            if (c == 'Y' || c == 'y') {
                m_armed = false;
                if (m_digits > 0)
                    m_result = m_value > kMaxPclMacroId ? PclMacroId{PclMacroId::OutOfRange, 0}
                                                        : PclMacroId{PclMacroId::Found, m_value};
                // Without digits the answer is NotFound, as it stands.
                return true;
            }
            if (c != '&' && c != 'f') {
                if (isDigit(c)) {
                    ++m_digits;
                    // Clamped at kMaxPclMacroId + 1, so a long run of digits cannot overflow and
                    // any larger value reads as OutOfRange.
                    m_value = std::min<std::uint32_t>(m_value * 10 + (c - '0'), kMaxPclMacroId + 1);
                } else {
                    // Any other byte restarts the count: "&f1x2Y" gives 2, since only the digits
                    // right before the 'Y' count.
                    m_digits = 0;
                    m_value = 0;
                }
                continue;
            }
            m_armed = false;
        }
        if (m_afterAmpersand && c == 'f') {
            m_armed = true;
            m_digits = 0;
            m_value = 0;
        }
        m_afterAmpersand = c == '&';
    }
    return false;
}

PclMacroBody pclMacroBody(Bytes file)
{
    PclMacroBodyScan scan;
    scan.feed(file);
    return scan.body();
}

bool PclMacroBodyScan::feed(Bytes bytes)
{
    // m_position counts bytes over every call, so body.start and body.end are offsets in the whole
    // stream, not in this piece.
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Outside an escape only an ESC matters.
        if (m_state == State::Idle || m_state == State::EndIdle) {
            const std::size_t at = qrl::resourcecheck::firstOf(bytes.subspan(i), kEsc, kEsc);
            m_position += at;
            i += at;
            if (i == bytes.size())
                return false;
        }
        step(bytes[i++]);
        ++m_position;
        if (m_body.end)
            return true;
    }
    return false;
}

// The start: ESC & f, then one parameter after another, a value and its letter; a lower-case
// letter goes on with the same escape. "0X", "0x" or a bare "X" starts the definition. No
// parameter holds an ESC, so an escape that ends otherwise leaves no later one behind.
void PclMacroBodyScan::step(unsigned char c)
{
    const auto escapeOr = [c](State escape, State other) { return c == kEsc ? escape : other; };
    switch (m_state) {
    case State::Idle:
        m_state = escapeOr(State::Escape, State::Idle);
        return;
    case State::Escape:
        m_state = c == '&' ? State::Ampersand : escapeOr(State::Escape, State::Idle);
        return;
    case State::Ampersand:
        m_state = c == 'f' ? State::Parameters : escapeOr(State::Escape, State::Idle);
        m_valueLength = 0;
        return;
    case State::Parameters: {
        // Bytes from '*' to '?' form a value; only its length and first byte are kept, enough to
        // tell a bare "0".
        if (c >= 0x2A && c <= 0x3F) {
            if (m_valueLength++ == 0)
                m_firstValue = c;
            return;
        }
        const bool zero = m_valueLength == 1 && m_firstValue == '0';
        // In ESC & f 5 y 0 X the 'y' begins the next parameter and "0X" starts the definition, so
        // start is the byte after the 'X'; a value such as "1X" ends the escape instead.
        if ((c == 'X' && (m_valueLength == 0 || zero)) || (c == 'x' && zero)) {
            m_body.start = m_position + 1;
            m_state = State::EndIdle;
        } else if (c >= 'a' && c <= 'z') {
            m_valueLength = 0;
        } else {
            m_state = escapeOr(State::Escape, State::Idle);
        }
        return;
    }
    case State::EndIdle:
        m_state = escapeOr(State::EndEscape, State::EndIdle);
        return;
    case State::EndEscape:
        m_state = c == '&' ? State::EndAmpersand : escapeOr(State::EndEscape, State::EndIdle);
        return;
    case State::EndAmpersand:
        m_state = c == 'f' ? State::EndF : escapeOr(State::EndEscape, State::EndIdle);
        return;
    case State::EndF:
        m_state = c == '1' ? State::EndOne : escapeOr(State::EndEscape, State::EndIdle);
        return;
    case State::EndOne:
        // The closing escape must be exactly ESC & f 1 X or x; that X stands 4 bytes after the
        // ESC, so end is the ESC's offset and the body excludes the closing escape.
        if (c == 'X' || c == 'x')
            m_body.end = m_position - 4;
        m_state = escapeOr(State::EndEscape, State::EndIdle);
        return;
    }
}

TrueTypeName trueTypeName(Bytes file)
{
    if (file.size() <= 8)
        return {};
    // The first bytes spelling name anywhere in the file are taken as the table-directory tag,
    // whose 4-byte offset field lies 8 bytes later.
    std::optional<std::size_t> tag;
    for (std::size_t p = 0; p < file.size() - 8 && !tag; ++p)
        if (matchesAt(file, p, "name"))
            tag = p;
    if (!tag)
        return {};
    return trueTypeNameBehind(file.size(), *tag, [file](std::size_t offset, std::size_t count) {
        return offset < file.size() ? file.subspan(offset, std::min(count, file.size() - offset)) : Bytes();
    });
}

TrueTypeName trueTypeNameBehind(std::size_t size, std::size_t tag, const ReadAt& read)
{
    constexpr std::size_t kRecordSize = 12;
    TrueTypeName out;
    out.result = TrueTypeName::NoRecord;
    const Bytes offsetField = read(tag + 8, 4);
    if (offsetField.size() < 4)
        return out;
    // Held in 64 bits, as are storage and at below, so adding the header and record offsets cannot
    // wrap.
    const std::uint64_t table = qrl::bytes::getU32BE(offsetField.data());
    // The count at 2 and the storage offset at 4; a table cut off before them holds no record.
    const Bytes head = table <= size ? read(static_cast<std::size_t>(table) + 2, 4) : Bytes();
    if (head.size() < 4)
        return out;
    // Record i lies at table + 6 + 12i, and each name at storage plus its own offset: with the
    // table at 0x100, a storage offset of 0x40 and a name offset of 0x10, the name is read at
    // 0x150.
    const std::uint16_t count = qrl::bytes::getU16BE(head.data());
    const std::uint64_t storage = table + qrl::bytes::getU16BE(head.data() + 2);
    for (std::uint16_t i = 0; i < count; ++i) {
        const Bytes record = read(static_cast<std::size_t>(table) + 6 + i * kRecordSize, kRecordSize);
        if (record.size() < kRecordSize)
            return out;
        const std::uint16_t platform = qrl::bytes::getU16BE(record.data());
        const std::uint16_t nameId = qrl::bytes::getU16BE(record.data() + 6);
        const std::uint16_t length = qrl::bytes::getU16BE(record.data() + 8);
        const std::uint64_t at = storage + qrl::bytes::getU16BE(record.data() + 10);
        // Only platform 1 with name id 6 (the Macintosh PostScript name in the TrueType naming
        // table) and at most 256 bytes qualify; others are skipped.
        if (platform != 1 || nameId != 6 || length > 256)
            continue;
        // A name that lies outside the file does not qualify.
        if (at > size || length > size - at)
            continue;
        const Bytes name = read(static_cast<std::size_t>(at), length);
        if (name.size() < length)
            return out;
        out.name.assign(reinterpret_cast<const char*>(name.data()), length);
        out.name.resize(std::min(out.name.find('\0'), out.name.size()));
        out.result = TrueTypeName::Found;
        return out;
    }
    return out;
}

McroName mcroName(Bytes file)
{
    constexpr std::size_t kMinBehind = 13;
    McroName out;
    const auto p = findNoCase(file, "MCRO");
    if (!p)
        return out;
    // Once the keyword is found the answer is Unusable unless a name is read, and at least 13
    // bytes must follow the keyword.
    out.result = McroName::Unusable;
    const std::size_t from = *p + 4;
    const std::size_t behind = file.size() - from;
    if (behind < kMinBehind)
        return out;
    const auto field = file.subspan(from, std::min(behind, kKeywordFieldLength));
    std::size_t i = 0;
    // Leading spaces and tabs are skipped; the name then ends at ';', '%', a space or control
    // byte, DEL, the field's end or kMaxMcroNameLength bytes, so "MCRO  LOGO1;" with enough bytes
    // behind gives LOGO1.
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    while (i < field.size() && out.name.size() < kMaxMcroNameLength) {
        const unsigned char c = field[i++];
        if (c == ';' || c == '%' || c <= ' ' || c == 0x7F)
            break;
        out.name.push_back(static_cast<char>(c));
    }
    if (!out.name.empty())
        out.result = McroName::Found;
    return out;
}

} // namespace qrl::itemscan
