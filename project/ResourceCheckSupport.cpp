#include "ResourceCheckSupport.h"

#include "ProjectTextIds.h"
#include "RasterTextIds.h"
#include "ResourceCheckFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace qrl::resourcecheck {

namespace {

constexpr unsigned char kEscape = 0x1B;

// Sixteen bytes compared at once; the first byte of a comparison that holds.
using Vector = unsigned char __attribute__((vector_size(16)));
constexpr std::size_t kLanes = sizeof(Vector);

Vector loadVector(const unsigned char* p)
{
    Vector v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The lanes of a comparison that hold, one after another.
class Lanes {
public:
    template <typename Mask>
    explicit Lanes(const Mask& mask)
    {
        static_assert(sizeof mask == sizeof m_words);
        std::memcpy(m_words.data(), &mask, sizeof m_words);
    }
    // The next lane that holds, or kLanes; each lane is answered once.
    std::size_t next()
    {
        constexpr bool kLittle = std::endian::native == std::endian::little;
        for (std::size_t h = 0; h < m_words.size(); ++h) {
            std::uint64_t& w = m_words[h];
            if (w == 0)
                continue;
            const auto byte =
                static_cast<std::size_t>(kLittle ? std::countr_zero(w) : std::countl_zero(w)) / 8;
            w &= kLittle ? ~(std::uint64_t{0xFF} << (byte * 8)) : ~(std::uint64_t{0xFF} << (56 - byte * 8));
            return h * 8 + byte;
        }
        return kLanes;
    }

private:
    std::array<std::uint64_t, 2> m_words{};
};

// One byte of a keyword: a letter compared without regard to case matches with the 0x20 bit set.
struct KeyByte {
    unsigned char fold = 0;
    unsigned char key = 0;
    bool matches(unsigned char c) const { return (c | fold) == key; }
};

KeyByte keyByte(char k, bool matchCase)
{
    const auto c = static_cast<unsigned char>(k);
    const auto lower = static_cast<unsigned char>(c | 0x20);
    if (!matchCase && lower >= 'a' && lower <= 'z')
        return {0x20, lower};
    return {0, c};
}

// The first position at which `keyword` lies wholly inside `b`. Positions whose first, second and
// last bytes match are found sixteen at a time; only those are compared in full.
std::optional<std::size_t> keywordIn(std::span<const unsigned char> b, std::string_view keyword,
                                     bool matchCase)
{
    const std::size_t len = keyword.size();
    if (len == 0 || b.size() < len)
        return std::nullopt;
    const KeyByte first = keyByte(keyword.front(), matchCase);
    const KeyByte last = keyByte(keyword.back(), matchCase);
    const auto matchesAt = [&](std::size_t p) {
        for (std::size_t k = 0; k < len; ++k)
            if (!keyByte(keyword[k], matchCase).matches(b[p + k]))
                return false;
        return true;
    };
    // The second byte too, so that common pairs of the first and last letters in text ("e..t")
    // seldom make a candidate.
    const std::size_t secondAt = len > 1 ? 1 : 0;
    const KeyByte second = keyByte(keyword[secondAt], matchCase);
    const auto candidates = [&](std::size_t p) {
        return ((loadVector(&b[p]) | first.fold) == first.key) &
               ((loadVector(&b[p + secondAt]) | second.fold) == second.key) &
               ((loadVector(&b[p + len - 1]) | last.fold) == last.key);
    };
    const auto matchIn = [&](std::size_t p) -> std::optional<std::size_t> {
        Lanes lanes(candidates(p));
        for (std::size_t lane = lanes.next(); lane < kLanes; lane = lanes.next())
            if (matchesAt(p + lane))
                return p + lane;
        return std::nullopt;
    };
    const std::size_t count = b.size() - len + 1;
    std::size_t p = 0;
    // Four blocks are tested together; most hold no candidate at all.
    constexpr std::size_t kStride = 4 * kLanes;
    for (; p + kStride <= count; p += kStride) {
        const auto any =
            candidates(p) | candidates(p + kLanes) | candidates(p + 2 * kLanes) | candidates(p + 3 * kLanes);
        if (Lanes(any).next() == kLanes)
            continue;
        for (std::size_t q = p; q < p + kStride; q += kLanes)
            if (const auto found = matchIn(q))
                return found;
    }
    for (; p + kLanes <= count; p += kLanes)
        if (const auto found = matchIn(p))
            return found;
    for (; p < count; ++p)
        if (matchesAt(p))
            return p;
    return std::nullopt;
}

// Where the bytes a keyword search looks at end: the last start it may take plus the keyword's
// length; none when there is no such start.
std::optional<std::size_t> keywordSearchEnd(std::size_t size, std::size_t from, std::size_t lastStart,
                                            std::size_t length)
{
    if (length == 0 || length > size)
        return std::nullopt;
    const std::size_t last = std::min(lastStart, size - length);
    return from > last ? std::nullopt : std::optional<std::size_t>(last + length);
}

// The font header scan, which goes on from one window to the next: ESC starts it again from any
// state, ")" then "s" follow, and "W" ends it. Between them only the bytes that can change the
// state are looked for.
class FontHeaderScan {
public:
    // The position in `b` just after the "W", or none when the scan goes on.
    std::optional<std::size_t> run(std::span<const unsigned char> b)
    {
        std::size_t i = 0;
        while (i < b.size()) {
            const auto rest = b.subspan(i);
            // In state 1 another ESC changes nothing.
            const std::size_t at = m_state == 0   ? firstOf(rest, kEscape, kEscape)
                                   : m_state == 1 ? firstOf(rest, ')', ')')
                                   : m_state == 2 ? firstOf(rest, kEscape, 's')
                                                  : firstOf(rest, kEscape, 'W');
            if (at == rest.size())
                return std::nullopt;
            i += at;
            const unsigned char c = b[i++];
            if (c == kEscape)
                m_state = 1;
            else if (m_state == 3)
                return i;
            else
                ++m_state;
        }
        return std::nullopt;
    }

private:
    int m_state = 0;
};

} // namespace

bool refuse(ResourceCheckMessages& messages, Shown shown, int formatId, int errorId, const QString& path)
{
    if (shown == Shown::Always)
        messages.showFileError(formatId, errorId, qrl::ids::kHintNotInserted, path);
    else
        messages.showFileMessage(formatId, errorId, qrl::ids::kHintNotInserted, path, qrl::Buttons::Ok);
    return false;
}

bool readableAndLonger(const ResourceCheckFile& file, std::size_t minimum, ResourceCheckMessages& messages,
                       Shown shown, const QString& path)
{
    if (!file.ok())
        return refuse(messages, shown, qrl::ids::kFileErrorFormat, qrl::ids::kErrorOpeningFile, path);
    if (file.size() <= minimum)
        return refuse(messages, shown, qrl::ids::kFileErrorFormat, qrl::ids::kFileLengthError, path);
    return true;
}

bool refuseMissing(const ResourceCheckFile& file, ResourceCheckMessages& messages, Shown shown, int formatId,
                   int errorId, const QString& path)
{
    if (!file.ok())
        return refuse(messages, shown, qrl::ids::kFileErrorFormat, qrl::ids::kErrorOpeningFile, path);
    return refuse(messages, shown, formatId, errorId, path);
}

std::size_t firstOf(std::span<const unsigned char> bytes, unsigned char a, unsigned char b)
{
    if (a == b) {
        const void* found = std::memchr(bytes.data(), a, bytes.size());
        return found ? static_cast<std::size_t>(static_cast<const unsigned char*>(found) - bytes.data())
                     : bytes.size();
    }
    std::size_t i = 0;
    for (; i + kLanes <= bytes.size(); i += kLanes) {
        const Vector v = loadVector(&bytes[i]);
        const std::size_t lane = Lanes((v == a) | (v == b)).next();
        if (lane < kLanes)
            return i + lane;
    }
    while (i < bytes.size() && bytes[i] != a && bytes[i] != b)
        ++i;
    return i;
}

std::optional<std::size_t> findPclFontHeader(std::span<const unsigned char> bytes)
{
    return FontHeaderScan().run(bytes);
}

std::optional<std::size_t> findPclFontHeader(ResourceCheckFile& file)
{
    FontHeaderScan scan;
    return file.scan(0, file.size(), 0, [&scan](std::span<const unsigned char> b) { return scan.run(b); });
}

std::optional<std::size_t> findKeyword(std::span<const unsigned char> bytes, std::size_t from,
                                       std::size_t lastStart, std::string_view keyword, bool matchCase)
{
    const auto end = keywordSearchEnd(bytes.size(), from, lastStart, keyword.size());
    if (!end)
        return std::nullopt;
    const auto found = keywordIn(bytes.subspan(from, *end - from), keyword, matchCase);
    return found ? std::optional<std::size_t>(from + *found) : std::nullopt;
}

std::optional<std::size_t> findKeyword(ResourceCheckFile& file, std::size_t from, std::size_t lastStart,
                                       std::string_view keyword, bool matchCase)
{
    const auto end = keywordSearchEnd(file.size(), from, lastStart, keyword.size());
    if (!end)
        return std::nullopt;
    // Each window starts where a keyword cut off by the end of the one before begins.
    return file.scan(from, *end, keyword.size() - 1,
                     [&](std::span<const unsigned char> b) { return keywordIn(b, keyword, matchCase); });
}

} // namespace qrl::resourcecheck
