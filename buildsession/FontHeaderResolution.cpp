#include "FontHeaderResolution.h"

#include "BuildMessages.h"
#include "BuildSessionTextIds.h"
#include "ProjectTextIds.h"
#include "RasterTextIds.h"
#include "StringTable.h"
#include "TextFormat.h"
#include "UserInterface.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>
#include <cstring>
#include <string_view>

namespace qrl::build {

namespace {

constexpr qint64 kMinimumFontFile = 20;
constexpr int kResolutionComma = 9;
constexpr int kMaxDigits = 9;
constexpr int kHighResolution = 600;
constexpr qint64 kResolutionOffset = 80;
constexpr const char kResolution600[] = {0x02, 0x58, 0x02, 0x58};
constexpr qint64 kBlockSize = 64 * 1024;

// The file front to back through one block; a read that fails or ends before the size the file
// had when it was opened fails the whole reading.
class BlockReader {
public:
    BlockReader(QFile& file, qint64 size) : m_file(file), m_left(size) {}

    // The next byte; false at the end of the file or when it cannot be read.
    bool next(char& byte)
    {
        if (m_at == m_block.size()) {
            if (m_left == 0)
                return false;
            m_block.resize(static_cast<qsizetype>(std::min(m_left, kBlockSize)));
            if (m_file.read(m_block.data(), m_block.size()) != m_block.size()) {
                m_failed = true;
                m_left = 0;
                m_block.clear();
                m_at = 0;
                return false;
            }
            m_left -= m_block.size();
            m_at = 0;
        }
        byte = m_block[m_at++];
        return true;
    }
    bool failed() const { return m_failed; }

private:
    QFile& m_file;
    qint64 m_left;
    QByteArray m_block;
    qsizetype m_at = 0;
    bool m_failed = false;
};

char upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Reads on until the last bytes read are `text` (each byte put through `fold` first).
bool skipPast(BlockReader& reader, std::string_view text, char (*fold)(char))
{
    constexpr std::size_t kLongest = 4;
    char last[kLongest] = {};
    const std::size_t length = std::min(text.size(), kLongest);
    std::size_t seen = 0;
    char c = 0;
    while (reader.next(c)) {
        std::memmove(last, last + 1, length - 1);
        last[length - 1] = fold(c);
        if (++seen >= length && std::string_view(last, length) == text)
            return true;
    }
    return false;
}

char same(char c)
{
    return c;
}

// The decimal number that follows, read as far as its digits go (at most nine); 0 without digits.
int readNumber(BlockReader& reader)
{
    char c = ' ';
    while (c == ' ' && reader.next(c)) {
    }
    int value = 0;
    for (int digits = 0; digits < kMaxDigits && c >= '0' && c <= '9'; ++digits) {
        value = value * 10 + (c - '0');
        if (digits + 1 < kMaxDigits && !reader.next(c))
            break;
    }
    return value;
}

} // namespace

bool GetLDFCResolution(const QString& path, int& resolution)
{
    resolution = -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const qint64 size = file.size();
    if (size <= kMinimumFontFile) {
        ShowFileError(ids::kFileErrorFormat, ids::kFileLengthError, ids::kHintNotInserted, path);
        return false;
    }
    // Read in blocks: a font of any size is searched in bounded memory. "!R!" exactly, then
    // "LDFC" in any letter case after it.
    BlockReader reader(file, size);
    const bool started = skipPast(reader, "!R!", same);
    const bool found = started && skipPast(reader, "LDFC", upper);
    if (reader.failed())
        return true;
    if (!found) {
        ShowFileError(ids::kFileFailureFormat, started ? ids::kLdfcMissing : ids::kStartSequenceMissing,
                      ids::kHintNotInserted, path);
        return false;
    }
    int commas = 0;
    char c = 0;
    while (reader.next(c) && c != ';') {
        if (c == ',' && ++commas == kResolutionComma) {
            const int value = readNumber(reader);
            if (!reader.failed())
                resolution = value;
            return true;
        }
    }
    return true;
}

void FixFontHeaderResolution(const QString& path, int index)
{
    int resolution = -1;
    if (!GetLDFCResolution(path, resolution) || resolution != kHighResolution)
        return;
    QFile header(qrl::formatText(QStringLiteral("BBM%05d.HDR"), {index}));
    constexpr auto patchSize = static_cast<qint64>(sizeof kResolution600);
    const bool patched = header.open(QIODevice::ReadWrite) &&
                         header.size() >= kResolutionOffset + patchSize && header.seek(kResolutionOffset) &&
                         header.write(kResolution600, patchSize) == patchSize && header.flush();
    if (!patched)
        qrl::ui().message(qrl::text(ids::kResolution600Failed), qrl::Buttons::Ok, qrl::Icon::Warning);
}

} // namespace qrl::build
