// What a screen reader finds in the main window: every control named in Japanese from what the
// window shows, fields tied to their labels, the list's cells read with their columns, and the
// cell editor announced when it opens.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "core/RowsModel.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "panels/TessalyStringResourceOptionDlg.h"
#include "platform/DialogTemplate.h"
#include "res/Resources.h"
#include "tests/gui/DialogWindow.h"

using namespace tessaly;
using namespace tessaly::res;
using tessaly::core::RowsModel;
using tessaly::testing::FilePanel;
using tessaly::testing::OptionPanel;

namespace {

// The interface belongs to Qt's accessibility cache, so callers must not delete it. It is null for
// an object that Qt has no accessible interface for.
QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// A null interface gives a fixed text instead of a crash, so a failed comparison shows it as the
// actual value.
QString Name(QObject* object) {
    QAccessibleInterface* iface = Accessible(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<not accessible>");
}

// The controls of the visible page that take the focus with Tab.
QWidgetList FocusableControls(const QWidget* window) {
    // findChildren searches the whole tree, including pages not in front; isVisible drops those,
    // so the result depends on the current tab and mode and has to be collected again after each
    // switch.
    QWidgetList controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // The policy is a set of flags: Qt::StrongFocus (11) contains Qt::TabFocus (1) and passes,
        // while Qt::ClickFocus (2) does not. A QTabWidget is left out because its tab bar is a
        // child widget found on its own.
        if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QTabWidget*>(widget) && widget->parentWidget()->isVisible()) {
            controls << widget;
        }
    }
    return controls;
}

using Window = tessaly::testing::DialogWindow;

// The window on "編集" with the rows Parse gave for `layouts` (see ParseTexts), each row then
// named by typing `names` into its name cell.
void ParseAndName(Window& w, const QString& root,
                  const QList<std::pair<QString, QStringList>>& layouts, const QStringList& names) {
    tessaly::testing::ParseTexts(w.dlg, root, layouts);
    // The list sits on page 1 and must be visible before EditCell works in its cells.
    w.dlg.Tabs()->setCurrentIndex(1);
    CListCtrlEx* list = w.dlg.List();
    for (int row = 0; row < names.size(); ++row) {
        tessaly::testing::EditCell(list, row, 0, names[row]);
    }
    // Warnings are checked only after all names are typed, because a row's warning can depend on
    // the names in other rows. They may also settle late, hence the retrying compare. A warning
    // still standing would come first in the cell's description and upset the exact texts compared
    // later.
    for (int row = 0; row < names.size(); ++row) {
        QTRY_COMPARE(list->GetCellWarning(row, 0), QString());
    }
}

}  // namespace

// Every test builds its own Window, so modes, rows and edits do not carry over from one to the
// next. What they share is the accessibility switch, which initTestCase turns on before the first
// of them runs.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controlsNamedFromTheirLabels_data();
    void controlsNamedFromTheirLabels();
    void fieldsAreLabelledByTheirLabels();
    void everyFocusableControlHasAName();
    void listCellsReadAsNameAndValue();
    void fileCellsReadInFolderMode();
    void cellEditorIsAnnounced();
};

void TestAccessibility::initTestCase() {
    // Qt builds the accessible tree only while a client listens; a test is that client.
    QAccessible::setActive(true);
}

// Each row gives a control id, the expected role and name, and whether to switch to folder mode
// first. QTest checks streamed values against the column types, hence the int(...) around the ids.
void TestAccessibility::controlsNamedFromTheirLabels_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folder");
    QTest::newRow("layout path") << int(IDC_EDIT_LAYOUT_PATH) << QAccessible::EditableText
                                 << QStringLiteral("レイアウト XML") << false;
    QTest::newRow("strings path") << int(IDC_EDIT_STRINGS_PATH) << QAccessible::EditableText
                                  << QStringLiteral("String XML") << false;
    QTest::newRow("browse layout") << int(IDC_BUTTON_BROWSE_LAYOUT) << QAccessible::Button
                                   << QStringLiteral("レイアウト XMLを選択") << false;
    QTest::newRow("browse strings") << int(IDC_BUTTON_BROWSE_STRINGS) << QAccessible::Button
                                    << QStringLiteral("String XMLを選択") << false;
    QTest::newRow("prefix") << int(IDC_EDIT_PREFIX) << QAccessible::EditableText
                            << QStringLiteral("接頭辞") << false;
    QTest::newRow("suffix") << int(IDC_EDIT_SUFFIX) << QAccessible::EditableText
                            << QStringLiteral("接尾辞") << false;
    // The result panes have the same label text as the path fields, so their names carry an extra
    // "（変換結果）" to tell them apart. everyFocusableControlHasAName relies on that difference.
    QTest::newRow("layout result") << int(IDC_EDIT_LAYOUT_RESULT) << QAccessible::EditableText
                                   << QStringLiteral("レイアウト XML（変換結果）") << false;
    QTest::newRow("strings result") << int(IDC_EDIT_STRINGS_RESULT) << QAccessible::EditableText
                                    << QStringLiteral("String XML（変換結果）") << false;
    // The list reports the role of a tree, yet the cell tests below read it through its table
    // interface.
    QTest::newRow("list") << int(IDC_LIST_ENTRIES) << QAccessible::Tree
                          << QStringLiteral("Stringリソース") << false;
    // The same control as in "layout path" above: folder mode reuses the field and its browse
    // button, and their names have to follow.
    QTest::newRow("folder path") << int(IDC_EDIT_LAYOUT_PATH) << QAccessible::EditableText
                                 << QStringLiteral("res フォルダー") << true;
    QTest::newRow("browse folder") << int(IDC_BUTTON_BROWSE_LAYOUT) << QAccessible::Button
                                   << QStringLiteral("res フォルダーを選択") << true;
    QTest::newRow("layout chooser") << int(IDC_COMBO_LAYOUT_CHOICE) << QAccessible::ComboBox
                                    << QStringLiteral("表示するレイアウト") << true;
}

void TestAccessibility::controlsNamedFromTheirLabels() {
    QFETCH(int, id);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(bool, folder);
    Window w;
    QVERIFY(w.Show());
    if (folder) {
        w.dlg.FindCommand(ID_IMPORT_FOLDER)->trigger();
    }
    // Looked up only after the mode switch, so that the name read is the one for the mode under
    // test.
    QAccessibleInterface* iface = Accessible(w.Control(id));
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(iface->parent());  // reachable from the window's tree, not a lone object
}

// Checks the tie from both ends: the field's accessible relation has to lead to a label, and that
// QLabel's buddy has to be the field.
void TestAccessibility::fieldsAreLabelledByTheirLabels() {
    Window w;
    QVERIFY(w.Show());
    const struct {
        QWidget* field;
        QString label;
    } cases[] = {
        {FilePanel(w.dlg)->m_editLayoutPath, QStringLiteral("レイアウト XML")},
        {FilePanel(w.dlg)->m_editStringsPath, QStringLiteral("String XML")},
        {OptionPanel(w.dlg)->m_editPrefix, QStringLiteral("接頭辞")},
        {OptionPanel(w.dlg)->m_editSuffix, QStringLiteral("接尾辞")},
        {w.dlg.LayoutResult(), QStringLiteral("レイアウト XML")},
        {w.dlg.StringsResult(), QStringLiteral("String XML")},
    };
    for (const auto& c : cases) {
        // Each entry pairs the related object's interface with the kind of relation. Exactly one
        // is expected, so a field with no label or with two fails here.
        const auto labels = Accessible(c.field)->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->text(QAccessible::Name), c.label);
        auto* label = qobject_cast<QLabel*>(labels.first().first->object());
        QVERIFY(label);
        // A QLabel has only one buddy, so the two labels reading "レイアウト XML" have to be separate
        // objects, one for the path field and one for the result pane. Comparing texts alone would
        // not notice a mix-up.
        QCOMPARE(label->buddy(), c.field);
    }
    // The heading of the option panel names the panel it heads.
    QCOMPARE(Name(OptionPanel(w.dlg)), QStringLiteral("Stringリソース生成オプション"));
}

void TestAccessibility::everyFocusableControlHasAName() {
    Window w;
    QVERIFY(w.Show());
    // Each page in file mode and in folder mode.
    const std::pair<int, int> views[] = {
        {ID_IMPORT_FILE, 0}, {ID_IMPORT_FILE, 1}, {ID_IMPORT_FOLDER, 0}, {ID_IMPORT_FOLDER, 1}};
    // One window goes through all four views in turn, so this also covers names that must change
    // when the mode switches back and forth.
    for (const auto& [method, page] : views) {
        w.dlg.FindCommand(method)->trigger();
        w.dlg.Tabs()->setCurrentIndex(page);
        const QWidgetList controls = FocusableControls(&w.dlg);
        // Without a lower bound, an empty list would let the loop below pass with nothing checked.
        QVERIFY(controls.size() >= 7);
        // Starts empty for each view: a name must be unique among the controls shown together, but
        // may return on another page.
        QStringList names;
        for (QWidget* control : controls) {
            if (qobject_cast<QTabBar*>(control)) {
                continue;  // read by its tabs, below
            }
            QVERIFY2(!Name(control).isEmpty(), qPrintable(control->objectName()));
            // No two controls answer to one name (a path field and a result pane once did).
            QVERIFY2(!names.contains(Name(control)), qPrintable(Name(control)));
            names.append(Name(control));
        }
        QAccessibleInterface* tabs = Accessible(w.dlg.Tabs()->tabBar());
        QVERIFY(tabs->childCount() >= 2);  // the tabs, then the bar's scroll buttons
        // The tab's accessible name leaves out the "(&C)" of its visible text. No Parse has run
        // here, so the edit tab has no count of names added to it either.
        QCOMPARE(tabs->child(0)->text(QAccessible::Name), QStringLiteral("変換"));
        QCOMPARE(tabs->child(1)->text(QAccessible::Name), QStringLiteral("編集"));
    }
}

void TestAccessibility::listCellsReadAsNameAndValue() {
    Window w;
    QVERIFY(w.Show());
    QTemporaryDir tmp;
    // One layout with two literals gives two rows, in the order of the texts: row 0 is "ようこそ" and
    // row 1 is "OK".
    ParseAndName(w, tmp.path(), {{"layout/main.xml", {"ようこそ", "OK"}}}, {"id_title", "id_ok"});
    CListCtrlEx* list = w.dlg.List();

    QAccessibleTableInterface* table = Accessible(list)->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->columnCount(), 2);
    // A cell's name is its column heading and its own text; its description is the other column in
    // the same form. Cell (0, 0) thus reads "名前: id_title", described by "値: ようこそ", and cell (0,
    // 1) the reverse.
    const struct {
        int row, column;
        const char16_t* name;
        const char16_t* description;
    } cells[] = {
        {0, 0, u"名前: id_title", u"値: ようこそ"},
        {0, 1, u"値: ようこそ", u"名前: id_title"},
        {1, 0, u"名前: id_ok", u"値: OK"},
        {1, 1, u"値: OK", u"名前: id_ok"},
    };
    for (const auto& c : cells) {
        QAccessibleInterface* cell = table->cellAt(c.row, c.column);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QString::fromUtf16(c.name));
        QCOMPARE(cell->text(QAccessible::Description), QString::fromUtf16(c.description));
    }
    // An edit made in the list is what a screen reader reads next.
    tessaly::testing::EditCell(list, 1, 1, QStringLiteral("了解"));
    // One edit shows in two places: in the name of the edited cell and in the description of its
    // neighbour. Both cells are asked for again through the same table interface, which must not
    // hold on to old texts.
    QCOMPARE(table->cellAt(1, 1)->text(QAccessible::Name), QStringLiteral("値: 了解"));
    QCOMPARE(table->cellAt(1, 0)->text(QAccessible::Description), QStringLiteral("値: 了解"));
}

// In folder mode each cell is still read with its own column, and the rest of the row in the
// order the user sees it: the file first.
void TestAccessibility::fileCellsReadInFolderMode() {
    Window w;
    QVERIFY(w.Show());
    w.dlg.FindCommand(ID_IMPORT_FOLDER)->trigger();
    QTemporaryDir tmp;
    ParseAndName(w, tmp.path(), {{"layout/main.xml", {"ようこそ"}}}, {"id_title"});
    CListCtrlEx* list = w.dlg.List();

    QAccessibleTableInterface* table = Accessible(list)->tableInterface();
    QVERIFY(table);
    // Folder mode adds the file column to the two of the test above.
    QCOMPARE(table->columnCount(), 3);
    // Columns 0 and 1 keep their model indexes, and the file has an index of its own although it
    // is shown first. Descriptions follow the shown order and skip the cell's own column, so the
    // value cell gives the file, then the name.
    const struct {
        int column;
        const char16_t* name;
        const char16_t* description;
    } cells[] = {
        {RowsModel::kFileColumn, u"ファイル: layout/main.xml", u"名前: id_title, 値: ようこそ"},
        {0, u"名前: id_title", u"ファイル: layout/main.xml, 値: ようこそ"},
        {1, u"値: ようこそ", u"ファイル: layout/main.xml, 名前: id_title"},
    };
    for (const auto& c : cells) {
        QAccessibleInterface* cell = table->cellAt(0, c.column);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QString::fromUtf16(c.name));
        QCOMPARE(cell->text(QAccessible::Description), QString::fromUtf16(c.description));
    }
}

void TestAccessibility::cellEditorIsAnnounced() {
    Window w;
    QVERIFY(w.Show());
    QTemporaryDir tmp;
    ParseAndName(w, tmp.path(), {{"layout/main.xml", {"ようこそ"}}}, {"id_title"});
    CListCtrlEx* list = w.dlg.List();
    list->setFocus();
    // Starts from a known cell, so that one press of Right lands on the value column, where F2
    // opens the editor.
    list->setCurrentIndex(list->model()->index(0, 0));
    QTest::keyClick(list, Qt::Key_Right);
    QTest::keyClick(list, Qt::Key_F2);

    // The key press opens the editor at once, so the focus is read without waiting, unlike after
    // the mouse click in tst_commands. QPointer turns null if the list deletes the editor.
    QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QAccessibleInterface* iface = Accessible(editor);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    // The editor is named by the column heading alone, without the value that the cell's own name
    // includes. The value is read through the text interface instead, and the rest of the row is
    // the description.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("値"));
    QCOMPARE(iface->text(QAccessible::Description), QStringLiteral("名前: id_title"));
    // The end offset is exclusive: the four characters of "ようこそ" are read as text(0, 4).
    QCOMPARE(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
             QStringLiteral("ようこそ"));
    // Ends the edit without committing it, before the window is destroyed.
    QTest::keyClick(editor, Qt::Key_Escape);
}

// The class with Q_OBJECT is defined in a .cpp, so the .moc include has to stay, after the class
// definition.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
