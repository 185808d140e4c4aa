/*
 * Frames one project window as a sub-window whose client widget holds a view above a tab strip of
 * one tab per resource kind, and lays both out again whenever the client is resized. Tab changes
 * are forwarded as tabSelected, and the build, settings and print commands run as dialogs modal
 * over the frame. Closing goes through three checks. A modal dialog of this frame keeps it open.
 * An approval stored by approveClose lets exactly one close skip the close guard. Otherwise the
 * guard is asked.
 */
#include "CChildFrame.h"

#include "AppTextIds.h"
#include "BuildDocument.h"
#include "CBuildDlg.h"
#include "CPrintRes.h"
#include "CProjSettDlg.h"
#include "CQRLTabCtrl.h"
#include "CQuorlyn32Doc.h"
#include "CommandIds.h"
#include "ProjectFigures.h"
#include "ProjectSettingsForm.h"
#include "StringTable.h"
#include "ToolbarIcons.h"
#include "UserInterface.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>

#include <new>
#include <utility>

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent)
{
    setObjectName(QStringLiteral("childFrame"));
    // An accepted close deletes the frame, which is why closeEvent refuses to close while a dialog
    // of this frame is still running.
    setAttribute(Qt::WA_DeleteOnClose);
    // A project window carries the page of a new project, not the toolkit's emblem.
    setWindowIcon(qrl::icons::toolbarIcon(qrl::cmd::kFileNew));
    m_client = new QWidget;
    m_client->setObjectName(QStringLiteral("childClient"));
    // The filter lets eventFilter rerun layoutClient on every later resize of the client.
    m_client->installEventFilter(this);
    setWidget(m_client);
    createTabStrip();
    // Room for the four tabs and a few rows until the user sizes the window.
    resize(kDefaultWidth, kDefaultHeight);
    layoutClient();
}

void CChildFrame::createTabStrip()
{
    // With nothrow, a failed allocation leaves m_tabs null. The frame then works without a strip,
    // and layoutClient and tabStrip() cope with that.
    m_tabs = new (std::nothrow) CQRLTabCtrl(m_client);
    if (!m_tabs) {
        qrl::ui().message(qrl::text(qrl::ids::kCannotCreateTabs), qrl::Buttons::Ok, qrl::Icon::Error);
        return;
    }
    for (int kind = 0; kind < CQRLTabCtrl::kTabCount; ++kind) {
        // A tab's index is used as its kind number, so each kind must land at its own index; a
        // mismatch is reported but the loop carries on.
        if (m_tabs->insertTab(kind, QString()) != kind)
            qrl::ui().message(qrl::text(qrl::ids::kInsertFailed), qrl::Buttons::Ok, qrl::Icon::Error);
    }
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // The strip reports -1 when no tab is current, and that is not forwarded.
        if (index >= 0)
            emit tabSelected(index);
    });
}

void CChildFrame::setView(QWidget* view)
{
    // Without this check, setting the current view again would delete it.
    if (m_view == view)
        return;
    delete m_view;
    m_view = view;
    if (m_view) {
        m_view->setParent(m_client);
        m_view->show();
    }
    layoutClient();
}

bool CChildFrame::canBuild() const
{
    return m_project && m_project->itemCount() > 0;
}

void CChildFrame::runBuild()
{
    if (!m_buildDocument || !canBuild())
        return;
    CBuildDlg dialog(*m_buildDocument, this);
    // The settings dialog opened from the build dialog is parented to that dialog, so
    // runsModalDialog still finds it through the parent chain.
    dialog.setConfigure([&dialog](MediaOffer mode) { return CProjSettDlg::run(&dialog, mode); });
    dialog.exec();
}

void CChildFrame::runProjectSettings()
{
    CProjSettDlg::run(this, MediaOffer::All);
}

CChildFrame::~CChildFrame() = default;

void CChildFrame::setBuildDocument(std::unique_ptr<qrl::build::BuildDocument> document)
{
    m_buildDocument = std::move(document);
}

void CChildFrame::runPrintList()
{
    if (CQuorlyn32Doc* doc = CQuorlyn32Doc::GetActive())
        CPrintRes::run(this, *doc);
}

bool CChildFrame::approveClose()
{
    // With no guard, the close is approved. Storing the result lets the next closeEvent skip
    // asking.
    m_closeApproved = !m_closeGuard || m_closeGuard();
    return m_closeApproved;
}

bool CChildFrame::runsModalDialog() const
{
    // A modal dialog counts when this frame appears anywhere up its parent chain, so a dialog
    // opened by one of our dialogs counts too.
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->isModal())
            continue;
        for (const QObject* o = window->parent(); o; o = o->parent())
            if (o == this)
                return true;
    }
    return false;
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    // A dialog of this window runs its own event loop further up the stack: the window closed now
    // would be deleted under it.
    if (runsModalDialog()) {
        // The approval is dropped here so that a later close asks the guard again.
        m_closeApproved = false;
        event->ignore();
        return;
    }
    // The approval is consumed, so it covers only this one close.
    const bool approved = std::exchange(m_closeApproved, false);
    if (!approved && m_closeGuard && !m_closeGuard()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_client && event->type() == QEvent::Resize)
        layoutClient();
    return QMdiSubWindow::eventFilter(watched, event);
}

void CChildFrame::layoutClient()
{
    const QRect area = m_client->rect();
    // For example, a client 400 high gives a view 374 high with the strip at y 374 and 26 high. A
    // client 20 high gives a view of 0 and a strip 20 high.
    const int viewHeight = std::max(0, area.height() - kTabStripHeight);
    if (m_tabs)
        m_tabs->setGeometry(area.left(), area.top() + viewHeight, area.width(), area.height() - viewHeight);
    if (m_view)
        m_view->setGeometry(area.left(), area.top(), area.width(), viewHeight);
}
