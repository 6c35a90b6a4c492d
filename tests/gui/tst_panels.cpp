// The input panels: drops on the path fields, the browse buttons through the open-file dialog,
// the dialog itself, and the generation options.
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

#include "panels/DropEdit.h"
#include "panels/OpenDialog.h"
#include "panels/TessalyFileModeDlg.h"
#include "panels/TessalyStringResourceOptionDlg.h"
#include "platform/DialogTemplate.h"
#include "platform/OpenFileDialog.h"
#include "platform/ScopedOverride.h"
#include "res/Resources.h"
#include "tests/gui/TestSupport.h"

using namespace tessaly;

using tessaly::testing::WhenModal;

namespace {

// Answers every open-file request with a fixed path (empty: the user cancelled) and records it.
class FakeOpenFiles final : public platform::OpenFileRunner {
public:
    // Left unset it is empty, so a test that never assigns it plays a user who cancels;
    // openDialogKeepsThePathOnCancel starts that way and sets a path just for its second call.
    QString answer;
    QList<platform::OpenFileRequest> requests;
    // Returns at once instead of waiting in a modal dialog, so a simulated click comes back with
    // its request already recorded. The list holds copies, which stay readable after the caller's
    // request is gone; `owner` inside them is still a plain pointer.
    QString Run(const platform::OpenFileRequest& request) override {
        requests << request;
        return answer;
    }
};

// Answers every folder request with a fixed path (empty: the user cancelled) and records it.
class FakeOpenFolders final : public platform::OpenFolderRunner {
public:
    QString answer;
    QList<platform::OpenFolderRequest> requests;
    // Works like the file runner, but through its own slot and list, so a test that installs both
    // can tell from the two counts which chooser a button opened.
    QString Run(const platform::OpenFolderRequest& request) override {
        requests << request;
        return answer;
    }
};

// The file panel inside a window of its own, which owns the open-file dialog.
struct FilePanel {
    // Must stay declared before `panel`: members are initialised in declaration order, and the
    // panel takes this window as its parent. The window also deletes the panel as its child, so
    // the fixture has no delete of its own.
    QWidget window;
    CTessalyFileModeDlg* panel = new CTessalyFileModeDlg(&window);
    FilePanel() {
        // The window starts at its default size, not the panel's, so it is fitted to the panel
        // before being shown; the simulated mouse clicks aim at widgets inside that area.
        window.resize(panel->size());
        window.show();
    }
    QPushButton* Button(int id) const { return platform::GetDlgItem<QPushButton>(panel, id); }
};

// Builds the payload from local file URLs in the order given, without looking at the disk, which
// is what lets a row drop a path that does not exist. The caller owns the result and must keep it
// alive through Drop, because the drag events hold just a raw pointer to it.
std::unique_ptr<QMimeData> Files(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths) {
        urls << QUrl::fromLocalFile(path);
    }
    data->setUrls(urls);
    return data;
}

// Drags `data` onto `target` as a file manager would, offering to copy or move; returns whether
// the drop was taken, and with which action.
bool Drop(QWidget* target, const QMimeData* data, Qt::DropAction* action = nullptr) {
    // Event positions are in the target's own coordinates, hence rect() and not geometry().
    const QPoint at = target->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(at, offered, data, Qt::LeftButton, Qt::NoModifier);
    // Move is proposed on purpose. If the target accepted the event without choosing an action,
    // Drop would report MoveAction, so a reported CopyAction shows that the target set it.
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &enter);
    // A drag refused on entering never reaches the drop, as in a real session, where Qt delivers
    // the drop to the widget that accepted the enter event. `action` is left untouched here, so
    // callers should start it at a value they do not expect.
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(QPointF(at), offered, data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &drop);
    if (action) {
        *action = drop.dropAction();
    }
    return drop.isAccepted();
}

// The widgets that take the focus from `start` on, pressing Tab `count` - 1 times.
QWidgetList TabOrder(QWidget* start, int count) {
    // Works on the whole window, because keyboard focus belongs to the active window: until it is
    // active, QApplication::focusWidget() gives null. If activation times out, the empty list
    // makes the caller's comparison fail instead of sending keys to a null widget.
    QWidget* window = start->window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        return {};
    }
    start->setFocus(Qt::TabFocusReason);
    // Records the widget that really has the focus rather than `start` itself, so a start widget
    // that does not take it shows up as a mismatch in the first place of the list.
    QWidgetList order{QApplication::focusWidget()};
    while (order.size() < count) {
        // The key goes to the current focus widget, not to `start`, since each Tab may have moved
        // the focus on.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget();
    }
    return order;
}

}  // namespace

// Qt Test runs initTestCase once, then the slots in declaration order, calling each test once per
// row of the slot with the same name plus "_data". The tests share the files in m_dir and do not
// change them; the panels, dialogs and fakes are built afresh inside each test, so a row cannot
// inherit field texts from another.
class TestPanels : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void filePanelLayout();
    void dropPutsTheFirstPathInTheField_data();
    void dropPutsTheFirstPathInTheField();
    void dropsThatAreRefused_data();
    void dropsThatAreRefused();
    void browseFillsOnlyItsOwnField_data();
    void browseFillsOnlyItsOwnField();
    void filterPairsInTheDialogsForm_data();
    void filterPairsInTheDialogsForm();
    void openDialogKeepsThePathOnCancel();
    void realDialogIsSetUpAsAsked();
    void realDialogReturnsATypedNameThatDoesNotExist();
    void realDialogAllFilesShowsNamesWithoutADot();
    void realDialogCancelled();
    void optionsPanelFields();
    void folderModeLabelAndChooser();
    void folderFillsTheStringsField_data();
    void folderFillsTheStringsField();
    void pathFieldsGrowWithThePanel();

private:
    QTemporaryDir m_dir;
    // Kept apart from m_dir, so settings files written by Qt cannot appear in the folder that the
    // file dialog lists.
    QTemporaryDir m_settings;
    QString Path(const QString& name) const {
        // The fields show paths with the platform's separators, while QTemporaryDir and file URLs
        // use forward slashes. Expected field texts therefore go through here, and payloads for
        // Files() use m_dir.filePath() directly.
        return QDir::toNativeSeparators(m_dir.filePath(name));
    }
};

void TestPanels::initTestCase() {
    // A failure in this function makes Qt Test skip all the tests, so none runs against a
    // half-made folder.
    QVERIFY(m_dir.isValid() && m_settings.isValid());
    // Qt's file dialog keeps its history in the user's settings; keep it away from them.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    // The files stay empty, as the tests depend on their names and existence alone. "notes" has no
    // dot on purpose: it separates a filter of "*" from one of "*.*".
    for (const QString name : {"main.xml", "strings.xml", "notes", "second.xml"}) {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("values")));
    // Modules: one res folder (with a build's copy and a hidden copy, which do not count), two
    // res folders, and none.
    for (const QString folder : {"app/src/main/res/layout", "app/src/main/res/values",
                                 "app/build/res/layout", "app/.cache/res/layout-land",
                                 "two/a/res/layout", "two/b/res/layout-land", "plain/src/main"}) {
        // mkpath creates the missing parents too. No strings.xml is put in any values folder, so
        // the path that folderFillsTheStringsField expects for "app" names a file that does not
        // exist yet.
        QVERIFY(QDir(m_dir.path()).mkpath(folder));
    }
}

void TestPanels::filePanelLayout() {
    FilePanel fixture;
    CTessalyFileModeDlg* panel = fixture.panel;
    QVERIFY(panel->m_editLayoutPath && panel->m_editStringsPath);
    // Each label with its mnemonic, which takes the focus to its field.
    QCOMPARE(panel->m_staticLayoutLabel->text(), QStringLiteral("レイアウト XML(&L)"));
    QCOMPARE(panel->m_staticStringsLabel->text(), QStringLiteral("String XML(&S)"));
    for (const int id : {res::IDC_BUTTON_BROWSE_LAYOUT, res::IDC_BUTTON_BROWSE_STRINGS}) {
        // U+2026 is the single ellipsis character; three separate dots would not compare equal.
        QCOMPARE(fixture.Button(id)->text(), QString(QChar(0x2026)));
    }
    // Without its own Q_OBJECT the panel would report the name of its base class here.
    QCOMPARE(panel->metaObject()->className(), "CTessalyFileModeDlg");
    // Tab moves from the layout field to the strings field, then to the two buttons.
    QCOMPARE(TabOrder(panel->m_editLayoutPath, 4),
             (QWidgetList{panel->m_editLayoutPath, panel->m_editStringsPath,
                          fixture.Button(res::IDC_BUTTON_BROWSE_LAYOUT),
                          fixture.Button(res::IDC_BUTTON_BROWSE_STRINGS)}));
}

// `onLayout` picks the field that receives the drop, and the names in `dropped` are relative to
// m_dir. The two "before" texts are put into the fields first, so that a replaced text and an
// untouched neighbour can both be seen.
void TestPanels::dropPutsTheFirstPathInTheField_data() {
    QTest::addColumn<bool>("onLayout");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("layoutBefore");
    QTest::addColumn<QString>("stringsBefore");
    QTest::newRow("one file") << true << QStringList{"strings.xml"} << ""
                              << "";
    // The names are not in alphabetical order, so sorting the drop would be noticed: the field
    // must show second.xml, not main.xml.
    QTest::newRow("several files, the first counts")
        << true << QStringList{"second.xml", "main.xml", "notes"} << ""
        << "";
    QTest::newRow("a folder") << true << QStringList{"values"} << ""
                              << "";
    QTest::newRow("any extension") << false << QStringList{"notes"} << ""
                                   << "";
    QTest::newRow("replaces the text") << true << QStringList{"main.xml"} << "typed before"
                                       << "";
    QTest::newRow("strings field, layout field untouched")
        << false << QStringList{"strings.xml"} << "layout text"
        << "strings text";
    // The path is taken over without a check that the file exists, just as the open dialog accepts
    // a new name.
    QTest::newRow("a file that does not exist") << false << QStringList{"gone.xml"} << ""
                                                << "";
}

void TestPanels::dropPutsTheFirstPathInTheField() {
    QFETCH(bool, onLayout);
    QFETCH(QStringList, dropped);
    QFETCH(QString, layoutBefore);
    QFETCH(QString, stringsBefore);
    FilePanel fixture;
    CDropEdit* target =
        onLayout ? fixture.panel->m_editLayoutPath : fixture.panel->m_editStringsPath;
    CDropEdit* other =
        onLayout ? fixture.panel->m_editStringsPath : fixture.panel->m_editLayoutPath;
    fixture.panel->m_editLayoutPath->setText(layoutBefore);
    fixture.panel->m_editStringsPath->setText(stringsBefore);
    // Read back from the field, not taken from the row, so the later comparison is with what the
    // widget really held before the drop.
    const QString otherBefore = other->text();

    QStringList paths;
    for (const QString& name : dropped) {
        paths << m_dir.filePath(name);
    }
    const auto data = Files(paths);
    // Drop leaves this alone when the enter event is refused, so CopyAction at the end cannot be a
    // leftover of the initial value.
    Qt::DropAction action = Qt::IgnoreAction;
    QVERIFY(Drop(target, data.get(), &action));

    QCOMPARE(target->text(), Path(dropped.first()));
    // The field also keeps the path of the last drop beside its text. It must be set on the
    // receiving field and stay empty on the other one.
    QCOMPARE(target->m_strDroppedPath, Path(dropped.first()));
    QCOMPARE(other->text(), otherBefore);
    QVERIFY(other->m_strDroppedPath.isEmpty());
    // The file manager is told the file was copied, never moved away.
    QCOMPARE(action, Qt::CopyAction);
}

void TestPanels::dropsThatAreRefused_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kind");
    QTest::newRow("prefix field") << "prefix"
                                  << "file";
    QTest::newRow("suffix field") << "suffix"
                                  << "file";
    QTest::newRow("dragged text on a path field") << "layout"
                                                  << "text";
    QTest::newRow("a web address on a path field") << "layout"
                                                   << "web";
    QTest::newRow("a disabled path field") << "disabled"
                                           << "file";
}

// Each row changes one thing about a drop that would otherwise be taken: the field that receives
// it, its enabled state, or the payload. The field's text and the layout field's m_strDroppedPath
// must both come through unchanged.
void TestPanels::dropsThatAreRefused() {
    QFETCH(QString, field);
    QFETCH(QString, kind);
    QWidget window;
    auto* files = new CTessalyFileModeDlg(&window);
    auto* options = new CTessalyStringResourceOptionDlg(&window);
    window.show();

    QLineEdit* target = files->m_editLayoutPath;
    if (field == QLatin1String("prefix")) {
        target = options->m_editPrefix;
    } else if (field == QLatin1String("suffix")) {
        target = options->m_editSuffix;
    } else if (field == QLatin1String("disabled")) {
        target->setEnabled(false);
    }
    // Done after the field may have been disabled: disabling stops user input, while setText still
    // works.
    target->setText(QStringLiteral("kept"));

    // The default payload is a good one, an existing local file, so in the prefix, suffix and
    // disabled rows the refusal must come from the field.
    auto data = Files({m_dir.filePath(QStringLiteral("main.xml"))});
    if (kind == QLatin1String("text")) {
        data = std::make_unique<QMimeData>();
        // A plain QLineEdit takes dropped text by default, so the path field has to refuse this
        // itself.
        data->setText(QStringLiteral("some text"));
    } else if (kind == QLatin1String("web")) {
        data->setUrls({QUrl(QStringLiteral("https://example.com/main.xml"))});
    }
    QVERIFY(!Drop(target, data.get()));
    QCOMPARE(target->text(), QStringLiteral("kept"));
    QVERIFY(files->m_editLayoutPath->m_strDroppedPath.isEmpty());
}

// The two "After" columns give the full expected state of both fields. "old layout" and "old
// strings" are the texts the test puts in beforehand, so seeing them again means the field was not
// touched. An empty `answer` is a cancelled dialog.
void TestPanels::browseFillsOnlyItsOwnField_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("layoutAfter");
    QTest::addColumn<QString>("stringsAfter");
    QTest::addColumn<QString>("title");
    const int layout = res::IDC_BUTTON_BROWSE_LAYOUT;
    const int strings = res::IDC_BUTTON_BROWSE_STRINGS;
    const QString layoutTitle = QStringLiteral("レイアウトXMLを選択してください");
    const QString stringsTitle = QStringLiteral("stringリソースを選択してください");
    QTest::newRow("layout, cancelled") << layout << "" << false << "old layout"
                                       << "old strings" << layoutTitle;
    QTest::newRow("layout, chosen")
        << layout << "/data/app/main.xml" << false << "/data/app/main.xml"
        << "old strings" << layoutTitle;
    QTest::newRow("strings, cancelled") << strings << "" << false << "old layout"
                                        << "old strings" << stringsTitle;
    QTest::newRow("strings, chosen")
        << strings << "/data/values/strings.xml" << false << "old layout"
        << "/data/values/strings.xml" << stringsTitle;
    // A disabled field still takes the chosen path, since the browse button stays usable and sets
    // the text from code.
    QTest::newRow("layout, chosen into a disabled field")
        << layout << "/data/app/main.xml" << true << "/data/app/main.xml"
        << "old strings" << layoutTitle;
    QTest::newRow("strings, chosen into a disabled field")
        << strings << "/data/values/strings.xml" << true << "old layout"
        << "/data/values/strings.xml" << stringsTitle;
}

void TestPanels::browseFillsOnlyItsOwnField() {
    QFETCH(int, button);
    QFETCH(QString, answer);
    QFETCH(bool, disabled);
    QFETCH(QString, layoutAfter);
    QFETCH(QString, stringsAfter);
    QFETCH(QString, title);
    FakeOpenFiles fake;
    fake.answer = answer;
    // Must be in place before the click, or a real modal dialog would open and hold up the test.
    // Declared after `fake`, it is destroyed first, so the override ends before the object it
    // points to.
    platform::ScopedOverride<platform::OpenFileRunner*> scoped(platform::OpenFileRunnerSlot(),
                                                               &fake);
    FilePanel fixture;
    CTessalyFileModeDlg* panel = fixture.panel;
    panel->m_editLayoutPath->setText(QStringLiteral("old layout"));
    panel->m_editStringsPath->setText(QStringLiteral("old strings"));
    panel->m_editLayoutPath->setEnabled(!disabled);
    panel->m_editStringsPath->setEnabled(!disabled);

    QTest::mouseClick(fixture.Button(button), Qt::LeftButton);

    QCOMPARE(fake.requests.size(), 1);
    const platform::OpenFileRequest& request = fake.requests.first();
    QCOMPARE(request.title, title);
    // The owner is the top-level window, not the panel that holds the button.
    QCOMPARE(request.owner, &fixture.window);
    QCOMPARE(request.nameFilters, (QStringList{"xml (*.xml)", "All files (*)"}));
    QCOMPARE(request.selectedNameFilter, QStringLiteral("xml (*.xml)"));
    QCOMPARE(panel->m_editLayoutPath->text(), layoutAfter);
    QCOMPARE(panel->m_editStringsPath->text(), stringsAfter);
}

// The input is a flat list of display texts and patterns in turn; the output has one "text
// (patterns)" entry per pair, the form QFileDialog expects.
void TestPanels::filterPairsInTheDialogsForm_data() {
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("the browse buttons' list") << QStringList{"xml", "*.xml", "All files", "*.*"}
                                              << QStringList{"xml (*.xml)", "All files (*)"};
    // The patterns are split at the semicolons, the blank before "*.*" is trimmed, and "*.*"
    // becomes "*", since Qt would take the dot literally and hide names without one.
    QTest::newRow("several patterns")
        << QStringList{"Documents", "*.xml;*.txt; *.*"} << QStringList{"Documents (*.xml *.txt *)"};
    QTest::newRow("a display text without its pattern")
        << QStringList{"xml", "*.xml", "alone"} << QStringList{"xml (*.xml)"};
    // The empty string at index 2 stands where a display text is due and ends the list, so even
    // the well-formed pair "text", "*.txt" after it is dropped.
    QTest::newRow("an empty text ends the list")
        << QStringList{"xml", "*.xml", "", "*.txt", "text", "*.txt"} << QStringList{"xml (*.xml)"};
    QTest::newRow("no filters") << QStringList{} << QStringList{};
}

void TestPanels::filterPairsInTheDialogsForm() {
    QFETCH(QStringList, filters);
    QFETCH(QStringList, expected);
    QCOMPARE(OpenDialog::NameFilters(filters), expected);
}

void TestPanels::openDialogKeepsThePathOnCancel() {
    FakeOpenFiles fake;
    platform::ScopedOverride<platform::OpenFileRunner*> scoped(platform::OpenFileRunnerSlot(),
                                                               &fake);
    OpenDialog dialog;
    QString path = QStringLiteral("/kept/path.xml");
    dialog.Show(QStringLiteral("title"), path, nullptr, {});
    QCOMPARE(path, QStringLiteral("/kept/path.xml"));
    QCOMPARE(fake.requests.first().owner, nullptr);
    // With no filters there is no first entry to preselect, so the request must carry an empty
    // selection.
    QVERIFY(fake.requests.first().selectedNameFilter.isEmpty());

    // The same dialog object is used again, now with an answer: the path passed by reference is
    // overwritten only when the runner returns one.
    fake.answer = QStringLiteral("/chosen.xml");
    dialog.Show(QStringLiteral("title"), path, nullptr, {"xml", "*.xml"});
    QCOMPARE(path, QStringLiteral("/chosen.xml"));
}

void TestPanels::realDialogIsSetUpAsAsked() {
    QWidget owner;
    platform::OpenFileRequest request;
    request.owner = &owner;
    request.title = QStringLiteral("レイアウトXMLを選択してください");
    request.nameFilters = OpenDialog::NameFilters({"xml", "*.xml", "All files", "*.*"});
    request.selectedNameFilter = request.nameFilters.first();
    QFileDialog dialog(&owner);
    // The checks below look up child widgets by the object names Qt gives them, and those exist
    // just in Qt's own dialog, not in the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    platform::ConfigureOpenFileDialog(dialog, request);
    QCOMPARE(dialog.windowTitle(), request.title);
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QCOMPARE(dialog.acceptMode(), QFileDialog::AcceptOpen);
    QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);  // one file, existing or not
    QCOMPARE(dialog.nameFilters(), request.nameFilters);
    // The list of types shows their names alone, the first one selected.
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QCOMPARE(types->count(), 2);
    QCOMPARE(types->itemText(0), QStringLiteral("xml"));
    QCOMPARE(types->itemText(1), QStringLiteral("All files"));
    QCOMPARE(types->currentIndex(), 0);
}

void TestPanels::realDialogReturnsATypedNameThatDoesNotExist() {
    // This attribute is application-wide and stays set for the tests that run later. It has to be
    // set before the dialog is created, so that the hook gets a QFileDialog with its own child
    // widgets.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QString typed = m_dir.filePath(QStringLiteral("new/not-yet.xml"));
    // The hook is set up before Show, because Show does not return until the dialog is closed.
    // Neither the file nor its folder "new" exists, yet the typed name has to be accepted.
    WhenModal([typed](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY(dialog);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(typed);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    OpenDialog dialog;
    QString path;
    dialog.Show(QStringLiteral("title"), path, nullptr, {"xml", "*.xml"});
    QCOMPARE(path, QDir::toNativeSeparators(typed));
}

void TestPanels::realDialogAllFilesShowsNamesWithoutADot() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    platform::OpenFileRequest request;
    request.nameFilters = OpenDialog::NameFilters({"xml", "*.xml", "All files", "*.*"});
    request.selectedNameFilter = request.nameFilters.first();
    QFileDialog dialog;
    platform::ConfigureOpenFileDialog(dialog, request);
    dialog.setDirectory(m_dir.path());
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    QVERIFY(list);
    const auto shown = [list](const QString& name) {
        // Fetched again on each call, because the view's root index can change while the file
        // system model loads the folder.
        const QModelIndex root = list->rootIndex();
        for (int row = 0; row < list->model()->rowCount(root); ++row) {
            if (list->model()->index(row, 0, root).data().toString() == name) {
                return true;
            }
        }
        return false;
    };
    // The model fills in the background, hence the retry. It also has to come before the check on
    // "notes", which would hold trivially for a list that is still empty.
    QTRY_VERIFY(shown(QStringLiteral("main.xml")));
    QVERIFY(!shown(QStringLiteral("notes")));
    dialog.selectNameFilter(request.nameFilters.at(1));
    QTRY_VERIFY(shown(QStringLiteral("notes")));
    QVERIFY(shown(QStringLiteral("main.xml")));
}

void TestPanels::realDialogCancelled() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    WhenModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
    OpenDialog dialog;
    QString path = QStringLiteral("before");
    dialog.Show(QStringLiteral("title"), path, nullptr, {"xml", "*.xml"});
    QCOMPARE(path, QStringLiteral("before"));
}

// Both runners are faked and both leave `answer` empty, so the clicks change no field and the
// request counts alone tell which chooser opened. They go from one folder and no file request, to
// one of each, to one folder and two file requests after the switch back.
void TestPanels::folderModeLabelAndChooser() {
    FakeOpenFiles files;
    FakeOpenFolders folders;
    platform::ScopedOverride<platform::OpenFileRunner*> scopedFiles(platform::OpenFileRunnerSlot(),
                                                                    &files);
    platform::ScopedOverride<platform::OpenFolderRunner*> scopedFolders(
        platform::OpenFolderRunnerSlot(), &folders);
    FilePanel fixture;
    CTessalyFileModeDlg* panel = fixture.panel;
    QPushButton* browse = fixture.Button(res::IDC_BUTTON_BROWSE_LAYOUT);

    panel->SetFolderMode(true);
    QCOMPARE(panel->m_staticLayoutLabel->text(), QStringLiteral("res フォルダー(&R)"));
    QCOMPARE(panel->m_editLayoutPath->accessibleName(), QStringLiteral("res フォルダー"));
    // The label's mnemonic moves the focus to its buddy, so the link has to survive the change of
    // text.
    QCOMPARE(panel->m_staticLayoutLabel->buddy(), panel->m_editLayoutPath);
    QCOMPARE(browse->accessibleName(), QStringLiteral("res フォルダーを選択"));
    QVERIFY(panel->m_editLayoutPath->acceptDrops());
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(files.requests.size(), 0);
    QCOMPARE(folders.requests.size(), 1);
    QCOMPARE(folders.requests.first().title, QStringLiteral("res フォルダーを選択してください"));
    QCOMPARE(folders.requests.first().owner, &fixture.window);
    // The strings field's "…" still chooses a file.
    QTest::mouseClick(fixture.Button(res::IDC_BUTTON_BROWSE_STRINGS), Qt::LeftButton);
    QCOMPARE(files.requests.size(), 1);

    // Back to files: the field, its label and its "…" are what they were.
    panel->SetFolderMode(false);
    QCOMPARE(panel->m_staticLayoutLabel->text(), QStringLiteral("レイアウト XML(&L)"));
    QCOMPARE(browse->accessibleName(), QStringLiteral("レイアウト XMLを選択"));
    QVERIFY(panel->m_editLayoutPath->toolTip().isEmpty());
    QTest::mouseClick(browse, Qt::LeftButton);
    QCOMPARE(folders.requests.size(), 1);
    QCOMPARE(files.requests.size(), 2);
}

void TestPanels::folderFillsTheStringsField_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("strings");  // relative to the test folder; empty: left as it was
    const struct {
        const char* name;
        const char* folder;
        const char* strings;
    } cases[] = {
        {"a res folder", "app/src/main/res", "app/src/main/res/values/strings.xml"},
        {"a module with one res folder", "app", "app/src/main/res/values/strings.xml"},
        {"a module with two res folders", "two", ""},
        {"a folder without a res folder", "plain", ""},
        {"a folder that does not exist", "nowhere", ""},
    };
    for (const auto& c : cases) {
        for (const char* how : {"chosen", "dropped", "typed"}) {
            // Five folders in three ways give fifteen rows, named for instance "a module with one
            // res folder, typed". All three ways must lead to the same result.
            QTest::addRow("%s, %s", c.name, how)
                << QString::fromLatin1(how) << QString::fromUtf8(c.folder)
                << QString::fromUtf8(c.strings);
        }
    }
}

// In folder mode, settling on a folder fills the strings field if exactly one res folder is found.
// "app" holds three folders named res, but those under build and .cache do not count, which leaves
// app/src/main/res; "two" has two that count, so the field keeps its text.
void TestPanels::folderFillsTheStringsField() {
    QFETCH(QString, how);
    QFETCH(QString, folder);
    QFETCH(QString, strings);
    FakeOpenFolders folders;
    folders.answer = Path(folder);
    platform::ScopedOverride<platform::OpenFolderRunner*> scoped(platform::OpenFolderRunnerSlot(),
                                                                 &folders);
    FilePanel fixture;
    CTessalyFileModeDlg* panel = fixture.panel;
    panel->SetFolderMode(true);
    // A text that is not empty lets the rows that expect no change tell a kept field from a
    // cleared one.
    panel->m_editStringsPath->setText(QStringLiteral("typed strings"));

    if (how == QLatin1String("dropped")) {
        const auto data = Files({m_dir.filePath(folder)});
        QVERIFY(Drop(panel->m_editLayoutPath, data.get()));
    } else if (how == QLatin1String("typed")) {
        panel->m_editLayoutPath->setFocus();
        QTest::keyClicks(panel->m_editLayoutPath, Path(folder));
        // The typed path passes through many incomplete folders on the way; Return marks it as
        // finished.
        QTest::keyClick(panel->m_editLayoutPath, Qt::Key_Return);
    } else {
        QTest::mouseClick(fixture.Button(res::IDC_BUTTON_BROWSE_LAYOUT), Qt::LeftButton);
    }
    QCOMPARE(panel->m_editLayoutPath->text(), Path(folder));
    QCOMPARE(panel->m_editStringsPath->text(),
             strings.isEmpty() ? QStringLiteral("typed strings") : Path(strings));
    // The filled-in field stays the user's to edit, and leaving the folder field unchanged
    // keeps the edit.
    QVERIFY(panel->m_editStringsPath->isEnabled() && !panel->m_editStringsPath->isReadOnly());
    panel->m_editStringsPath->setText(QStringLiteral("edited"));
    // A second Return with the same folder in the field must not fill the strings field again, or
    // it would overwrite the user's edit.
    QTest::keyClick(panel->m_editLayoutPath, Qt::Key_Return);
    QCOMPARE(panel->m_editStringsPath->text(), QStringLiteral("edited"));

    // In file mode a dropped folder is a path like any other.
    panel->SetFolderMode(false);
    panel->m_editStringsPath->setText(QStringLiteral("kept"));
    // The folder "app" is one that would fill the strings field in folder mode, so "kept" shows
    // that the mode was really left.
    const auto data = Files({m_dir.filePath(QStringLiteral("app"))});
    QVERIFY(Drop(panel->m_editLayoutPath, data.get()));
    QCOMPARE(panel->m_editStringsPath->text(), QStringLiteral("kept"));
}

void TestPanels::pathFieldsGrowWithThePanel() {
    FilePanel fixture;
    CTessalyFileModeDlg* panel = fixture.panel;
    QPushButton* browse = fixture.Button(res::IDC_BUTTON_BROWSE_STRINGS);
    const QRect field = panel->m_editStringsPath->geometry();
    const QRect button = browse->geometry();
    const QRect label = panel->m_staticStringsLabel->geometry();
    // Only the width changes, so the 300 pixels must go entirely to the two fields. The fixture
    // has already shown the panel, which matters because Qt holds back the resize event of a
    // hidden widget until it is shown.
    panel->resize(panel->width() + 300, panel->height());
    // adjusted() moves just the right edge, so the field keeps its place and widens; translated()
    // below moves the button by the same amount without resizing it.
    QCOMPARE(panel->m_editStringsPath->geometry(), field.adjusted(0, 0, 300, 0));
    QCOMPARE(panel->m_editLayoutPath->width(), field.width() + 300);
    QCOMPARE(browse->geometry(), button.translated(300, 0));
    QCOMPARE(panel->m_staticStringsLabel->geometry(), label);
}

void TestPanels::optionsPanelFields() {
    QWidget window;
    auto* panel = new CTessalyStringResourceOptionDlg(&window);
    window.show();
    QVERIFY(panel->m_editPrefix && panel->m_editSuffix);
    QVERIFY(panel->m_editPrefix->text().isEmpty() && panel->m_editSuffix->text().isEmpty());
    QCOMPARE(TabOrder(panel->m_editPrefix, 2),
             (QWidgetList{panel->m_editPrefix, panel->m_editSuffix}));
    // Collects the labels in the order the panel holds its children, so the comparison fixes their
    // order as well as their texts.
    QStringList labels;
    for (const QLabel* label : panel->findChildren<QLabel*>()) {
        labels << label->text();
    }
    // The caption is too wide for its place in the window's fonts: it breaks between its words.
    QCOMPARE(labels, (QStringList{"接頭辞(&P)", "接尾辞(&U)", "Stringリソース\n生成オプション"}));
    // Typed text reaches the reader as typed, blanks included.
    panel->m_editPrefix->setFocus();
    QTest::keyClicks(panel->m_editPrefix, QStringLiteral(" app_ "));
    QCOMPARE(panel->m_editPrefix->text(), QStringLiteral(" app_ "));
}

QTEST_MAIN(TestPanels)
#include "tst_panels.moc"
