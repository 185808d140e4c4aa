/*
 * Shows the printer tools in a list with per-row tool tips, lets the user add, rename and delete
 * custom macro tools, save the changes, and open the dialog that sends the checked tools. The
 * constructor opens the tool data file, loads the stored call, file to send and macros, then
 * builds the widgets and fills the list. Enter and double-click in the list both go through
 * activateRow. The tool-tip switch lives in m_toolTips and is written back with the window
 * placement in done().
 */
#include "CPrintToolDlg.h"

#include "CCallMacroDlg.h"
#include "CMacroEditDlg.h"
#include "CSendPrintTools.h"
#include "DialogButtons.h"
#include "DialogPlacement.h"
#include "StringTable.h"
#include "ToolDataText.h"
#include "ToolsTextIds.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr int kColumnWidth = 270;
constexpr int kListRows = 16;
const char* const kToolTipStyle = "QToolTip { background-color: rgb(225, 225, 128); color: black; }";

// Returns null when the CToolDataFile constructor reports failure through ok. Without a location
// the default-location overload is used. A null result leaves the dialog usable but with nothing
// loaded and with saving disabled.
std::unique_ptr<CToolDataFile> openDataFile(const std::optional<CToolDataFile::Location>& location)
{
    bool ok = false;
    auto file =
        location ? std::make_unique<CToolDataFile>(*location, ok) : std::make_unique<CToolDataFile>(ok);
    return ok ? std::move(file) : nullptr;
}

QPushButton* makeButton(const char* text, const char* name, QWidget* parent)
{
    // The text and name are converted as Latin-1, so callers must pass plain Latin-1 literals.
    auto* button = new QPushButton(QString::fromLatin1(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    qrl::setOneLineAccessibleName(button);
    // Enter never presses a button of this dialog: in the list it activates the selected row,
    // elsewhere it does nothing.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// m_tools is built from m_dataFile, so m_dataFile must be declared before it in the class: members
// are initialised in declaration order, not initialiser-list order.
CPrintToolDlg::CPrintToolDlg(QWidget* parent, std::optional<CToolDataFile::Location> location)
    : QDialog(parent), m_dataFile(openDataFile(location)), m_tools(m_dataFile && m_dataFile->created() != 0),
      m_sender(m_tools, m_call)
{
    // With no data file, the default-constructed data is used as it stands.
    PrintToolsData stored;
    if (m_dataFile)
        stored = loadPrintToolsData(*m_dataFile);
    m_call = stored.call;
    m_pathBuffer = stored.fileToSend;

    buildWidgets();
    qrl::restoreDialogPlacement(this, QString::fromLatin1(PrintToolsOptions::kPlacementSection));
    fillList(stored.macros);
    m_toolTips = PrintToolsOptions::read().toolTips;
    m_toolTipsCheck->setChecked(m_toolTips);
    // This runs after fillList, so the Send button's state matches the loaded rows.
    updateSendButton();
    // Cleared last, so the label starts empty even though m_pathBuffer already holds the stored
    // file.
    m_fileName->clear();
}

CPrintToolDlg::~CPrintToolDlg() = default;

void CPrintToolDlg::buildWidgets()
{
    setWindowTitle(QStringLiteral("Printer Tools"));
    setStyleSheet(QString::fromLatin1(kToolTipStyle));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("toolList"));
    m_list->setAccessibleName(qrl::text(qrl::ids::kPrintToolListName));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Leaves room for the text column plus both frame edges and 20 pixels of slack; with a 1-pixel
    // frame this gives 270 + 2 + 20 = 292.
    m_list->setMinimumWidth(kColumnWidth + m_list->frameWidth() * 2 + 20);
    // Makes about sixteen text lines visible; with a 15-pixel font height that is 240 pixels.
    m_list->setMinimumHeight(m_list->fontMetrics().height() * kListRows);
    // Key presses arrive at the list itself, but tool-tip events arrive at its viewport, so
    // eventFilter needs both filters.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    auto* closeButton = makeButton("&Close", "closeButton", this);
    m_saveButton = makeButton("&Save\nchanges", "saveButton", this);
    m_sendButton = makeButton("Send to\n &printer...", "sendButton", this);
    m_saveButton->setEnabled(m_dataFile != nullptr);

    auto* fileGroup = new QGroupBox(QStringLiteral("File to send"), this);
    fileGroup->setObjectName(QStringLiteral("fileGroup"));
    m_fileName = new QLabel(fileGroup);
    m_fileName->setObjectName(QStringLiteral("fileNameLabel"));
    m_fileName->setTextFormat(Qt::PlainText);
    m_fileName->setWordWrap(true);
    (new QVBoxLayout(fileGroup))->addWidget(m_fileName);

    auto* customGroup = new QGroupBox(QStringLiteral("Custom Macro Tools"), this);
    m_nameEdit = new QLineEdit(customGroup);
    m_nameEdit->setObjectName(QStringLiteral("nameEdit"));
    m_nameEdit->setMaxLength(static_cast<int>(qrl::tooldata::kMaxNameWritten));
    m_addButton = makeButton("&Add", "addButton", customGroup);
    m_deleteButton = makeButton("&Delete", "deleteButton", customGroup);
    auto* customLayout = new QGridLayout(customGroup);
    auto* nameLabel = new QLabel(QStringLiteral("New macro name:"), customGroup);
    // The label names the field for a screen reader, which would otherwise take the group's title.
    nameLabel->setBuddy(m_nameEdit);
    customLayout->addWidget(nameLabel, 0, 0, 1, 2);
    customLayout->addWidget(m_nameEdit, 1, 0, 1, 2);
    customLayout->addWidget(m_addButton, 2, 0);
    customLayout->addWidget(m_deleteButton, 2, 1);

    m_toolTipsCheck = new QCheckBox(QStringLiteral("S&how tool tips text"), this);
    m_toolTipsCheck->setObjectName(QStringLiteral("toolTipsCheck"));

    auto* side = new QVBoxLayout;
    side->addWidget(closeButton);
    side->addWidget(m_saveButton);
    side->addWidget(m_sendButton);
    side->addSpacing(8);
    side->addWidget(customGroup);
    side->addStretch(1);
    side->addWidget(m_toolTipsCheck);
    auto* top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(fileGroup);

    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { SaveChanges(); });
    // Sending goes ahead only when CheckDuplicateNames returns true.
    connect(m_sendButton, &QPushButton::clicked, this, [this] {
        if (CheckDuplicateNames())
            openSendDialog();
    });
    connect(m_addButton, &QPushButton::clicked, this, &CPrintToolDlg::addCustomMacro);
    connect(m_deleteButton, &QPushButton::clicked, this, &CPrintToolDlg::deleteCustomMacro);
    // textEdited fires only on user typing, not on setText, so filling the field from code never
    // renames a macro.
    connect(m_nameEdit, &QLineEdit::textEdited, this, &CPrintToolDlg::renameCustomMacro);
    connect(m_toolTipsCheck, &QCheckBox::toggled, this, [this](bool on) {
        m_toolTips = on;
        // Unchecking the box also removes a tip that is already showing.
        if (!on)
            QToolTip::hideText();
    });
    connect(m_list, &QListWidget::currentRowChanged, this, &CPrintToolDlg::rowSelected);
    // itemChanged fires on any change to an item's data, including its check state, so toggling a
    // tool re-evaluates the Send button.
    connect(m_list, &QListWidget::itemChanged, this, &CPrintToolDlg::updateSendButton);
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { activateRow(m_list->row(item)); });
}

PrintToolsOptions CPrintToolDlg::options() const
{
    return {m_toolTips};
}

// Accept, reject, the Close button and Escape all pass through here, so the placement and the
// tool-tip setting are saved on every way out.
void CPrintToolDlg::done(int result)
{
    qrl::saveDialogPlacement(this, QString::fromLatin1(PrintToolsOptions::kPlacementSection));
    PrintToolsOptions::write(options());
    QDialog::done(result);
}

bool CPrintToolDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main-keyboard key and Enter is the keypad key. Returning true swallows the
        // key, so neither the list nor the dialog acts on it again.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            activateRow(m_list->currentRow());
            return true;
        }
    }
    // Tool-tip events are always consumed here, so the list never shows Qt's own item tooltips.
    if (watched == m_list->viewport() && event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        return showToolTip(help->pos(), help->globalPos());
    }
    return QDialog::eventFilter(watched, event);
}

bool CPrintToolDlg::showToolTip(const QPoint& position, const QPoint& globalPosition)
{
    // With tips switched off this takes the same path as pointing at empty space.
    const QListWidgetItem* item = m_toolTips ? m_list->itemAt(position) : nullptr;
    if (!item) {
        QToolTip::hideText();
        return true;
    }
    const int row = m_list->row(item);
    // The help text is chosen by row index alone. Passing the item rectangle makes Qt hide the tip
    // once the pointer leaves that row.
    QToolTip::showText(globalPosition, qrl::text(CPrintToolArray::helpTextId(row)), m_list->viewport(),
                       m_list->visualItemRect(item));
    return true;
}

void CPrintToolDlg::openSendDialog()
{
    CSendPrintTools::run(*this);
}

void CPrintToolDlg::openCallMacroDialog()
{
    CCallMacroDlg::run(m_call, this);
}

void CPrintToolDlg::openMacroEditor(int row)
{
    // The editor works on the selected row; make it the one activated.
    if (m_list->currentRow() != row)
        m_list->setCurrentRow(row);
    CMacroEditDlg::run(*this);
}
