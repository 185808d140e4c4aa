// BuildAllSlots and the removal of the build's resource files and slot images.
#include "vintrel.h"

#include "ContextAccess.h"
#include "ExportGuard.h"
#include "Progress.h"
#include "ResourceFiles.h"
#include "ScratchFile.h"
#include "SlotImageWriter.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

namespace vintrel {
namespace {

constexpr char kEpromSlotName[] = "EPROM";

// The whole field is zeroed first, so a name shorter than kSlotNameMax is followed by zeros; a
// longer one is cut to kSlotNameMax bytes.
void setName(SlotRecord& slot, const std::string& name)
{
    std::memset(slot.name, 0, sizeof slot.name);
    std::memcpy(slot.name, name.data(), std::min(name.size(), kSlotNameMax));
}

// The EPROM's single slot, and a slot without links, have no item to be named after.
bool nameSlot(const BuildContext& context, std::uint32_t slot, std::uint8_t medium)
{
    auto record = readSlot(context, slot);
    if (!record)
        return false;
    if (medium == VINTREL_EPROM || record->firstLink >= record->endLink) {
        record->kind = kEpromSlot;
        setName(*record, kEpromSlotName);
    } else {
        // The slot takes the name of the item its first link points to; an unreadable link or item
        // fails the naming of the whole build.
        const auto itemIndex = readLink(context, record->firstLink);
        const auto item = itemIndex ? readItem(context, *itemIndex) : std::nullopt;
        if (!item)
            return false;
        const ResourceType* type = resourceTypeOf(item->engineType);
        // An item whose engine type has no resource type keeps its own name but gets the EPROM
        // slot kind.
        record->kind = type ? type->slotKind : kEpromSlot;
        setName(*record, item->name);
    }
    return writeSlot(context, slot, *record);
}

// `removed`: files removed already, which are not asked for again.
void removeResources(const BuildContext& context, const std::unordered_set<std::string>& removed = {})
{
    // An item count above VINTREL_MAX_BLOCKS removes nothing at all.
    if (context.itemCount > VINTREL_MAX_BLOCKS)
        return;
    for (std::uint32_t i = 0; i < context.itemCount; ++i) {
        const auto item = readItem(context, i);
        const ResourceType* type = item ? resourceTypeOf(item->engineType) : nullptr;
        if (!type)
            continue;
        // removeFile counts a missing file as removed, and its result is ignored here, so this
        // removal never fails the caller.
        for (const SlotFile& file : type->slotFiles) {
            const std::string name = indexedName(file.stem, i);
            if (!removed.contains(name))
                removeFile(name);
        }
        // Conversion files are removed for every item, whether or not the writer removed anything.
        for (const FileStem& stem : type->conversionFiles)
            removeFile(indexedName(stem, i));
    }
}

bool buildAllSlots(const BuildContext& context, std::uint32_t medium)
{
    if (context.slotCount > VINTREL_MAX_BLOCKS)
        return false;
    const auto mediumCode = static_cast<std::uint8_t>(medium & 0xFF);
    // Every slot is named before any image is written, so a naming failure leaves no images; each
    // slot reports one progress step in each of the two loops.
    for (std::uint32_t slot = 0; slot < context.slotCount; ++slot) {
        reportProgress(&context, kSlotStep);
        if (!nameSlot(context, slot, mediumCode))
            return false;
    }
    SlotImageWriter writer(context, mediumCode);
    for (std::uint32_t slot = 0; slot < context.slotCount; ++slot) {
        reportProgress(&context, kSlotStep);
        if (!writer.write(slot)) {
            // On a failed image the resource files are still removed, except those the writer
            // already removed or renamed into images; images already written stay.
            removeResources(context, writer.removed());
            return false;
        }
    }
    removeResources(context, writer.removed());
    return true;
}

} // namespace
} // namespace vintrel

extern "C" {

// headerFlag is ignored; a null context fails without touching any file.
VINTREL_API int BuildAllSlots(BuildContext* context, uint32_t medium, uint32_t /*headerFlag*/)
{
    return vintrel::guardedExport([&] { return context && vintrel::buildAllSlots(*context, medium); });
}

VINTREL_API void RemoveResources(BuildContext* context)
{
    vintrel::guardedExport([&] {
        if (context)
            vintrel::removeResources(*context);
        return true;
    });
}

VINTREL_API int RemoveSlots(BuildContext* context)
{
    vintrel::guardedExport([&] {
        // The loop bound goes through boundedCount and the null check is repeated on each pass;
        // the export gives 1 whatever guardedExport returns.
        for (std::uint32_t i = 0; context && i < vintrel::boundedCount(context->slotCount); ++i)
            vintrel::removeFile(vintrel::indexedName(vintrel::kSlotImage, i));
        return true;
    });
    return 1;
}

} // extern "C"
