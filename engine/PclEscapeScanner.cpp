/*
 * Finds PCL escape sequences in a byte source: an escape byte, a group character, a parameter
 * byte, then signed values each ended by a letter. next returns one value and its terminator at a
 * time. A lowercase terminator leaves the scanner chained, so the following call reads another
 * value under the same group and parameter without a new escape. takeData and skipData consume the
 * data that follows a command, limited to the bytes left, and end the chain.
 */
#include "PclEscapeScanner.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace vintrel {
namespace {

constexpr unsigned char kEscape = 0x1B;
// Far above any count or code a font uses; a longer run of digits saturates here.
constexpr std::int64_t kValueLimit = 0x7FFFFFFF;

bool isGroup(unsigned char c)
{
    return c == '(' || c == ')' || c == '*';
}

bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool PclEscapeScanner::next(PclEscape& escape)
{
    const std::uint64_t size = m_bytes.size();
    while (m_pos < size) {
        if (!m_chained) {
            const std::span<const unsigned char> window = m_bytes.window(m_pos);
            if (window.empty())
                break;
            const void* found = std::memchr(window.data(), kEscape, window.size());
            if (!found) {
                m_pos += window.size();
                continue;
            }
            m_pos += static_cast<std::size_t>(static_cast<const unsigned char*>(found) - window.data()) + 1;
            // Anything but a group character after the escape is scanned again as ordinary input,
            // so that an escape right behind it is not lost.
            if (m_pos >= size || !isGroup(m_bytes.at(m_pos)))
                continue;
            // An escape and group at the very end, with no parameter byte, ends the scan.
            if (m_pos + 1 >= size)
                break;
            // A group followed by an escape is abandoned at the group byte, so that escape starts
            // the next sequence.
            if (m_bytes.at(m_pos + 1) == kEscape) {
                ++m_pos;
                continue;
            }
            m_group = m_bytes.at(m_pos);
            m_parameter = m_bytes.at(m_pos + 1);
            m_pos += 2;
        }
        if (readValueAndTerminator(escape))
            return true;
    }
    m_pos = size;
    m_chained = false;
    return false;
}

bool PclEscapeScanner::readValueAndTerminator(PclEscape& escape)
{
    const std::uint64_t size = m_bytes.size();
    bool negative = false;
    if (m_pos < size && (m_bytes.at(m_pos) == '+' || m_bytes.at(m_pos) == '-'))
        negative = m_bytes.at(m_pos++) == '-';
    std::int64_t value = 0;
    for (; m_pos < size && isDigit(m_bytes.at(m_pos)); ++m_pos) {
        value = value * 10 + (m_bytes.at(m_pos) - '0');
        if (value > kValueLimit)
            value = kValueLimit;
    }
    // A fraction is allowed by the syntax; no command the converters use takes one.
    if (m_pos < size && m_bytes.at(m_pos) == '.')
        for (++m_pos; m_pos < size && isDigit(m_bytes.at(m_pos));)
            ++m_pos;
    m_chained = false;
    // Input that ends before a terminator gives false with the chain cleared, and next then stops
    // at the end.
    if (m_pos >= size)
        return false;
    const unsigned char terminator = m_bytes.at(m_pos);
    const bool lower = terminator >= 'a' && terminator <= 'z';
    if (!lower && !(terminator >= 'A' && terminator <= 'Z'))
        return false; // not an escape after all: the byte is scanned again
    ++m_pos;
    // E.g. escape, "*c5a6B": 'a' gives 5 and keeps the chain, so the next call reads 6 and 'B'
    // under the same "*c" and the chain ends.
    m_chained = lower;
    const char upper = static_cast<char>(lower ? terminator - 'a' + 'A' : terminator);
    escape.key = pclEscapeKey(static_cast<char>(m_group), static_cast<char>(m_parameter), upper);
    escape.value = negative ? -value : value;
    return true;
}

std::uint64_t PclEscapeScanner::dataLength(std::int64_t count) const
{
    if (count <= 0)
        return 0;
    const std::uint64_t left = m_bytes.size() - m_pos;
    return static_cast<std::uint64_t>(count) > left ? left : static_cast<std::uint64_t>(count);
}

PclCommandData PclEscapeScanner::takeData(std::int64_t count)
{
    return takeData(count, std::numeric_limits<std::size_t>::max());
}

PclCommandData PclEscapeScanner::takeData(std::int64_t count, std::size_t keep)
{
    m_chained = false;
    const std::uint64_t n = dataLength(count);
    // A count of zero or less gives empty data and moves nothing.
    if (count <= 0)
        return {};
    const auto given = static_cast<std::size_t>(std::min<std::uint64_t>(n, keep));
    // The flag is true when count asks for more bytes than remain; only the first keep of the n
    // available bytes are viewed, but all n are passed over.
    const PclCommandData data{m_bytes.view(m_pos, given, m_data), static_cast<std::uint64_t>(count) > n};
    m_pos += n;
    return data;
}

void PclEscapeScanner::skipData(std::int64_t count)
{
    m_chained = false;
    m_pos += dataLength(count);
}

} // namespace vintrel
