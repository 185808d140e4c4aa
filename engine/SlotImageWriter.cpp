#include "SlotImageWriter.h"

#include "BlockCopy.h"
#include "ByteOrder.h"
#include "ContextAccess.h"
#include "ExportGuard.h"
#include "InputFile.h"
#include "OutputFile.h"
#include "Progress.h"
#include "ResourceFiles.h"
#include "ScratchFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace vintrel {
namespace {

constexpr std::uint16_t kHeaderWord = 0x00C0;
constexpr std::uint16_t kEpromMediumWord = 0;
constexpr std::uint16_t kCardMediumWord = 2;
constexpr char kFormatText[] = "100A";
constexpr std::size_t kFormatTextSize = sizeof kFormatText - 1;
constexpr std::size_t kDateSize = 8;
constexpr std::size_t kNoticeFieldSize = 158;
constexpr char kNotice[] = "Quorlyn32 resource slot image";
static_assert(sizeof kNotice - 1 <= 66, "the notice holds at most 66 characters");
static_assert(kSlotFormatTextOffset + kFormatTextSize == kSlotDateOffset);
static_assert(kSlotNoticeOffset + kNoticeFieldSize == kSlotEntryCountOffset);

} // namespace

// Today's local date as eight digits, formatted from integers so that no locale can change it. Taken
// once for all the images a writer makes: the time zone is looked up on the disk for every date.
void SlotImageWriter::putDate(unsigned char* field)
{
    static_assert(sizeof "00000000" - 1 == kDateSize);
    if (m_date.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        char text[32] = "00000000";
        if (::localtime_r(&now, &local))
            std::snprintf(text, sizeof text, "%04d%02d%02d", (local.tm_year + 1900) % 10000, local.tm_mon + 1,
                          local.tm_mday);
        m_date.assign(text, kDateSize);
    }
    std::memcpy(field, m_date.data(), kDateSize);
}

bool SlotImageWriter::write(std::uint32_t slot)
{
    const auto record = readSlot(m_context, slot);
    if (!record || !collect(*record))
        return false;
    std::uint64_t total = kSlotHeaderSize + kSlotDirectoryEntrySize * m_resources.size();
    for (const Resource& r : m_resources)
        total += r.size;
    if (total > std::numeric_limits<std::uint32_t>::max())
        return false;

    const std::string imagePath = indexedName(kSlotImage, slot);
    const bool withHeader = !m_holdsFormOrData || m_medium == VINTREL_EPROM;
    if (m_resources.size() == 1)
        return takeOver(imagePath, withHeader, static_cast<std::uint32_t>(total));
    OutputFile image;
    if (!image.create(imagePath))
        return false;
    if (withHeader) {
        const std::vector<unsigned char> header = headerBytes(static_cast<std::uint32_t>(total));
        if (!image.write(header.data(), header.size()))
            return false;
    }
    if (!copyResources(&image) || !image.commit())
        return false;
    // Nothing reads a resource file once its slot image is complete. Removed at once, it leaves
    // the page cache before it could be written back to the disk, which would make its removal slow.
    for (const Resource& r : m_resources) {
        if (removeFile(r.path))
            m_removed.insert(r.path);
    }
    return true;
}

// The image of a slot of one resource file is that file taken over: renamed to the image, which
// replaces whatever stood at its name, its bytes moved up in place behind the header where there
// is one. No file is made or removed, and the bytes stay in the pages that hold them.
bool SlotImageWriter::takeOver(const std::string& imagePath, bool withHeader, std::uint32_t imageSize)
{
    const Resource& resource = m_resources.front();
    copyResources(nullptr);
    if (std::rename(resource.path.c_str(), imagePath.c_str()) != 0) {
        noteWriteFailure(errno);
        return false;
    }
    m_removed.insert(resource.path);
    if (!withHeader)
        return true;
    const std::vector<unsigned char> header = headerBytes(imageSize);
    const int fd = ::open(imagePath.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        noteWriteFailure(errno);
        return false;
    }
    const bool written =
        shiftUp(fd, resource.size, header.size()) && writeAt(fd, 0, header.data(), header.size());
    const bool closed = ::close(fd) == 0 || errno == EINTR;
    if (written && !closed)
        noteWriteFailure(errno);
    return written && closed;
}

// Measures the resource files of the slot's links, in link order and each item's file order.
bool SlotImageWriter::collect(const SlotRecord& slot)
{
    m_resources.clear();
    m_holdsFormOrData = false;
    if (slot.firstLink > slot.endLink || slot.endLink > m_context.linkCount)
        return false;
    for (std::uint32_t link = slot.firstLink; link < slot.endLink; ++link) {
        const auto itemIndex = readLink(m_context, link);
        const auto item = itemIndex ? readItem(m_context, *itemIndex) : std::nullopt;
        if (!item)
            return false;
        const ResourceType* type = resourceTypeOf(item->engineType);
        if (!type)
            continue;
        if (item->engineType == VINTREL_FORM || item->engineType == VINTREL_PROGRAM_DATA)
            m_holdsFormOrData = true;
        for (const SlotFile& file : type->slotFiles) {
            if (file.stepBeforeCollecting)
                reportProgress(&m_context, kSlotFileStep);
            Resource resource{indexedName(file.stem, *itemIndex), 0, file.directoryKind};
            if (!regularFileSize(resource.path, resource.size))
                return false;
            m_resources.push_back(std::move(resource));
        }
    }
    return true;
}

// Header and directory. An entry's offset counts from its own offset field to its data, which
// follows the directory in the same order as the entries.
std::vector<unsigned char> SlotImageWriter::headerBytes(std::uint32_t imageSize)
{
    using namespace qrl::bytes;
    const std::size_t entries = m_resources.size();
    std::vector<unsigned char> header(kSlotHeaderSize + kSlotDirectoryEntrySize * entries, 0);
    putU32BE(header.data() + kSlotMagicOffset, kSlotImageMagic);
    putU16BE(header.data() + kSlotHeaderWordOffset, kHeaderWord);
    putU16BE(header.data() + kSlotMediumWordOffset,
             m_medium == VINTREL_EPROM ? kEpromMediumWord : kCardMediumWord);
    putU32BE(header.data() + kSlotImageSizeOffset, imageSize);
    std::memcpy(header.data() + kSlotFormatTextOffset, kFormatText, kFormatTextSize);
    putDate(header.data() + kSlotDateOffset);
    putFixedText(header.data() + kSlotNoticeOffset, kNoticeFieldSize, kNotice);
    putU16BE(header.data() + kSlotEntryCountOffset, static_cast<std::uint16_t>(entries));

    unsigned char* entry = header.data() + kSlotHeaderSize;
    std::uint64_t dataBefore = 0;
    std::size_t remainingEntries = entries;
    for (std::uint16_t kind : kDirectoryOrder) {
        for (const Resource& r : m_resources) {
            if (r.directoryKind != kind)
                continue;
            --remainingEntries;
            putU16BE(entry, kSlotEntryWord);
            putU16BE(entry + kSlotEntryKindOffset, kind);
            // From this offset field: the rest of this entry, the entries after it, the data before.
            const std::uint64_t offset = kSlotDirectoryEntrySize * remainingEntries +
                                         (kSlotDirectoryEntrySize - kSlotEntryDataOffset) + dataBefore;
            putU32BE(entry + kSlotEntryDataOffset, static_cast<std::uint32_t>(offset));
            dataBefore += r.size;
            entry += kSlotDirectoryEntrySize;
        }
    }
    return header;
}

bool SlotImageWriter::copyResources(OutputFile* image) const
{
    for (std::uint16_t kind : kDirectoryOrder) {
        for (const Resource& r : m_resources) {
            if (kind == kFormDirectory || kind == kProgramDataDirectory)
                reportProgress(&m_context, kSlotCopyStep);
            else if (kind == kMacroDirectory && r.directoryKind == kMacroDirectory)
                reportProgress(&m_context, kSlotFileStep);
            if (r.directoryKind != kind || !image)
                continue;
            InputFile file;
            if (!file.open(r.path) || !copyBytes(file, *image, r.size))
                return false;
        }
    }
    return true;
}

} // namespace vintrel
