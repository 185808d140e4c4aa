/*
 * Adapts BuildMonitor to the progress window. Each call updates the base monitor's state first and
 * then forwards to the window when one exists. open creates and shows the window and close
 * destroys it, so calls before open or after close change only the base state.
 */
#include "ProgressDlgMonitor.h"

#include "CProgressDlg.h"

namespace qrl::build {

ProgressDlgMonitor::ProgressDlgMonitor(QWidget* parent) : m_parent(parent)
{
}

ProgressDlgMonitor::~ProgressDlgMonitor() = default;

void ProgressDlgMonitor::open()
{
    BuildMonitor::open();
    // Each open builds a new window. Assigning it destroys any window left from an earlier open.
    m_window = std::make_unique<CProgressDlg>(m_parent);
    m_window->showNow();
}

void ProgressDlgMonitor::close()
{
    BuildMonitor::close();
    m_window.reset();
}

void ProgressDlgMonitor::setStatusText(const QString& text)
{
    BuildMonitor::setStatusText(text);
    if (m_window)
        m_window->SetStatusText(text);
}

void ProgressDlgMonitor::setStep(int step)
{
    BuildMonitor::setStep(step);
    if (m_window)
        m_window->SetStep(step);
}

void ProgressDlgMonitor::stepIt()
{
    BuildMonitor::stepIt();
    if (m_window)
        m_window->StepIt();
}

void ProgressDlgMonitor::resetPosition()
{
    BuildMonitor::resetPosition();
    if (m_window)
        m_window->ResetPosition();
}

void ProgressDlgMonitor::fillBar()
{
    BuildMonitor::fillBar();
    if (m_window)
        m_window->FillBar();
}

void ProgressDlgMonitor::showResult(BuildTarget target, int toFile)
{
    // With no window, the base monitor reports the result instead.
    if (!m_window) {
        BuildMonitor::showResult(target, toFile);
        return;
    }
    // waitingText is read before close. close then destroys the window after ShowResult, as its
    // ownership requires.
    m_window->ShowResult(target, toFile, waitingText());
    close();
}

} // namespace qrl::build
