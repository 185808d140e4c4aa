/*
 * Packs file paths into size-prefixed frames whose bodies never exceed kMaxBody, and reads them
 * back. encode starts a new frame whenever the next name would overflow the current one, and marks
 * only the final frame as last. bodySize checks the 4-byte head before any body is read.
 * decodeBody parses a body and rejects it unless every byte is used.
 */
#include "HandOverMessage.h"

#include "ByteOrder.h"

namespace qrl::handover {

namespace {

constexpr std::uint32_t kMarker = 0x51524C32;
// Marker, last-frame flag, count of names; then a size before each name.
constexpr std::size_t kBodyFixed = 4 + 1 + 4;
constexpr std::size_t kNameFixed = 4;

void putU32(QByteArray& out, std::uint32_t value)
{
    unsigned char bytes[4];
    qrl::bytes::putU32BE(bytes, value);
    out.append(reinterpret_cast<const char*>(bytes), 4);
}

void appendFrame(QByteArray& out, const QList<QByteArray>& names, bool last)
{
    // The head counts the body only: names of 10 and 20 bytes give 9 + 14 + 24 = 47, and the frame
    // is 51 bytes in all.
    std::size_t body = kBodyFixed;
    for (const QByteArray& name : names)
        body += kNameFixed + static_cast<std::size_t>(name.size());
    putU32(out, static_cast<std::uint32_t>(body));
    putU32(out, kMarker);
    out.append(last ? '\1' : '\0');
    putU32(out, static_cast<std::uint32_t>(names.size()));
    for (const QByteArray& name : names) {
        putU32(out, static_cast<std::uint32_t>(name.size()));
        out.append(name);
    }
}

} // namespace

QByteArray encode(const QStringList& files)
{
    QByteArray out;
    QList<QByteArray> frame;
    std::size_t body = kBodyFixed;
    for (const QString& file : files) {
        const QByteArray name = file.toUtf8();
        const std::size_t size = kNameFixed + static_cast<std::size_t>(name.size());
        // A name that would not fit even an empty frame is skipped, not split.
        if (kBodyFixed + size > kMaxBody)
            continue;
        // The full frame goes out unmarked, and the name starts a fresh one.
        if (body + size > kMaxBody) {
            appendFrame(out, frame, false);
            frame.clear();
            body = kBodyFixed;
        }
        frame.append(name);
        body += size;
    }
    // This call always runs, so an empty list still yields one last frame with a body of 9 and a
    // count of 0.
    appendFrame(out, frame, true);
    return out;
}

std::optional<std::uint32_t> bodySize(const char* head)
{
    const std::uint32_t size = qrl::bytes::getU32BE(reinterpret_cast<const unsigned char*>(head));
    // An announced size over the limit is refused before a buffer of that size is made.
    if (size > kMaxBody)
        return std::nullopt;
    return size;
}

std::optional<Frame> decodeBody(const char* data, std::size_t size)
{
    qrl::bytes::Reader in(reinterpret_cast<const unsigned char*>(data), size);
    if (in.readU32BE() != kMarker)
        return std::nullopt;
    const std::uint8_t last = in.readU8();
    const std::uint32_t count = in.readU32BE();
    // Each name takes at least its size field: a count the bytes cannot hold is refused before
    // the list is reserved.
    if (!in.ok() || last > 1 || count > in.remaining() / kNameFixed)
        return std::nullopt;
    Frame frame;
    frame.last = last == 1;
    // The check above bounds this: 20 bytes left allow at most 5 names.
    frame.files.reserve(static_cast<qsizetype>(count));
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = in.readU32BE();
        const unsigned char* bytes = in.readBytes(length);
        // A name the reader cannot supply, an empty one, or one not starting with '/' voids the
        // whole frame.
        if (!bytes || length == 0 || bytes[0] != '/')
            return std::nullopt;
        frame.files.append(
            QString::fromUtf8(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length)));
    }
    // Bytes beyond the last name void the frame, so the announced size must match exactly.
    if (in.remaining() != 0)
        return std::nullopt;
    return frame;
}

} // namespace qrl::handover
