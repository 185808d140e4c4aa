/*
 * Shows a project's items of one resource kind in a single model that a list view and a details
 * tree both display. The two views sit on a stacked layout and share the list's selection model.
 * The name cell of each row carries the item's serial, so selection and commands map rows to items
 * by serial. RefreshList refills the model and sets the frame's tab without echoing a tab choice
 * back, while the user's tab clicks arrive through tabSelected and call RefreshList. NameDelegate
 * hands label edits to renameFromEditor and editingEnded. The titles of all project windows in the
 * area are given together, so windows on one file get numbers.
 */
#include "CQuorlyn32View.h"

#include "AppTextIds.h"
#include "CChildFrame.h"
#include "CQRLTabCtrl.h"
#include "CQuorlyn32Doc.h"
#include "DocumentRoads.h"
#include "ImageLists.h"
#include "ItemRename.h"
#include "StringTable.h"
#include "ViewRows.h"

#include <QApplication>
#include <QHeaderView>
#include <QListView>
#include <QMdiArea>
#include <QMetaProperty>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Spacing of the large icons: room for a 32 pixel image and two lines of its name.
constexpr QSize kLargeIconGrid(96, 72);

// The lists in use, or lists of this view's own before the program's shell made them.
const ImageLists& lists()
{
    // Before the shell has made the shared lists, a private set is built once, on first use, and
    // kept for the life of the program.
    if (const ImageLists* shared = imageLists())
        return *shared;
    static const ImageLists own;
    return own;
}

} // namespace

// Label editing of the name column: the view stores the new name in the project and the row
// shows the name as stored.
class NameDelegate : public QStyledItemDelegate {
public:
    explicit NameDelegate(CQuorlyn32View* view) : QStyledItemDelegate(view), m_view(view)
    {
        // closeEditor comes after a committed edit and after a cancelled one alike, so
        // editingEnded runs in both cases.
        connect(this, &QAbstractItemDelegate::closeEditor, view, [view] { view->editingEnded(); });
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // Kept in a QPointer, so it reads null once the editor is gone, for example together with
        // its row.
        m_view->m_nameEditor = editor;
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        // The typed text is read through the editor's user property, whatever the editor type. The
        // model is not written here; renameFromEditor writes the name as stored.
        const QByteArray property = editor->metaObject()->userProperty().name();
        m_view->renameFromEditor(index, editor->property(property.constData()).toString());
    }

private:
    CQuorlyn32View* m_view;
};

CQuorlyn32View::CQuorlyn32View(CQuorlyn32Doc* doc, CChildFrame* frame)
    : QWidget(frame), m_doc(doc), m_frame(frame),
      m_dropSource(QApplication::startDragDistance(), QApplication::startDragTime())
{
    setObjectName(QStringLiteral("projectView"));
    setAcceptDrops(true);
    m_clock.start();
    m_dragRest = new QTimer(this);
    // Each start fires at most once, after kDragRestMs.
    m_dragRest->setSingleShot(true);
    m_dragRest->setInterval(kDragRestMs);
    connect(m_dragRest, &QTimer::timeout, this, &CQuorlyn32View::bringFrameForward);
    createViews();
    // applyViewMode is called directly because SetViewMode returns early when the stored mode
    // equals the default in m_mode, which would leave the list unconfigured.
    applyViewMode(qrl::viewcommands::storedViewMode());
    connect(m_doc, &CQuorlyn32Doc::modifiedChanged, this, [this] {
        updateTitle();
        emit commandStatesChanged();
    });
    if (m_frame) {
        connect(m_frame, &CChildFrame::tabSelected, this, [this](int index) {
            // An index with no kind gives nullopt and is ignored.
            if (const std::optional<ResourceKind> kind = kindOfNumber(index))
                RefreshList(*kind);
        });
        m_frame->setCloseGuard([this] { return qrl::docroads::mayClose(*m_doc); });
        // A window that stood beside this one on its file may carry its title alone again.
        connect(m_frame, &CChildFrame::closed, this, [this] {
            // closed is emitted while the frame is still in the area, so it is passed as the
            // window to skip.
            if (QMdiArea* area = m_frame->mdiArea())
                retitleProjectWindows(*area, m_frame);
        });
    }
    updateTitle();
}

CQuorlyn32View::~CQuorlyn32View()
{
    // The lists and the model go after this; what they report on their way out changes no
    // command of a main frame that may itself be going.
    disconnect(this, &CQuorlyn32View::commandStatesChanged, nullptr, nullptr);
    // That selection model belongs to the list, and its selectionChanged is connected to
    // commandStatesChanged, so it is cut here as well.
    m_list->selectionModel()->disconnect(this);
}

void CQuorlyn32View::createViews()
{
    m_model = new QStandardItemModel(0, qrl::viewrows::kColumnCount, this);
    for (int c = 0; c < qrl::viewrows::kColumnCount; ++c) {
        const qrl::viewrows::ColumnSpec& column = qrl::viewrows::kColumns[static_cast<std::size_t>(c)];
        auto* header = new QStandardItem(qrl::text(column.titleId));
        // Each header's alignment follows the rightAligned flag from the column table.
        header->setTextAlignment((column.rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        m_model->setHorizontalHeaderItem(c, header);
    }

    m_list = new QListView;
    m_list->setObjectName(QStringLiteral("itemList"));
    m_list->setModel(m_model);
    m_list->setMovement(QListView::Static);
    m_list->setResizeMode(QListView::Adjust);

    m_tree = new QTreeView;
    m_tree->setObjectName(QStringLiteral("itemDetails"));
    for (QWidget* view : {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_tree)})
        view->setAccessibleName(qrl::text(qrl::ids::kItemListName));
    m_tree->setModel(m_model);
    // Sharing the list's selection model keeps a selection across mode changes and lets the
    // selection code read m_list's model whatever mode is shown.
    m_tree->setSelectionModel(m_list->selectionModel());
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setIconSize(QSize(ImageLists::kSmallSize, ImageLists::kSmallSize));
    QHeaderView* header = m_tree->header();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    // With the last section not stretched, every column keeps the width set from the table.
    header->setStretchLastSection(false);
    for (int c = 0; c < qrl::viewrows::kColumnCount; ++c)
        header->resizeSection(c, qrl::viewrows::kColumns[static_cast<std::size_t>(c)].width);

    for (QAbstractItemView* view :
         {static_cast<QAbstractItemView*>(m_list), static_cast<QAbstractItemView*>(m_tree)}) {
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Editing starts only from the platform's edit key, never from clicks.
        view->setEditTriggers(QAbstractItemView::EditKeyPressed);
        view->setItemDelegate(new NameDelegate(this));
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        // Keys arrive at the view and mouse presses at its viewport, so eventFilter watches both.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, view](const QPoint& position) { showContextMenu(view, position); });
    }
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CQuorlyn32View::commandStatesChanged);

    // The layout reparents both views to this widget and shows one at a time.
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_list);
    m_stack->addWidget(m_tree);
}

void CQuorlyn32View::OnInitialUpdate()
{
    RefreshList(qrl::viewrows::initialKind(*m_doc));
}

bool CQuorlyn32View::RefreshList(ResourceKind kind)
{
    // A call while a fill is running, or with a kind that has no tab number, returns false and
    // changes nothing.
    if (m_refreshing || !kindOfNumber(kindNumber(kind)))
        return false;
    m_refreshing = true;
    m_kind = kind;
    // Clearing the rows also removes any open name editor together with its row.
    m_model->removeRows(0, m_model->rowCount());
    for (const qrl::viewrows::Row& row : qrl::viewrows::rowsOfKind(*m_doc, kind))
        appendRow(row);
    selectTab(kind);
    // The typeface column is hidden unless showsTypefaceColumn accepts the kind; this only affects
    // the details view.
    m_tree->setColumnHidden(qrl::viewrows::kTypefaceColumn, !qrl::viewrows::showsTypefaceColumn(kind));
    m_refreshing = false;
    emit commandStatesChanged();
    return m_model->rowCount() > 0;
}

void CQuorlyn32View::appendRow(const qrl::viewrows::Row& row)
{
    QList<QStandardItem*> cells;
    for (int c = 0; c < qrl::viewrows::kColumnCount; ++c) {
        auto* cell = new QStandardItem(row.texts[static_cast<std::size_t>(c)]);
        // Cells are selectable but not editable; only the name cell below may become editable.
        cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        if (qrl::viewrows::kColumns[static_cast<std::size_t>(c)].rightAligned)
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cells.append(cell);
    }
    QStandardItem* name = cells.first();
    name->setIcon(lists().icon(row.image));
    // The serial is stored on the name cell only, and serialOfRow reads it from there.
    name->setData(row.serial, kSerialRole);
    if (qrl::itemrename::canEditName(m_doc->GetItemSubtype(row.serial)))
        name->setFlags(name->flags() | Qt::ItemIsEditable);
    m_model->appendRow(cells);
}

void CQuorlyn32View::selectTab(ResourceKind kind)
{
    CQRLTabCtrl* tabs = m_frame ? m_frame->tabStrip() : nullptr;
    if (!tabs)
        return;
    // The strip reports a change of tab as the user's choice; this one is the list's own.
    const QSignalBlocker blocker(tabs);
    // Setting a tab, for example tab 2 for the kind numbered 2, would otherwise emit tabSelected.
    // m_refreshing already turns away the nested RefreshList, but the blocker keeps the signal
    // from reaching any listener at all.
    tabs->setCurrentIndex(kindNumber(kind));
    tabs->update();
}

void CQuorlyn32View::SetViewMode(int mode)
{
    // A repeated or out-of-range mode is ignored and nothing is stored.
    if (mode == m_mode || mode < 0 || mode >= qrl::viewcommands::kViewModeCount)
        return;
    applyViewMode(mode);
    qrl::viewcommands::storeViewMode(mode);
    emit commandStatesChanged();
}

void CQuorlyn32View::applyViewMode(int mode)
{
    m_mode = mode;
    if (mode == qrl::viewcommands::kDetails) {
        // Details only switches to the tree; the list keeps its last settings.
        m_stack->setCurrentWidget(m_tree);
        setFocusProxy(m_tree);
        return;
    }
    const bool large = mode == qrl::viewcommands::kLargeIcons;
    m_list->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    // In Qt, switching the list to IconMode resets movement to Free, so Static is set again
    // afterwards.
    m_list->setMovement(QListView::Static);
    // List mode fills columns top to bottom; both icon modes fill rows left to right, and wrapping
    // is on in every case.
    m_list->setFlow(mode == qrl::viewcommands::kList ? QListView::TopToBottom : QListView::LeftToRight);
    m_list->setWrapping(true);
    m_list->setWordWrap(large);
    // An empty size removes the grid, so only large icons use the fixed spacing.
    m_list->setGridSize(large ? kLargeIconGrid : QSize());
    const int iconSize = large ? ImageLists::kLargeSize : ImageLists::kSmallSize;
    m_list->setIconSize(QSize(iconSize, iconSize));
    m_stack->setCurrentWidget(m_list);
    setFocusProxy(m_list);
}

QAbstractItemView* CQuorlyn32View::itemView() const
{
    return m_mode == qrl::viewcommands::kDetails ? static_cast<QAbstractItemView*>(m_tree) : m_list;
}

int CQuorlyn32View::serialOfRow(int row) const
{
    const QStandardItem* cell = m_model->item(row, qrl::viewrows::kNameColumn);
    // A row without a name cell, such as one out of range, gives -1.
    return cell ? cell->data(kSerialRole).toInt() : -1;
}

QList<int> CQuorlyn32View::selectedSerials() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows(qrl::viewrows::kNameColumn))
        rows.append(index.row());
    // selectedRows follows the order of selection. For example, selecting row 5 and then row 2
    // gives [5, 2], and sorting makes it [2, 5].
    std::sort(rows.begin(), rows.end());
    QList<int> serials;
    for (const int row : rows)
        serials.append(serialOfRow(row));
    return serials;
}

int CQuorlyn32View::firstSelectedSerial() const
{
    const QList<int> serials = selectedSerials();
    // -1 when nothing is selected.
    return serials.isEmpty() ? -1 : serials.first();
}

QStringList CQuorlyn32View::selectedPaths() const
{
    QStringList paths;
    for (const int serial : selectedSerials())
        paths.append(m_doc->GetItemPath(serial));
    return paths;
}

QIcon CQuorlyn32View::GetItemIcon(int row) const
{
    const int kind = kindNumber(m_doc->GetItemKind(serialOfRow(row)));
    const QList<QPixmap>& large = lists().largeImages();
    // The kind number indexes the large images; a number outside the list gives an empty icon.
    return kind >= 0 && kind < large.size() ? QIcon(large.at(kind)) : QIcon();
}

void CQuorlyn32View::setSelectedCell(int column, const QString& text)
{
    const QModelIndexList rows = m_list->selectionModel()->selectedRows(qrl::viewrows::kNameColumn);
    if (rows.isEmpty())
        return;
    // The lowest selected row is used, whatever order the rows were selected in.
    const int first = std::min_element(rows.begin(), rows.end())->row();
    if (QStandardItem* cell = m_model->item(first, column))
        cell->setText(text);
}

void CQuorlyn32View::SetSelectedItemId(const QString& text)
{
    setSelectedCell(qrl::viewrows::kIdColumn, text);
}

void CQuorlyn32View::SetSelectedItemTypeface(const QString& text)
{
    setSelectedCell(qrl::viewrows::kTypefaceColumn, text);
}

void CQuorlyn32View::renameFromEditor(const QModelIndex& index, const QString& text)
{
    const int serial = index.data(kSerialRole).toInt();
    // nullopt means the rename was refused, and the row keeps its old text. Otherwise the row
    // shows the name as it was stored, which may differ from the typed text.
    if (const std::optional<QString> stored = qrl::itemrename::renameItem(*m_doc, serial, text))
        m_model->setData(index, *stored, Qt::DisplayRole);
}

void CQuorlyn32View::editingEnded()
{
    m_nameEditor = nullptr;
    // Also after a cancelled edit, as the list has always done.
    m_doc->SetModifiedFlag(true);
}

void CQuorlyn32View::updateTitle()
{
    if (!m_frame)
        return;
    // Another window may show the same file (saved as its name): the titles are given together.
    if (QMdiArea* area = m_frame->mdiArea())
        retitleProjectWindows(*area, nullptr);
    else
        m_frame->setWindowTitle(qrl::docroads::projectTitle(*m_doc));
}

void CQuorlyn32View::retitleProjectWindows(QMdiArea& area, const CChildFrame* leaving)
{
    std::vector<std::pair<CChildFrame*, const CQuorlyn32Doc*>> windows;
    QStringList paths;
    for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
        auto* child = qobject_cast<CChildFrame*>(window);
        // Sub-windows without a project view, and the leaving frame, are left out of both lists.
        const auto* view = child && child != leaving ? qobject_cast<CQuorlyn32View*>(child->view()) : nullptr;
        if (!view)
            continue;
        windows.emplace_back(child, view->GetDocument());
        paths.append(view->GetDocument()->GetPathName());
    }
    // The numbers come back in path order, so numbers[i] belongs to windows[i], and numbering
    // follows creation order.
    const std::vector<int> numbers = qrl::docroads::windowNumbers(paths);
    for (std::size_t i = 0; i < windows.size(); ++i)
        windows[i].first->setWindowTitle(qrl::docroads::projectTitle(*windows[i].second, numbers[i]));
}
