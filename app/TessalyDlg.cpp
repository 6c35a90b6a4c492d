#include "app/TessalyDlg.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

#include "app/AboutDlg.h"
#include "controls/ListCtrlEx.h"
#include "core/Conversion.h"
#include "core/Messages.h"
#include "core/RowsModel.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "panels/TessalyStringResourceOptionDlg.h"
#include "platform/DialogTemplate.h"
#include "platform/MenuTemplate.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"

using namespace tessaly;
using namespace tessaly::res;

ListColumnWidths ComputeListColumnWidths(int width, bool withFile) {
    if (withFile) {
        return {static_cast<int>(width * 0.3), static_cast<int>(width * 0.4) - 10,
                static_cast<int>(width * 0.3)};
    }
    return {static_cast<int>(width * 0.4), static_cast<int>(width * 0.6) - 10};
}

QSize OpeningSize(const QSize& wanted, const QSize& minimum, const QSize& frame,
                  const QSize& available) {
    const QSize room = available - frame;
    return QSize(std::max(minimum.width(), std::min(wanted.width(), room.width())),
                 std::max(minimum.height(), std::min(wanted.height(), room.height())));
}

namespace {

// The height in dialog units below which a result edit does not shrink when the window is made
// smaller than its template: a few lines of text stay in view.
constexpr int kResultMinHeight = 40;

// The area the template lays out. It asks for the template's size and takes whatever the window
// gives it, down to its minimum.
class CPageArea : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return m_templateSize; }
    QSize m_templateSize;
};

}  // namespace

CTessalyDlg::CTessalyDlg(QWidget* parent) : QDialog(parent), m_appIcon(LoadIcon(IDR_MAINFRAME)) {
    const platform::DialogTemplate* dialog = FindDialogTemplate(IDD_TESSALY_DIALOG);
    m_caption = platform::DialogText(dialog->caption);
    setWindowTitle(m_caption);
    // A frame the user can resize, minimise and maximise, with a close box.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_menuBar = new QMenuBar(this);
    platform::BuildMenuBar(MainMenu(), m_menuBar);
    layout->setMenuBar(m_menuBar);

    auto* client = new CPageArea(this);
    m_client = client;
    m_units = res::BuildDialog(IDD_TESSALY_DIALOG, m_client);
    client->m_templateSize = m_client->size();
    // Narrower than the template the panels would not fit; lower, the result edits give up
    // height down to a few lines each.
    const int shrink = m_units.MapY(123) - m_units.MapY(kResultMinHeight);
    m_client->setMinimumSize(m_client->width(), m_client->height() - 2 * shrink);
    m_client->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_client);

    // The menus speak the dialog's font too, so their Japanese texts match the window's.
    setFont(m_client->font());
    const QList<QMenu*> menus = m_menuBar->findChildren<QMenu*>();
    for (QMenu* menu : menus) {
        menu->setFont(font());
    }

    OnInitDialog();

    // The template's controls keep their rectangles at the template's size; LayOutPages() moves
    // and stretches those of the pages from there whenever the window's size changes.
    for (QWidget* widget : m_client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        m_templateRects.insert(widget, widget->geometry());
    }
    m_client->installEventFilter(this);
    resize(sizeHint());

    const std::pair<int, void (CTessalyDlg::*)()> commands[] = {
        {ID_FILE_PARSE, &CTessalyDlg::OnParse},
        {ID_FILE_CLOSE, &CTessalyDlg::OnCancel},
        {ID_IMPORT_CLIPBOARD, &CTessalyDlg::OnImportClipboard},
        {ID_IMPORT_FILE, &CTessalyDlg::OnImportFile},
        {ID_IMPORT_FOLDER, &CTessalyDlg::OnImportFolder},
        {ID_FILE_SAVE, &CTessalyDlg::OnSave},
        {ID_FILE_NAME_FROM_VALUES, &CTessalyDlg::OnNameFromValues},
        {ID_LINEENDING_CRLF, &CTessalyDlg::OnLineEndingCrLf},
        {ID_LINEENDING_LF, &CTessalyDlg::OnLineEndingLf},
        {ID_LINEENDING_CR, &CTessalyDlg::OnLineEndingCr},
        {ID_LINEENDING_ORIGINAL, &CTessalyDlg::OnLineEndingOriginal},
    };
    for (const auto& [command, handler] : commands) {
        connect(FindCommand(command), &QAction::triggered, this, handler);
    }
    // Naming from the values is also at hand where the names are: in the list's context menu.
    QAction* nameFromValues = FindCommand(ID_FILE_NAME_FROM_VALUES);
    nameFromValues->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    m_listEntries->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_listEntries->addAction(nameFromValues);
    // An edit in the list is already in the conversion; its names are checked again once the
    // edits of this turn are in.
    connect(m_rows, &core::RowsModel::edited, this, &CTessalyDlg::ScheduleNameChecks);
    connect(m_rows, &core::RowsModel::edited, this, &CTessalyDlg::NoteListEdited);
    FindCommand(ID_FILE_SAVE)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    SetUpListEditing();
    connect(this, &CTessalyDlg::layoutOutputRequested, this, &CTessalyDlg::OnLayoutOutputRequested);
    // Parse is the first step: F5 (shown in the menu) from anywhere, or Enter in a path field.
    FindCommand(ID_FILE_PARSE)->setShortcut(QKeySequence(Qt::Key_F5));
    for (CDropEdit* field : {m_pFileModeDlg->m_editLayoutPath, m_pFileModeDlg->m_editStringsPath}) {
        connect(field, &QLineEdit::returnPressed, this, &CTessalyDlg::OnParse);
    }
    // The options each choose one of several: drawn and kept as radio items.
    for (const auto& commands :
         {std::initializer_list<int>{ID_IMPORT_CLIPBOARD, ID_IMPORT_FILE, ID_IMPORT_FOLDER},
          std::initializer_list<int>{ID_LINEENDING_CRLF, ID_LINEENDING_LF, ID_LINEENDING_CR,
                                     ID_LINEENDING_ORIGINAL}}) {
        auto* group = new QActionGroup(this);
        for (const int command : commands) {
            group->addAction(FindCommand(command));
        }
    }
}

// The window's children (the list and its model) go after its members: the list lets go of the
// conversion's rows before the conversion goes, as closing the window may still draw them.
CTessalyDlg::~CTessalyDlg() {
    m_rows->SetConversion(nullptr, false);
}

void CTessalyDlg::PresetFiles(const QString& layoutPath, const QString& stringsPath) {
    m_pFileModeDlg->m_editLayoutPath->setText(layoutPath);
    m_pFileModeDlg->m_editStringsPath->setText(stringsPath);
}

void CTessalyDlg::PresetFolder(const QString& folder) {
    OnImportFolder();
    m_pFileModeDlg->TakeFolder(folder);
}

QAction* CTessalyDlg::FindCommand(int command) const {
    return platform::FindMenuAction(m_menuBar, command);
}

void CTessalyDlg::DoDataExchange() {
    m_editLayoutResult = platform::GetDlgItem<QPlainTextEdit>(m_client, IDC_EDIT_LAYOUT_RESULT);
    m_editStringsResult = platform::GetDlgItem<QPlainTextEdit>(m_client, IDC_EDIT_STRINGS_RESULT);
    m_tabPages = platform::GetDlgItem<QTabWidget>(m_client, IDC_TAB_PAGES);
    m_staticLayoutIcon = platform::GetDlgItem<QLabel>(m_client, IDC_STATIC_LAYOUT_ICON);
    m_staticLayoutCaption = platform::GetDlgItem<QLabel>(m_client, IDC_STATIC_LAYOUT_CAPTION);
    m_staticStringsIcon = platform::GetDlgItem<QLabel>(m_client, IDC_STATIC_STRINGS_ICON);
    m_staticStringsCaption = platform::GetDlgItem<QLabel>(m_client, IDC_STATIC_STRINGS_CAPTION);
    Q_ASSERT(m_editLayoutResult && m_editStringsResult && m_tabPages && m_staticLayoutIcon &&
             m_staticLayoutCaption && m_staticStringsIcon && m_staticStringsCaption);
}

void CTessalyDlg::OnInitDialog() {
    DoDataExchange();

    AddAboutItem();
    setWindowIcon(m_appIcon);

    // The list lies over the page area of the tabs, hidden until "編集" is selected. It shows
    // the conversion's rows through m_rows.
    const QRect listRect = m_units.MapDialogRect(20, 80, 441, 381);
    static_assert(core::RowsModel::kMarkRole == CListCtrlEx::kWarningRole,
                  "the list draws a name's mark from the role the model gives it in");
    m_rows = new core::RowsModel(this);
    m_listEntries = new CListCtrlEx(m_client);
    m_listEntries->setModel(m_rows);
    platform::SetControlId(m_listEntries, IDC_LIST_ENTRIES);
    m_listEntries->setGeometry(listRect);
    m_listEntries->hide();
    const ListColumnWidths widths = ComputeListColumnWidths(listRect.width());
    m_listEntries->header()->resizeSection(core::RowsModel::kNameColumn, widths.name);
    m_listEntries->header()->resizeSection(core::RowsModel::kValueColumn, widths.value);
    m_listEntries->SetColumnElidedInMiddle(core::RowsModel::kFileColumn, true);
    m_listEntries->setAccessibleName(QCoreApplication::translate("TessalyDlg", "Stringリソース"));
    // The empty list says how rows come into it, or that the last Parse found none.
    m_listHint = new QLabel(m_listEntries->viewport());
    m_listHint->setAlignment(Qt::AlignCenter);
    m_listHint->setWordWrap(true);
    m_listHint->setForegroundRole(QPalette::PlaceholderText);
    m_listHint->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* hintLayout = new QVBoxLayout(m_listEntries->viewport());
    hintLayout->addWidget(m_listHint);
    UpdateListHint();
    connect(m_rows, &QAbstractItemModel::modelReset, this, &CTessalyDlg::UpdateListHint);
    connect(m_rows, &QAbstractItemModel::rowsInserted, this, &CTessalyDlg::UpdateListHint);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &CTessalyDlg::UpdateListHint);

    // Above the layout output, folder mode's chooser of the layout it shows.
    m_staticLayoutChoice =
        new QLabel(QCoreApplication::translate("TessalyDlg", "表示するレイアウト(&W)"), m_client);
    platform::SetControlId(m_staticLayoutChoice, IDC_STATIC_LAYOUT_CHOICE);
    // Wide enough for its mnemonic too; the caption left of it widens to its own text, and a gap
    // keeps the two from reading as one phrase.
    m_staticLayoutChoice->setGeometry(m_units.MapControlRect(116, 87, 74, 8));
    m_comboLayoutChoice = new QComboBox(m_client);
    platform::SetControlId(m_comboLayoutChoice, IDC_COMBO_LAYOUT_CHOICE);
    m_comboLayoutChoice->setGeometry(m_units.MapControlRect(192, 84, 249, 14));
    m_staticLayoutChoice->setBuddy(m_comboLayoutChoice);
    m_staticLayoutChoice->setAccessibleName(
        platform::WithoutMnemonic(m_staticLayoutChoice->text()));
    m_comboLayoutChoice->setAccessibleName(m_staticLayoutChoice->accessibleName());
    connect(m_comboLayoutChoice, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) {
            emit layoutOutputRequested(m_comboLayoutChoice->itemText(index));
        }
    });

    // The tabs only switch which controls are shown; their pages stay empty.
    m_tabPages->insertTab(0, new QWidget, QString());
    m_tabPages->insertTab(1, new QWidget, QString());
    SetTabCaption(0, core::ConvertTabText(false));
    SetTabCaption(1, core::EditTabText({}));
    OnTabSelChange();
    connect(m_tabPages, &QTabWidget::currentChanged, this, &CTessalyDlg::OnTabSelChange);

    m_pFileModeDlg = new CTessalyFileModeDlg(m_client);
    m_pFileModeDlg->setGeometry(m_units.MapDialogRect(7, 7, 287, 45));
    m_pFileModeDlg->raise();
    m_pFileModeDlg->show();

    m_pOptionDlg = new CTessalyStringResourceOptionDlg(m_client);
    m_pOptionDlg->setGeometry(m_units.MapDialogRect(289, 7, 456, 45));
    m_pOptionDlg->stackUnder(m_pFileModeDlg);
    m_pOptionDlg->show();
    m_pOptionDlg->setAccessibleName(
        QCoreApplication::translate("TessalyDlg", "Stringリソース生成オプション"));

    m_importMethod = 1;
    UpdateImportMethodMenu();

    // Windows' own programs write CR+LF; elsewhere each file keeps its own line ending, so that
    // a saved file differs from the one read only in the lines that were converted.
#ifdef Q_OS_WIN
    m_lineEnding = QStringLiteral("\r\n");
#else
    m_lineEnding.clear();
#endif
    UpdateLineEndingMenu();

    platform::EnableMenuItem(platform::GetSubMenu(m_menuBar, 0), ID_FILE_SAVE, false);
    platform::EnableMenuItem(platform::GetSubMenu(m_menuBar, 0), ID_FILE_NAME_FROM_VALUES, false);

    // The focus follows the window as it reads: both path fields, then their "…" buttons, the
    // prefix and the suffix, then the tabs, the results and the list. The window opens with the
    // focus in the first field, where the job starts.
    QWidget* const order[] = {
        m_pFileModeDlg->m_editLayoutPath,
        m_pFileModeDlg->m_editStringsPath,
        platform::FindControl(m_pFileModeDlg, IDC_BUTTON_BROWSE_LAYOUT),
        platform::FindControl(m_pFileModeDlg, IDC_BUTTON_BROWSE_STRINGS),
        m_pOptionDlg->m_editPrefix,
        m_pOptionDlg->m_editSuffix,
        m_tabPages,
        m_comboLayoutChoice,
        m_editLayoutResult,
        m_editStringsResult,
        m_listEntries,
    };
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
    m_pFileModeDlg->m_editLayoutPath->setFocus();

    // The tabs switch from anywhere in the window, the list and the result panes included, with
    // the keys that switch tabs everywhere else.
    const std::pair<QKeySequence, int> tabKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [keys, step] : tabKeys) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] { StepTab(step); });
    }

    // A result pane is named by its caption and the tab it is on, so that a screen reader never
    // gives it the name of the path field with the same label.
    //: The accessible name of a result pane: %1 the caption of its file, "Layout XML".
    const QString result = QCoreApplication::translate("TessalyDlg", "%1（変換結果）");
    m_editLayoutResult->setAccessibleName(
        result.arg(platform::WithoutMnemonic(m_staticLayoutCaption->text())));
    m_editStringsResult->setAccessibleName(
        result.arg(platform::WithoutMnemonic(m_staticStringsCaption->text())));

    // The results show what Save writes, which comes from the list alone: they are read, selected
    // and copied (by mouse and by keyboard), never typed into.
    m_editLayoutResult->setPlaceholderText(QCoreApplication::translate(
        "TessalyDlg", "解析 (F5) すると、変換したレイアウトがここに表示されます。"));
    for (QPlainTextEdit* edit : {m_editLayoutResult, m_editStringsResult}) {
        edit->setReadOnly(true);
        edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        edit->installEventFilter(this);
    }
}

void CTessalyDlg::AddAboutItem() {
    const QString text = LoadString(IDS_ABOUTBOX);
    if (text.isEmpty()) {
        return;
    }
#ifdef Q_OS_WIN
    // Windows' own window menu takes the item; a window drawn by another platform plugin (the
    // tests' offscreen one) has no such menu, and gets the item on the menu bar as elsewhere.
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        AppendToWindowMenu(text);
        return;
    }
#endif
    // No window menu here that a program can extend: the item goes at the end of the menu bar.
    QAction* about = m_menuBar->addAction(text);
    about->setData(IDM_ABOUTBOX);
    about->setProperty(platform::kCommandProperty, IDM_ABOUTBOX);
    about->setObjectName(QStringLiteral("cmd%1").arg(IDM_ABOUTBOX));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] { OnSysCommand(IDM_ABOUTBOX); });
}

void CTessalyDlg::OnSysCommand(int nID) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.exec();
    }
}

void CTessalyDlg::OnTabSelChange() {
    QWidget* const page0[] = {m_staticLayoutIcon,  m_staticLayoutCaption,  m_editLayoutResult,
                              m_staticStringsIcon, m_staticStringsCaption, m_editStringsResult};
    const bool results = m_tabPages->currentIndex() == 0;
    FocusPageOnSwitch(results ? static_cast<QWidget*>(m_editLayoutResult) : m_listEntries);
    if (results) {
        m_listEntries->hide();
        for (QWidget* widget : page0) {
            widget->show();
        }
        // Back on "変換", the layout of the row the user was on is the one shown, with the
        // names as they are now: chosen before the outputs are made again, which ask for the
        // chosen layout's output once.
        if (IsFolderMode()) {
            ChooseLayout(CurrentRowFile());
        }
        SyncListToOutputs();
        ShowFirstNewEntry();
    } else {
        for (QWidget* widget : page0) {
            widget->hide();
        }
        m_listEntries->show();
    }
    ShowLayoutChooser();
    if (results && IsFolderMode()) {
        ShowCurrentRowInLayout();
    }
}

// A page that hides the focus would pass it on along the focus chain, to the first path field
// with its whole text selected: the focus goes to the new page's main view instead, before the
// old page hides. The tab bar keeps it (its arrow keys, a click on a tab).
void CTessalyDlg::FocusPageOnSwitch(QWidget* mainView) {
    if (!isVisible() || QApplication::focusWidget() == m_tabPages->tabBar()) {
        return;
    }
    mainView->show();
    mainView->setFocus(Qt::OtherFocusReason);
}

void CTessalyDlg::ShowCurrentRowInLayout() {
    const QModelIndex current = m_listEntries->currentIndex();
    if (!m_conversion || !current.isValid() ||
        static_cast<std::size_t>(current.row()) >= m_conversion->rows().size()) {
        return;
    }
    const auto row = static_cast<std::size_t>(current.row());
    const core::ConversionRow& entry = m_conversion->rows()[row];
    const auto layout = static_cast<std::size_t>(entry.layout);
    if (m_conversion->layouts()[layout].resPath != ChosenLayout()) {
        return;
    }
    // The edit holds the output with each line break as one character.
    const Text output = m_conversion->LayoutOutput(layout);
    const std::size_t offset = m_conversion->ReferenceOffset(row);
    const auto start =
        static_cast<int>(offset) -
        static_cast<int>(QStringView(output).left(static_cast<qsizetype>(offset)).count(u"\r\n"));
    QTextCursor cursor(m_editLayoutResult->document());
    cursor.setPosition(start);
    cursor.setPosition(start + static_cast<int>(Text(u"@string/").size() + entry.name.size()),
                       QTextCursor::KeepAnchor);
    m_editLayoutResult->setTextCursor(cursor);
    m_editLayoutResult->centerCursor();
    m_editLayoutResult->ensureCursorVisible();
}

void CTessalyDlg::RequestChosenLayoutOutput() {
    if (!ChosenLayout().isEmpty()) {
        emit layoutOutputRequested(ChosenLayout());
    }
}

void CTessalyDlg::SetChangedLayouts(const QStringList& relativePaths) {
    const QString chosen = ChosenLayout();
    {
        const QSignalBlocker quiet(m_comboLayoutChoice);
        m_comboLayoutChoice->clear();
        m_comboLayoutChoice->addItems(relativePaths);
        m_comboLayoutChoice->setCurrentIndex(std::max(0, m_comboLayoutChoice->findText(chosen)));
    }
    RequestChosenLayoutOutput();
}

QString CTessalyDlg::ChosenLayout() const {
    return m_comboLayoutChoice->currentText();
}

bool CTessalyDlg::ChooseLayout(const QString& relativePath) {
    const int index = relativePath.isEmpty() ? -1 : m_comboLayoutChoice->findText(relativePath);
    if (index < 0) {
        return false;
    }
    const QSignalBlocker quiet(m_comboLayoutChoice);
    m_comboLayoutChoice->setCurrentIndex(index);
    return true;
}

QString CTessalyDlg::CurrentRowFile() const {
    const QModelIndex current = m_listEntries->currentIndex();
    if (!m_conversion || !m_conversionOfFolder || !current.isValid()) {
        return {};
    }
    const core::ConversionRow& row = m_conversion->rows()[static_cast<std::size_t>(current.row())];
    return m_conversion->layouts()[static_cast<std::size_t>(row.layout)].resPath;
}

void CTessalyDlg::ShowLayoutOutput(const QString& text) {
    m_editLayoutResult->setPlainText(text);
}

void CTessalyDlg::OnImportClipboard() {
    m_importMethod = 0;
    UpdateImportMethodMenu();
}

void CTessalyDlg::OnImportFile() {
    m_importMethod = 1;
    UpdateImportMethodMenu();
}

// A res folder's files may each have their own line ending: by default each keeps it.
void CTessalyDlg::OnImportFolder() {
    m_importMethod = 2;
    OnLineEndingOriginal();
    UpdateImportMethodMenu();
}

void CTessalyDlg::OnLineEndingCrLf() {
    ChooseLineEnding(QStringLiteral("\r\n"));
}

void CTessalyDlg::OnLineEndingLf() {
    ChooseLineEnding(QStringLiteral("\n"));
}

void CTessalyDlg::OnLineEndingCr() {
    ChooseLineEnding(QStringLiteral("\r"));
}

void CTessalyDlg::OnLineEndingOriginal() {
    ChooseLineEnding(QString());
}

// Another line ending makes the files on disk differ from what Save would now write.
void CTessalyDlg::ChooseLineEnding(const QString& lineEnding) {
    if (lineEnding != m_lineEnding) {
        ShowSaved(false);
    }
    m_lineEnding = lineEnding;
    UpdateLineEndingMenu();
}

void CTessalyDlg::UpdateImportMethodMenu() {
    QMenu* import = platform::GetSubMenu(platform::GetSubMenu(m_menuBar, 1), 0);
    platform::CheckMenuItem(import, ID_IMPORT_CLIPBOARD, m_importMethod == 0);
    platform::CheckMenuItem(import, ID_IMPORT_FILE, m_importMethod == 1);
    platform::CheckMenuItem(import, ID_IMPORT_FOLDER, m_importMethod == 2);

    // The browse buttons stay usable with either method; only the fields and their labels follow.
    const bool fromFiles = m_importMethod != 0;
    m_pFileModeDlg->m_staticLayoutLabel->setEnabled(fromFiles);
    m_pFileModeDlg->m_staticStringsLabel->setEnabled(fromFiles);
    m_pFileModeDlg->m_editLayoutPath->setEnabled(fromFiles);
    m_pFileModeDlg->m_editStringsPath->setEnabled(fromFiles);
    m_pFileModeDlg->SetFolderMode(IsFolderMode());
    ShowColumnsOfMode();
    ShowLayoutChooser();
}

// The layout chooser is on "変換" in folder mode alone.
void CTessalyDlg::ShowLayoutChooser() {
    const bool shown = IsFolderMode() && m_tabPages->currentIndex() == 0;
    m_staticLayoutChoice->setVisible(shown);
    m_comboLayoutChoice->setVisible(shown);
}

// The file column is there in folder mode alone: the list's third, shown before the others, so
// that the rows' names and values keep their column numbers in every mode. The columns then
// share the list's width as they do when the window opens.
void CTessalyDlg::ShowColumnsOfMode() {
    using core::RowsModel;
    const bool withFile = IsFolderMode();
    if (m_rows->FileColumnShown() == withFile) {
        return;
    }
    const ListColumnWidths widths = ComputeListColumnWidths(m_listEntries->width(), withFile);
    m_rows->ShowFileColumn(withFile);
    QHeaderView* header = m_listEntries->header();
    if (withFile) {
        header->resizeSection(RowsModel::kFileColumn, widths.file);
        m_listEntries->MoveColumnTo(RowsModel::kFileColumn, 0);
    }
    header->resizeSection(RowsModel::kNameColumn, widths.name);
    header->resizeSection(RowsModel::kValueColumn, widths.value);
}

// After a Parse, the file column shows whole paths where the list has room for them: it takes
// the widest path's width, up to half the list, from the value column (or gives it back). A
// longer path is shortened in its middle, and its tooltip holds it whole.
void CTessalyDlg::FitFileColumn() {
    constexpr int kFileColumn = core::RowsModel::kFileColumn;
    QHeaderView* header = m_listEntries->header();
    const int width =
        std::min(m_listEntries->ContentWidth(kFileColumn), m_listEntries->width() / 2);
    const int change = width - header->sectionSize(kFileColumn);
    header->resizeSection(kFileColumn, width);
    header->resizeSection(1,
                          std::max(header->sectionSize(1) - change, header->minimumSectionSize()));
}

void CTessalyDlg::UpdateLineEndingMenu() {
    QMenu* lineEnding = platform::GetSubMenu(platform::GetSubMenu(m_menuBar, 1), 1);
    int checked = ID_LINEENDING_CR;
    if (m_lineEnding == QLatin1String("\r\n")) {
        checked = ID_LINEENDING_CRLF;
    } else if (m_lineEnding == QLatin1String("\n")) {
        checked = ID_LINEENDING_LF;
    } else if (m_lineEnding.isEmpty()) {
        checked = ID_LINEENDING_ORIGINAL;
    }
    for (const int command :
         {ID_LINEENDING_CRLF, ID_LINEENDING_LF, ID_LINEENDING_CR, ID_LINEENDING_ORIGINAL}) {
        platform::CheckMenuItem(lineEnding, command, command == checked);
    }
}

void CTessalyDlg::OnOK() {
    // Enter never closes the window.
}

// Escape, "閉じる(&C)" and the close box all come here: edits in the list that no Save has
// written are not closed away without a question.
void CTessalyDlg::OnCancel() {
    if (ConfirmListLoss(core::ListLoss::Close)) {
        QDialog::reject();
    }
}

bool CTessalyDlg::HasUnsavedList() const {
    return m_conversion && m_conversion->RowsEditedSinceSave();
}

bool CTessalyDlg::ConfirmListLoss(core::ListLoss loss) {
    // A name still being typed is an edit too, and a path being typed is what the window names.
    m_listEntries->CommitCellEdit();
    m_pFileModeDlg->TakeTypedPath();
    if (!HasUnsavedList()) {
        return true;
    }
    const QString caption = loss == core::ListLoss::Close
                                ? QCoreApplication::translate("TessalyDlg", "終了の確認")
                                : QCoreApplication::translate("TessalyDlg", "解析の確認");
    switch (platform::AskSaveFirst(this, core::UnsavedListQuestion(loss), caption)) {
        case platform::SaveAnswer::Save:
            return SaveList();
        case platform::SaveAnswer::DontSave:
            return true;
        case platform::SaveAnswer::Cancel:
            break;
    }
    return false;
}

void CTessalyDlg::UpdateListHint() {
    m_listHint->setText(
        m_conversion ? QCoreApplication::translate("TessalyDlg", "変換する文字列はありません。")
                     : QCoreApplication::translate("TessalyDlg",
                                                   "レイアウトを指定して解析 (F5) すると、"
                                                   "変換する文字列がここに並びます。"));
    m_listHint->setVisible(m_rows->rowCount() == 0);
}

void CTessalyDlg::NoteListEdited() {
    ShowSaved(false);
}

// A tab's caption carries its mnemonic; a screen reader reads its words alone.
void CTessalyDlg::SetTabCaption(int index, const QString& caption) {
    m_tabPages->setTabText(index, caption);
    m_tabPages->tabBar()->setAccessibleTabName(index, platform::WithoutMnemonic(caption));
}

void CTessalyDlg::StepTab(int step) {
    const int count = m_tabPages->count();
    m_tabPages->setCurrentIndex((m_tabPages->currentIndex() + step + count) % count);
}

// The title names what the list was parsed from, which is where Save writes, and until the
// next change says that those files hold what the window shows.
void CTessalyDlg::ShowSaved(bool saved, bool wroteNothing) {
    QString title = m_caption;
    if (m_conversion) {
        title += QStringLiteral(" — ") + ListSource();
    }
    if (saved) {
        //: In the title after a Save that found every file already holding what it would write.
        title += wroteNothing ? QCoreApplication::translate("TessalyDlg", " — 変更なし")
                              : QCoreApplication::translate("TessalyDlg", " — 保存しました");
    }
    setWindowTitle(title);
}

QString CTessalyDlg::ListSource() const {
    if (m_conversionMethod == 0) {
        return QCoreApplication::translate("TessalyDlg", "クリップボード");
    }
    if (m_conversionOfFolder) {
        return QDir::toNativeSeparators(m_conversionResFolder);
    }
    //: Between the layout file and the strings file the list was parsed from.
    return QDir::toNativeSeparators(m_conversion->layouts()[0].path) +
           QCoreApplication::translate("TessalyDlg", "、") +
           QDir::toNativeSeparators(m_conversion->strings().path);
}

void CTessalyDlg::accept() {
    OnOK();
}

void CTessalyDlg::reject() {
    OnCancel();
}

void CTessalyDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter presses a button that has the focus, and does nothing anywhere else.
        auto* button = qobject_cast<QPushButton*>(focusWidget());
        if (button && button->isEnabled() && isAncestorOf(button)) {
            button->click();
        } else {
            OnOK();
        }
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CTessalyDlg::setVisible(bool visible) {
    if (visible && !m_fittedToScreen) {
        FitToScreen();
        m_fittedToScreen = true;
    }
    QDialog::setVisible(visible);
}

// Before the window first opens: no larger than the screen's free area, frame included. The
// dialog then centres itself on the screen as it always does.
void CTessalyDlg::FitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen) {
        return;
    }
    QSize frame = frameGeometry().size() - geometry().size();
    if (frame.isEmpty()) {
        // The window manager adds its frame only once the window is mapped; reckon with a title
        // bar and a thin border until then.
        const int border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2;
        frame = QSize(border, style()->pixelMetric(QStyle::PM_TitleBarHeight) + border);
    }
    resize(OpeningSize(size(), minimumSizeHint(), frame, screen->availableGeometry().size()));
}

// The panels keep their places. The tabs and the list take all the room the window has beyond
// the template's size (or give it up); the two result edits share it, the upper one taking
// half of it and the lower one, with its icon and caption, moving down by that half.
void CTessalyDlg::LayOutPages() {
    const QSize extra = m_client->size() - m_client->sizeHint();
    const int upper = extra.height() / 2;
    const int lower = extra.height() - upper;
    const auto place = [this](QWidget* widget, int down, int wider, int taller) {
        const QRect rect = m_templateRects.value(widget);
        widget->setGeometry(rect.x(), rect.y() + down, rect.width() + wider,
                            rect.height() + taller);
    };
    place(m_tabPages, 0, extra.width(), extra.height());
    place(m_editLayoutResult, 0, extra.width(), upper);
    place(m_comboLayoutChoice, 0, extra.width(), 0);
    // The path fields grow with the window; the option panel keeps its place at their right.
    place(m_pFileModeDlg, 0, extra.width(), 0);
    const QRect options = m_templateRects.value(m_pOptionDlg);
    m_pOptionDlg->move(options.x() + std::max(0, extra.width()), options.y());
    place(m_staticStringsIcon, upper, 0, 0);
    place(m_staticStringsCaption, upper, 0, 0);
    place(m_editStringsResult, upper, extra.width(), lower);
    // The value column takes the list's new width, as the list takes the window's; a width
    // the user gave the columns is kept.
    const int listWidth = m_listEntries->width();
    place(m_listEntries, 0, extra.width(), extra.height());
    QHeaderView* header = m_listEntries->header();
    header->resizeSection(1, std::max(header->sectionSize(1) + m_listEntries->width() - listWidth,
                                      header->minimumSectionSize()));
    PlaceFindBar();
}

bool CTessalyDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Resize) {
        LayOutPages();
    }
    if (event->type() == QEvent::KeyPress &&
        PreTranslateMessage(watched, static_cast<const QKeyEvent*>(event))) {
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Ctrl+A in a result edit selects all of its text and scrolls to the caret at its end.
bool CTessalyDlg::PreTranslateMessage(QObject* target, const QKeyEvent* event) {
    QPlainTextEdit* edit = nullptr;
    if (target == m_editLayoutResult) {
        edit = m_editLayoutResult;
    } else if (target == m_editStringsResult) {
        edit = m_editStringsResult;
    }
    if (!edit || event->key() != Qt::Key_A || !(event->modifiers() & Qt::ControlModifier)) {
        return false;
    }
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    return true;
}

#ifdef Q_OS_WIN
// Last in this file: the window system's header defines macros (LoadIcon, IDOK, ...) that would
// replace the program's own names above.
#include <windows.h>

// The window menu of the caption gets a separator and the About item.
void CTessalyDlg::AppendToWindowMenu(const QString& text) {
    if (HMENU menu = GetSystemMenu(reinterpret_cast<HWND>(winId()), FALSE)) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(menu, MF_STRING, IDM_ABOUTBOX, reinterpret_cast<LPCWSTR>(text.utf16()));
    }
}

bool CTessalyDlg::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    const MSG* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_SYSCOMMAND && (msg->wParam & 0xFFF0) == IDM_ABOUTBOX) {
        OnSysCommand(static_cast<int>(msg->wParam));
        *result = 0;
        return true;
    }
    return QDialog::nativeEvent(eventType, message, result);
}
#endif
