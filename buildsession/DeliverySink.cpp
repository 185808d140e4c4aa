/*
 * Implements the two delivery sinks. The spooler sink opens a RAW job on the named printer, passes
 * each write to it, finishes it, and then follows the job until its fate is known. The file sink
 * hands every step to a whole-file writer. Calls run open, then write as often as needed, then
 * finish, then follow. Abort may come at any point, and the destructor calls it. Spooler failures
 * pass through logFailure, which logs the printer and the reason and keeps the status in
 * m_failure, so showWriteFailure can later show that reason.
 */
#include "DeliverySink.h"

#include "AppContext.h"
#include "BuildMessages.h"
#include "BuildMonitor.h"
#include "BuildSessionTextIds.h"
#include "FileSave.h"
#include "JobOutcomeText.h"
#include "PrintingTextIds.h"
#include "StringTable.h"
#include "UserInterface.h"

namespace qrl::build {

SpoolDeliverySink::SpoolDeliverySink(qrl::Spooler& spooler, const QString& printer)
    : m_spooler(spooler), m_printer(printer)
{
}

SpoolDeliverySink::~SpoolDeliverySink()
{
    // A sink destroyed before follow withdraws its job here. After follow or a failed finish,
    // m_job is already empty and nothing happens.
    abort();
}

bool SpoolDeliverySink::open()
{
    qrl::SpoolStatus status;
    m_job = m_spooler.openJob(m_printer.toStdString(), kDocumentName, status);
    if (m_job)
        return true;
    // The status is stored before the message, so a later showWriteFailure would show this same
    // reason.
    logFailure(status);
    qrl::ui().messageWithDetail(qrl::text(ids::kFailedToOpenPrinter), QString::fromStdString(status.text),
                                qrl::Buttons::Ok, qrl::Icon::Warning);
    return false;
}

bool SpoolDeliverySink::write(const char* data, qint64 size)
{
    if (!m_job)
        return false;
    const qrl::SpoolStatus status = m_job->write(data, static_cast<std::size_t>(size));
    if (status.ok())
        return true;
    logFailure(status);
    return false;
}

bool SpoolDeliverySink::finish()
{
    if (!m_job)
        return false;
    // The finished job stays for follow(); aborting it then changes nothing.
    const qrl::SpoolStatus status = m_job->finish();
    if (status.ok())
        return true;
    // Once a finish fails, the job is dropped. A later follow then returns false, and a later
    // abort has nothing to withdraw.
    m_job.reset();
    logFailure(status);
    return false;
}

bool SpoolDeliverySink::follow(BuildMonitor& monitor)
{
    if (!m_job)
        return false;
    monitor.setStatusText(qrl::text(ids::kStatusWaitingForSpooler));
    const qrl::JobOutcome outcome = qrl::printing::followJob(*m_job);
    // The job is released as soon as its outcome is known, so the abort in the destructor leaves a
    // followed job alone.
    m_job.reset();
    if (outcome.fate == qrl::JobOutcome::Fate::Failed) {
        logFailure(qrl::outcomeStatus(outcome));
        showWriteFailure();
        return false;
    }
    // A job still waiting counts as delivered and only adds its queue text for the result box. Any
    // fate other than Failed returns true.
    if (outcome.fate == qrl::JobOutcome::Fate::Waiting)
        monitor.setWaitingText(qrl::printing::waitingText(outcome));
    return true;
}

void SpoolDeliverySink::abort()
{
    if (m_job)
        m_job->abort();
    m_job.reset();
}

void SpoolDeliverySink::showWriteFailure()
{
    qrl::ui().messageWithDetail(qrl::text(ids::kFailedToBuild), QString::fromStdString(m_failure.text),
                                qrl::Buttons::Ok, qrl::Icon::Warning);
}

void SpoolDeliverySink::logFailure(const qrl::SpoolStatus& status)
{
    m_failure = status;
    qrl::context().logText(
        1, QStringLiteral("Build: printer %1: %2\r\n").arg(m_printer, QString::fromStdString(status.text)));
}

FileDeliverySink::FileDeliverySink(const QString& path) : m_path(path)
{
}

bool FileDeliverySink::open()
{
    if (m_writer.open(qrl::nativePath(m_path)))
        return true;
    showWriteFailure();
    return false;
}

bool FileDeliverySink::write(const char* data, qint64 size)
{
    // A negative size is refused before the cast, where it would turn into a huge unsigned count.
    return size >= 0 && m_writer.write(data, static_cast<std::size_t>(size));
}

bool FileDeliverySink::finish()
{
    return m_writer.commit();
}

void FileDeliverySink::abort()
{
    m_writer.abandon();
}

void FileDeliverySink::showWriteFailure()
{
    ShowWriteFailure(m_writer.error(), m_path);
}

} // namespace qrl::build
