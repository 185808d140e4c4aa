/*
 * Sends a file to a named printer through a spooler job, and lists printers and looks them up.
 * SendFile clears the last status, then sendWhole opens the file, checks the printer, opens a job,
 * writes the file in blocks and follows the finished job. m_lastError holds the latest spooler
 * status; m_outcome holds the job's fate, and SendFile's answer rests on that fate.
 */
#include "CZenPrinter.h"

#include "JobOutcomeText.h"
#include "ProjectTextIds.h"
#include "RasterTextIds.h"
#include "StringTable.h"
#include "TextFormat.h"
#include "UserInterface.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Shows a warning naming the path, with a fixed reason and hint, for a file that cannot be opened
// or read.
void showFileError(const QString& path)
{
    qrl::ui().message(qrl::formatText(qrl::text(qrl::ids::kFileErrorFormat),
                                      {path, qrl::text(qrl::ids::kCouldNotAccessFile),
                                       qrl::text(qrl::ids::kHintCheckFile)}),
                      qrl::Buttons::Ok, qrl::Icon::Warning);
}

} // namespace

CZenPrinter::CZenPrinter(qrl::Spooler* spooler) : m_spooler(spooler)
{
}

qrl::Spooler& CZenPrinter::spooler() const
{
    return m_spooler ? *m_spooler : qrl::spooler();
}

bool CZenPrinter::SendFile(const QString& path, const QString& printerName)
{
    m_lastError = {};
    // The outcome starts as Failed, so every early return below reads as failure; a missing file
    // or an empty printer name returns false with no box shown.
    m_outcome = {qrl::JobOutcome::Fate::Failed, {}};
    if (!FileExists(path) || printerName.isEmpty())
        return false;
    // On failure the outcome takes the text of the last spooler status.
    if (!sendWhole(path, printerName))
        m_outcome.text = m_lastError.text;
    return m_outcome.fate != qrl::JobOutcome::Fate::Failed;
}

bool CZenPrinter::sendWhole(const QString& path, const QString& printerName)
{
    // The file is opened before the printer so that an unreadable file never starts a job.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        showFileError(path);
        return false;
    }
    // The size comes from the file system when the file is opened; a read that fails or ends
    // before it is an error, so a file cut short is never sent as if it were whole.
    const qint64 size = file.size();
    if (!OpenPrinterByName(printerName))
        return false;
    if (m_documentName.isEmpty())
        m_documentName = QString::fromLatin1(kDefaultDocumentName);

    std::unique_ptr<qrl::SpoolJob> job =
        spooler().openJob(printerName.toStdString(), m_documentName.toStdString(), m_lastError);
    if (!job)
        return false;

    // The buffer is one block, or the file's size when that is smaller: a 300-byte file gets 300
    // bytes when the block is larger; an empty file gets 1 byte, and the loop then never runs.
    std::vector<char> buffer(static_cast<std::size_t>(
        std::min<qint64>(static_cast<qint64>(qrl::kSendBlockSize), std::max<qint64>(size, 1))));
    char* block = buffer.data();
    const auto blockSize = static_cast<qint64>(buffer.size());
    for (qint64 sent = 0; sent < size;) {
        // Each read asks only for what remains of the size taken at open, so bytes added to the
        // file since then are not sent.
        const qint64 n = file.read(block, std::min(blockSize, size - sent));
        if (n <= 0) {
            job->abort();
            showFileError(path);
            return false;
        }
        m_lastError = job->write(block, static_cast<std::size_t>(n));
        if (!m_lastError.ok()) {
            job->abort();
            return false;
        }
        sent += n;
    }
    // A job that fails to finish is not followed, so m_outcome stays Failed and SendFile copies
    // this status's text.
    m_lastError = job->finish();
    if (!m_lastError.ok())
        return false;
    m_outcome = qrl::printing::followJob(*job);
    // A job that waits in its queue is no failure: it is there and prints when the queue runs.
    if (m_outcome.fate == qrl::JobOutcome::Fate::Failed)
        m_lastError = qrl::outcomeStatus(m_outcome);
    // True only says the job was handed over; SendFile judges success by m_outcome's fate.
    return true;
}

std::optional<qrl::PrinterInfo> CZenPrinter::OpenPrinterByName(const QString& printerName)
{
    if (printerName.isEmpty())
        return std::nullopt;
    qrl::PrinterInfo info;
    // A failed lookup is shown at once, with lastReason as its detail.
    m_lastError = spooler().printer(printerName.toStdString(), info);
    if (!m_lastError.ok()) {
        qrl::ui().messageWithDetail(QString::fromLatin1(kCannotOpenPrinter), lastReason(), qrl::Buttons::Ok,
                                    qrl::Icon::Warning);
        return std::nullopt;
    }
    return info;
}

QString CZenPrinter::GetDefaultPrinterName()
{
    return QString::fromStdString(spooler().defaultPrinter());
}

std::optional<CZenPrinter::PrinterChoice> CZenPrinter::listPrinters()
{
    std::vector<std::string> names;
    m_lastError = spooler().printers(names);
    if (!m_lastError.ok())
        return std::nullopt;
    PrinterChoice choice;
    const QString defaultName = GetDefaultPrinterName();
    for (const std::string& name : names) {
        // Only the first name equal to the default printer's name becomes the default; an empty
        // default name matches none.
        if (choice.defaultIndex < 0 && !defaultName.isEmpty() && QString::fromStdString(name) == defaultName)
            choice.defaultIndex = static_cast<int>(choice.names.size());
        choice.names.append(QString::fromStdString(name));
    }
    return choice;
}

QString CZenPrinter::GetPrinterPortName(const QString& printerName)
{
    const std::optional<qrl::PrinterInfo> info = OpenPrinterByName(printerName);
    // An unknown printer gives an empty port, after OpenPrinterByName has already shown its
    // warning.
    return info ? QString::fromStdString(info->port) : QString();
}

bool CZenPrinter::FileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}
