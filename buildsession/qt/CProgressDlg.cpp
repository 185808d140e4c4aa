/*
 * Builds the progress window: a "Status:" row above a bar whose range ends at
 * BuildProgress::kRangeEnd. The position lives in m_progress, and refresh copies it to the bar and
 * paints when the window is visible. Every setter ends in refresh except SetStep, which changes
 * only m_progress, so the bar shows it at the next refresh. ShowResult hides the window before the
 * result box appears.
 */
#include "CProgressDlg.h"

#include "BuildMonitor.h"

#include "StringTable.h"
#include "UserInterface.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

constexpr const char* kTitle = "Build Progress";
constexpr const char* kStatusLabel = "Status:";
constexpr int kMinimumWidth = 340;

} // namespace

CProgressDlg::CProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_status(new QLabel(this)),
      m_bar(new QProgressBar(this))
{
    setWindowTitle(QString::fromLatin1(kTitle));
    setModal(false);
    setMinimumWidth(kMinimumWidth);

    m_status->setObjectName(QStringLiteral("statusText"));
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_bar->setRange(0, BuildProgress::kRangeEnd);
    m_bar->setTextVisible(false);

    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(new QLabel(QString::fromLatin1(kStatusLabel), this));
    statusRow->addWidget(m_status, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(statusRow);
    layout->addWidget(m_bar);
    // The bar gets its starting value here. The window is still hidden, so nothing is painted yet.
    refresh();
}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::showNow()
{
    show();
    // refresh paints only a visible window, so it must follow show for the window to appear before
    // the build continues.
    refresh();
}

void CProgressDlg::SetStatusText(const QString& text)
{
    m_status->setText(text);
    refresh();
}

void CProgressDlg::SetStep(int step)
{
    m_progress.setStep(step);
}

void CProgressDlg::StepIt()
{
    m_progress.stepIt();
    refresh();
}

void CProgressDlg::ResetPosition()
{
    m_progress.resetPosition();
    refresh();
}

void CProgressDlg::FillBar()
{
    m_progress.fillBar();
    refresh();
}

void CProgressDlg::ShowResult(qrl::build::BuildTarget target, int toFile, const QString& waitingText)
{
    // The window is hidden first, so it does not stay on screen behind the result box.
    hide();
    qrl::build::showBuildResult(target, toFile, waitingText);
}

QString CProgressDlg::statusText() const
{
    return m_status->text();
}

void CProgressDlg::refresh()
{
    // The value is set even while the window is hidden, so the bar is current when showNow shows
    // it.
    m_bar->setValue(m_progress.position());
    if (!isVisible())
        return;
    // Paint now: the build gives the event loop no chance until it ends. User input stays
    // queued, so nothing can be clicked while the build runs.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
