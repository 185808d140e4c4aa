/*
 * Carries the tools' bytes either into RAW spooler jobs for one printer or into one
 * WholeFileWriter at a path, and toFile() picks between them by whether the path is empty. A
 * caller runs begin, write and end once per job, then commit once at the close. For a spooler, end
 * finishes the job and follows its fate; for a file, commit writes everything at once. Any failure
 * goes through fail, which stores the status and calls abort. That sets m_broken, so every later
 * call returns false, and the destructor's abort discards whatever was never committed.
 */
#include "ToolJobOutput.h"

#include "JobOutcomeText.h"
#include "ToolFileWrite.h"

ToolJobOutput::ToolJobOutput(qrl::Spooler& spooler, const QString& printer)
    : m_spooler(&spooler), m_printer(printer.toStdString())
{
}

ToolJobOutput::ToolJobOutput(const QString& path) : m_path(path)
{
}

ToolJobOutput::~ToolJobOutput()
{
    abort();
}

// Stores `status` for lastError(), then breaks the output; it always returns false so callers can
// write `return ok || fail(status)`.
bool ToolJobOutput::fail(qrl::SpoolStatus status)
{
    m_lastError = std::move(status);
    abort();
    return false;
}

bool ToolJobOutput::fileFailure(qrl::SpoolError error)
{
    // With no writer yet the cause is Other; the stored text and the shown message both come from
    // writeFailureText for the same cause and path.
    const qrl::WriteError reason = m_file ? m_file->error() : qrl::WriteError::Other;
    fail(qrl::SpoolStatus::failure(error, qrl::writeFailureText(reason, m_path).toStdString()));
    qrl::toolfile::showWriteFailure(reason, m_path);
    return false;
}

bool ToolJobOutput::begin(const QString& document)
{
    if (m_broken || m_open)
        return false;
    if (toFile()) {
        // The writer is made only on the first begin, so each later job for a file appends to the
        // same writer and all jobs land in one file.
        if (!m_file) {
            m_file = std::make_unique<qrl::WholeFileWriter>();
            if (!m_file->open(qrl::nativePath(m_path)))
                return fileFailure(qrl::SpoolError::OpenFailed);
        }
    } else {
        qrl::SpoolStatus status;
        m_job = m_spooler->openJob(m_printer, document.toStdString(), status);
        if (!m_job)
            return fail(status);
    }
    m_open = true;
    return true;
}

bool ToolJobOutput::write(const QByteArray& bytes)
{
    return write(bytes.constData(), bytes.size());
}

bool ToolJobOutput::write(const char* data, qint64 size)
{
    if (m_broken || !m_open)
        return false;
    if (toFile())
        return m_file->write(data, static_cast<std::size_t>(size)) ||
               fileFailure(qrl::SpoolError::WriteFailed);
    qrl::SpoolStatus status = m_job->write(data, static_cast<std::size_t>(size));
    return status.ok() || fail(std::move(status));
}

bool ToolJobOutput::end()
{
    if (m_broken || !m_open)
        return false;
    m_open = false;
    // A file job has nothing to finish here: its bytes wait in the writer until commit().
    if (toFile())
        return true;
    qrl::SpoolStatus status = m_job->finish();
    if (status.ok()) {
        const qrl::JobOutcome outcome = qrl::printing::followJob(*m_job);
        // A job that waits is there and prints when its queue runs: the jobs after it go too.
        if (outcome.fate == qrl::JobOutcome::Fate::Waiting)
            m_waiting = outcome;
        else
            status = qrl::outcomeStatus(outcome);
    }
    m_job.reset();
    return status.ok() || fail(std::move(status));
}

void ToolJobOutput::abort()
{
    if (m_job)
        m_job->abort();
    m_job.reset();
    if (m_file)
        m_file->abandon();
    m_open = false;
    m_broken = true;
}

bool ToolJobOutput::commit()
{
    if (m_broken)
        return false;
    // An open job is ended first, so its fate is known before commit reports success.
    if (m_open && !end())
        return false;
    if (!toFile())
        return true;
    // Nothing sent leaves the path as it is: no file is made and an earlier one is not touched.
    if (!m_file)
        return true;
    if (!m_file->commit())
        return fileFailure(qrl::SpoolError::FinishFailed);
    // Dropping the writer after a successful commit keeps the destructor's abort from abandoning
    // the written file.
    m_file.reset();
    return true;
}
