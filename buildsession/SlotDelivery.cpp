/*
 * Sends the slot images of a build, in slot order, through one DeliverySink. The printer and file
 * entries each open their own sink and then share writeSlots. Each slot is written as its prefix,
 * then its image file streamed through m_block, then kSlotEnd. After the last slot, writeTrailer
 * adds the power-on form and the write-protection-on job, and then the sink is finished and
 * followed. Each image is deleted as soon as it is sent and counted in m_imagesRemoved, so
 * RemoveSlots runs only when some images are still on disk. The monitor steps twice per slot and
 * once more on overall success.
 */
#include "SlotDelivery.h"

#include "BuildMessages.h"
#include "BuildMonitor.h"
#include "BuildSessionTextIds.h"
#include "DeliverySink.h"
#include "ProjectTextIds.h"
#include "RasterTextIds.h"
#include "Spooler.h"
#include "StringTable.h"
#include "TextFormat.h"
#include "UserInterface.h"
#include "vintrel.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace qrl::build {

namespace {

constexpr int kProgramDataType = 2;

void showBuildFailure()
{
    qrl::ui().message(qrl::text(ids::kFailedToBuild), qrl::Buttons::Ok, qrl::Icon::Warning);
}

} // namespace

SlotDelivery::SlotDelivery(BuildContext& context, const DeliveryOptions& options, BuildMonitor& monitor)
    : m_context(context), m_options(options), m_monitor(monitor),
      m_family(commandFamily(options.target, options.compactFlash, options.tarnwick))
{
}

QString SlotDelivery::slotImageName(int index)
{
    return qrl::formatText(QStringLiteral("SLT%05d.SLT"), {index});
}

bool SlotDelivery::WriteSlotsToPrinter(qrl::Spooler& spooler, const QString& printerName)
{
    m_monitor.setStatusText(qrl::text(ids::kStatusWritingToPrinter));
    SpoolDeliverySink sink(spooler, printerName);
    // The sink has already shown its message. The images are removed here because writeSlots never
    // runs.
    if (!sink.open()) {
        RemoveSlots(&m_context);
        return false;
    }
    return writeSlots(sink);
}

bool SlotDelivery::WriteSlotsToFile(const QString& path)
{
    m_monitor.setStatusText(qrl::text(ids::kStatusWritingToPrinter));
    FileDeliverySink sink(path);
    // As for the printer: the file sink has reported the failure, and the images are still on
    // disk.
    if (!sink.open()) {
        RemoveSlots(&m_context);
        return false;
    }
    return writeSlots(sink);
}

bool SlotDelivery::writeSlots(DeliverySink& sink)
{
    // The count restarts on each call, because the removal check compares it with this call's slot
    // count.
    m_imagesRemoved = 0;
    bool ok = true;
    // Slots beyond VINTREL_MAX_BLOCKS are neither sent nor looked up in slotBlocks.
    const auto slotCount = static_cast<int>(std::min<std::uint32_t>(m_context.slotCount, VINTREL_MAX_BLOCKS));
    for (int i = 0; i < slotCount && ok; ++i)
        ok = writeSlot(sink, i);
    // Finish runs only after the trailer was written. This message covers only trailer and finish
    // failures, because a failed slot has already shown its own and skips both.
    if (ok && !(writeTrailer(sink) && sink.finish())) {
        sink.showWriteFailure();
        ok = false;
    }
    // follow runs only after a successful finish, and it shows its own message when it fails.
    ok = ok && sink.follow(m_monitor);
    // A job or file that failed anywhere is withdrawn whole: nothing of it may print or stay.
    if (!ok)
        sink.abort();
    // Each image sent is removed at once; only those left are asked for again.
    if (m_imagesRemoved < slotCount)
        RemoveSlots(&m_context);
    if (ok)
        m_monitor.stepIt();
    return ok;
}

// One slot: its prefix, its image and the closing command. Every failure is reported here.
bool SlotDelivery::writeSlot(DeliverySink& sink, int index)
{
    m_monitor.stepIt();
    const QString imageName = slotImageName(index);
    QrlHandle block = m_context.slotBlocks[index];
    // The record stays locked only while its kind and name are copied. strnlen bounds a name that
    // fills its field without a terminator.
    const auto* record = static_cast<const SlotRecord*>(QrlGlobalLock(block));
    if (!record) {
        showBuildFailure();
        return false;
    }
    const int kind = record->kind;
    const QByteArray name(record->name, static_cast<qsizetype>(strnlen(record->name, sizeof record->name)));
    QrlGlobalUnlock(block);
    // A missing image fails the build before any byte of this slot is written.
    if (!QFileInfo(imageName).isFile()) {
        showBuildFailure();
        return false;
    }

    QByteArray prefix;
    const bool disk = m_options.target == BuildTarget::Disk;
    // The write-protection-off job goes only before slot 0. It is added when the setting is 1,
    // protection is to be ignored, and the target is a disk or compact flash. The format flag also
    // applies only to slot 0.
    if (index == 0 && m_options.writeProtection == 1 && m_options.ignoreProtection &&
        (disk || m_options.compactFlash))
        prefix = MakeWriteProtectJob(true, disk);
    // WriteSlotPrefix shows its own message, so nothing more is reported here.
    if (!WriteSlotPrefix(kind, name, index, index == 0 && m_options.format, prefix))
        return false;
    if (!sink.write(prefix)) {
        sink.showWriteFailure();
        return false;
    }
    m_monitor.stepIt();
    if (!sendFile(sink, imageName))
        return false;
    // Sent, the image is needed no more; removed at once it never reaches the disk.
    if (QFile::remove(imageName))
        ++m_imagesRemoved;
    if (!sink.write(kSlotEnd, sizeof kSlotEnd - 1)) {
        sink.showWriteFailure();
        return false;
    }
    return true;
}

// The image in blocks; its size comes from the file system, and a read that ends before it is
// a failure, so a slot is never sent cut short.
bool SlotDelivery::sendFile(DeliverySink& sink, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        showBuildFailure();
        return false;
    }
    const qint64 size = file.size();
    // The buffer is allocated on first use and reused for every image of this delivery.
    if (m_block.empty())
        m_block.resize(qrl::kSendBlockSize);
    const auto blockSize = static_cast<qint64>(m_block.size());
    char* block = m_block.data();
    for (qint64 sent = 0; sent < size;) {
        // Each read asks only for the bytes still due. For example, an image of 2.5 blocks is read
        // as one block, one block, then half a block. A result of 0 or less, whether an error or
        // an early end, fails the slot.
        const qint64 n = file.read(block, std::min(blockSize, size - sent));
        if (n <= 0) {
            showBuildFailure();
            return false;
        }
        if (!sink.write(block, n)) {
            sink.showWriteFailure();
            return false;
        }
        sent += n;
    }
    return true;
}

// After the last slot: the power-on form and the job that switches write protection on.
bool SlotDelivery::writeTrailer(DeliverySink& sink)
{
    // Any failed write here returns false, and writeSlots then shows the sink's message.
    if (!m_options.powerOnForm.isEmpty() && !sink.write(MakePowerOnFormCommand(m_options.powerOnForm)))
        return false;
    const bool disk = m_options.target == BuildTarget::Disk;
    // The protection-on job follows everything else when protection is set, protectAfter is on,
    // and the target is a disk or compact flash.
    if (m_options.writeProtection != 0 && m_options.protectAfter && (disk || m_options.compactFlash))
        return sink.write(MakeWriteProtectJob(false, disk));
    return true;
}

bool SlotDelivery::WriteSlotPrefix(int kind, const QByteArray& slotName, int index, bool withFormat,
                                   QByteArray& out)
{
    // A program-data image that cannot be opened gives type 0 after its message. The progress
    // window is closed as well.
    if (kind == kSlotProgramData && ProgramDataSlotType(slotImageName(index)) == 0) {
        qrl::ui().message(qrl::text(ids::kProgramDataStructure), qrl::Buttons::Ok, qrl::Icon::Warning);
        m_monitor.close();
        return false;
    }
    if (checkSlotName(kind, slotName, m_family) != NameCheck::Ok) {
        showNameRefused(slotName);
        return false;
    }
    // The trim happens before the prefix is built. A failure names the image by its absolute path.
    if (kind == kSlotMacros && isTarnwickFamily(m_family) && !TrimSlotFile(index)) {
        ShowFileError(ids::kFileErrorFormat, ids::kCouldNotAccessFile, ids::kHintCheckFile,
                      QFileInfo(slotImageName(index)).absoluteFilePath());
        return false;
    }
    // Appending keeps any write-protection-off job already in `out` ahead of the prefix.
    out += slotPrefix(kind, slotName, m_family, withFormat);
    return true;
}

int SlotDelivery::ProgramDataSlotType(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        qrl::ui().message(qrl::text(ids::kErrorOpeningFile), qrl::Buttons::Ok, qrl::Icon::Warning);
        return 0;
    }
    // The type depends only on whether the file opens; none of its content is read.
    return kProgramDataType;
}

} // namespace qrl::build
