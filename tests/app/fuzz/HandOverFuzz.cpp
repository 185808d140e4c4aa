// Fuzz harness of the hand-over message as the running program reads it from a later start: the
// frames one after the other, each head checked before its body is read, each body decoded on
// the bytes it has. What decodes must come back the same through the writer. Built with clang's
// -fsanitize=fuzzer this file alone is a fuzzer (its malloc limit catches a large reservation);
// with the replay main() and AddressSpaceLimit.cpp it replays the corpus in a bounded address
// space.
#include "HandOverMessage.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    std::size_t at = 0;
    while (size - at >= qrl::handover::kHeadSize) {
        const auto body = qrl::handover::bodySize(bytes + at);
        if (!body)
            return 0;
        at += qrl::handover::kHeadSize;
        if (*body > size - at)
            return 0;
        const auto frame = qrl::handover::decodeBody(bytes + at, *body);
        if (!frame)
            return 0;
        at += *body;
        // The writer's frames of these names read back as the same names.
        const QByteArray again = qrl::handover::encode(frame->files);
        QStringList files;
        std::size_t pos = 0;
        while (pos < static_cast<std::size_t>(again.size())) {
            const auto size2 = qrl::handover::bodySize(again.constData() + pos);
            const auto decoded =
                size2 ? qrl::handover::decodeBody(again.constData() + pos + qrl::handover::kHeadSize, *size2)
                      : std::nullopt;
            if (!decoded)
                __builtin_trap();
            files += decoded->files;
            pos += qrl::handover::kHeadSize + *size2;
        }
        if (files != frame->files)
            __builtin_trap();
    }
    return 0;
}
