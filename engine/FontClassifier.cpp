/*
 * Decides a font's class from its opening bytes. classifyFont scans up to 80 bytes, and the first
 * "!R" or escape character it meets settles the path. On the escape path, classifyPcl walks the
 * escape commands to the first font header, takes up to four of its data bytes, and maps the byte
 * at offset 2 through classOfFormat.
 */
#include "FontClassifier.h"

#include "PclEscapeScanner.h"

#include <cstddef>
#include <vector>

namespace vintrel {
namespace {

constexpr std::size_t kSniffSize = 80;
constexpr unsigned char kEscape = 0x1B;
constexpr std::size_t kFormatOffset = 2;
constexpr std::size_t kFormatBytesRead = 4;

// Any format byte not listed here gives Unknown.
FontClass classOfFormat(unsigned format)
{
    switch (format) {
    case 0:
        return FontClass::PclBitmap;
    case 10:
        return FontClass::PclScalable;
    case 11:
        return FontClass::PclScalableUnbound;
    case 15:
        return FontClass::PclFormat15;
    case 20:
        return FontClass::PclResolutionBitmap;
    default:
        return FontClass::Unknown;
    }
}

FontClass classifyPcl(const FontBytes& font)
{
    PclEscapeScanner scanner(font);
    PclEscape escape;
    // Only the first font-header command decides; later headers are never read.
    while (scanner.next(escape)) {
        if (escape.key != kPclFontHeaderKey)
            continue;
        // Only what the command itself holds counts; a header too short to carry its format is
        // no recognised header.
        const PclCommandData data = scanner.takeData(escape.value, kFormatBytesRead);
        // A header too short to carry its format gives Ldfc, not Unknown.
        if (data.bytes.size() < kFormatBytesRead)
            return FontClass::Ldfc;
        return classOfFormat(data.bytes[kFormatOffset]);
    }
    return FontClass::Ldfc;
}

} // namespace

FontClass classifyFont(const FontBytes& font)
{
    std::vector<unsigned char> scratch;
    // The sniff is clamped to the file, so a 30-byte font views 30 bytes. An unreadable head is
    // empty and falls through to Ldfc.
    const std::size_t sniff = font.size() < kSniffSize ? static_cast<std::size_t>(font.size()) : kSniffSize;
    const std::span<const unsigned char> head = font.view(0, sniff, scratch);
    for (std::size_t i = 0; i < head.size(); ++i) {
        // Whichever marker comes first wins: an escape at byte 0 makes a PCL font even when "!R"
        // follows at byte 5.
        if (head[i] == '!' && i + 1 < head.size() && head[i + 1] == 'R')
            return FontClass::Ldfc;
        if (head[i] == kEscape)
            return classifyPcl(font);
    }
    return FontClass::Ldfc;
}

} // namespace vintrel
