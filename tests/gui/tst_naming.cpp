// The naming command through the real window: a layout with repeated texts is parsed, one copy
// renamed by hand, the command run and the pair saved; strings.xml gains one entry per text, and
// the saved pair builds and names the texts the layout showed. A rename in the list renames the
// whole resource, in every mode.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "engine/AndroidRules.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "platform/MessageBox.h"
#include "platform/ScopedOverride.h"
#include "res/Resources.h"
#include "tests/gui/AaptBuild.h"
#include "tests/gui/DialogWindow.h"
#include "tests/gui/RecordingMessages.h"
#include "tests/gui/TestSupport.h"

using namespace tessaly::res;
using tessaly::testing::EditCell;
using tessaly::testing::FilePanel;
using tessaly::testing::ReadBytes;
using tessaly::testing::Run;
using tessaly::testing::TypeInto;
using tessaly::testing::WriteBytes;

namespace {

using tessaly::testing::RecordingMessages;

// name -> content of every <string> of a saved strings file; a name written twice fails.
QMap<QString, QString> SavedEntries(const QString& strings) {
    QMap<QString, QString> entries;
    static const QRegularExpression entry(
        QStringLiteral("<string name=\"([^\"]*)\">(.*)</string>"));
    for (const QRegularExpressionMatch& m : entry.globalMatch(strings)) {
        if (entries.contains(m.captured(1))) {
            QTest::qFail(qPrintable("written twice: " + m.captured(1)), __FILE__, __LINE__);
        }
        entries.insert(m.captured(1), m.captured(2));
    }
    return entries;
}

}  // namespace

class TestNaming : public QObject {
    Q_OBJECT

private slots:
    // The same text three times and twice, one copy renamed by hand after the others, a text
    // mostly in another script, and one strings.xml already has.
    void repeatedTextsBecomeOneEntryEach() {
        const QStringList values = {QStringLiteral("测试文案测试文案测试"),
                                    QStringLiteral("测试文案测试文案测试"),
                                    QStringLiteral("Save changes"),
                                    QStringLiteral("测试文案测试文案测试"),
                                    QStringLiteral("Save changes"),
                                    QStringLiteral("内容超出，压缩每一个child"),
                                    QStringLiteral("Demo")};
        const QStringList attributes = {
            "text", "text", "text", "text", "hint", "text", "contentDescription"};
        QByteArray layout =
            "<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/android\">\n";
        for (int i = 0; i < values.size(); ++i) {
            layout += "<TextView android:" + attributes[i].toUtf8() + "=\"" + values[i].toUtf8() +
                      "\"/>\n";
        }
        layout += "</LinearLayout>\n";
        QTemporaryDir tmp;
        const QString layoutPath = tmp.filePath("activity_main.xml");
        const QString stringsPath = tmp.filePath("strings.xml");
        WriteBytes(layoutPath, layout);
        WriteBytes(stringsPath,
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
                   "    <string name=\"app_name\">Demo</string>\n</resources>\n");

        RecordingMessages messages;
        const tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*> scope(
            tessaly::platform::MessageRunnerSlot(), &messages);
        tessaly::testing::DialogWindow w;
        QVERIFY(w.Show());
        CTessalyDlg& dlg = w.dlg;
        TypeInto(FilePanel(dlg)->m_editLayoutPath, layoutPath);
        TypeInto(FilePanel(dlg)->m_editStringsPath, stringsPath);
        Run(dlg, ID_FILE_PARSE);
        QTabBar* bar = dlg.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        CListCtrlEx* list = dlg.List();
        QCOMPARE(list->GetItemCount(), int(values.size()));
        EditCell(list, 3, 0, QStringLiteral("sample_text"));
        Run(dlg, ID_FILE_NAME_FROM_VALUES);

        const QStringList expected = {"sample_text", "sample_text",  "save_changes",
                                      "sample_text", "save_changes", "activity_main_text_6",
                                      "app_name"};
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QCOMPARE(list->GetItemText(row, 0), expected[row]);
            QCOMPARE(list->GetCellWarning(row, 0), QString());
        }
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());  // "変換"
        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(messages.LogTexts(), QStringList());

        // One entry per text: the existing one and the three new names, each written once.
        const QByteArray savedStrings = ReadBytes(stringsPath);
        const QMap<QString, QString> entries = SavedEntries(QString::fromUtf8(savedStrings));
        QCOMPARE(entries.keys(),
                 QStringList({"activity_main_text_6", "app_name", "sample_text", "save_changes"}));
        // Each reference of the saved layout names the text its literal showed.
        const QString savedLayout = QString::fromUtf8(ReadBytes(layoutPath));
        static const QRegularExpression reference(QStringLiteral("=\"@string/([^\"]*)\""));
        int at = 0;
        for (const QRegularExpressionMatch& m : reference.globalMatch(savedLayout)) {
            QVERIFY(at < values.size());
            QCOMPARE(entries.value(m.captured(1)),
                     QString::fromStdU16String(
                         tessaly::EscapeForStringResource(values[at].toStdU16String())));
            ++at;
        }
        QCOMPARE(at, int(values.size()));
        if (const QString missing = tessaly::testing::AaptMissingReason(); !missing.isEmpty()) {
            QSKIP(qPrintable(missing));
        }
        const QString said = tessaly::testing::BuildWithAapt2(savedLayout.toUtf8(), savedStrings);
        QVERIFY2(said.isEmpty(), qPrintable(said));
    }

    // In every mode: renaming one of several rows that still carry their own placeholders renames
    // that row alone; once the naming command has given a text's rows one name, renaming any of
    // them renames them all (not the rows that hold the name for another text), and Save writes
    // one entry for the text.
    void renamingARowRenamesItsResource_data() {
        QTest::addColumn<int>("mode");
        QTest::newRow("file") << int(ID_IMPORT_FILE);
        QTest::newRow("clipboard") << int(ID_IMPORT_CLIPBOARD);
        QTest::newRow("folder") << int(ID_IMPORT_FOLDER);
    }
    void renamingARowRenamesItsResource() {
        QFETCH(int, mode);
        const QByteArray layout =
            "<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
            "<TextView android:text=\"Hello\"/>\n<Button android:text=\"Hello\"/>\n"
            "<TextView android:text=\"Bye\"/>\n<TextView android:text=\"Bye\"/>\n"
            "<EditText android:hint=\"Hello\"/>\n</LinearLayout>\n";
        QTemporaryDir tmp;
        const QString res = tmp.filePath("res");
        QVERIFY(QDir().mkpath(res + "/layout") && QDir().mkpath(res + "/values"));
        const QString layoutPath = res + "/layout/activity_main.xml";
        const QString stringsPath = res + "/values/strings.xml";
        WriteBytes(layoutPath, mode == ID_IMPORT_CLIPBOARD ? QByteArray() : layout);
        WriteBytes(stringsPath,
                   "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<resources>\n"
                   "    <string name=\"app_name\">Demo</string>\n</resources>\n");
        QGuiApplication::clipboard()->setText(QString::fromUtf8(layout));

        RecordingMessages messages;
        messages.answer = true;  // clipboard mode asks before it replaces strings.xml
        const tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*> scope(
            tessaly::platform::MessageRunnerSlot(), &messages);
        tessaly::testing::DialogWindow w;
        QVERIFY(w.Show());
        CTessalyDlg& dlg = w.dlg;
        if (mode == ID_IMPORT_FOLDER) {
            Run(dlg, mode);
        }
        // The fields are greyed in clipboard mode: they are filled in before it is chosen.
        TypeInto(FilePanel(dlg)->m_editLayoutPath, mode == ID_IMPORT_FOLDER ? res : layoutPath);
        TypeInto(FilePanel(dlg)->m_editStringsPath, stringsPath);
        Run(dlg, mode);
        Run(dlg, ID_FILE_PARSE);
        QTabBar* bar = dlg.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        CListCtrlEx* list = dlg.List();
        QCOMPARE(list->GetItemCount(), 5);
        const QString placeholder3 = list->GetItemText(3, 0);

        EditCell(list, 2, 0, QStringLiteral("farewell"));
        QCOMPARE(list->GetItemText(2, 0), QStringLiteral("farewell"));
        QCOMPARE(list->GetItemText(3, 0), placeholder3);

        Run(dlg, ID_FILE_NAME_FROM_VALUES);
        const QStringList named = {"hello", "hello", "farewell", "farewell", "hello"};
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(list->GetItemText(row, 0), named[row]);
        }
        // "Bye" under the name of "Hello": one name for two texts, marked in all five rows.
        EditCell(list, 2, 0, QStringLiteral("hello"));
        QTRY_VERIFY(!list->GetCellWarning(0, 0).isEmpty());
        QTRY_VERIFY(!list->GetCellWarning(3, 0).isEmpty());
        EditCell(list, 4, 0, QStringLiteral("greeting"));
        const QStringList renamed = {"greeting", "greeting", "hello", "hello", "greeting"};
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(list->GetItemText(row, 0), renamed[row]);
        }
        EditCell(list, 3, 0, QStringLiteral("see_you"));
        QCOMPARE(list->GetItemText(2, 0), QStringLiteral("see_you"));
        for (int row = 0; row < 5; ++row) {
            QTRY_COMPARE(list->GetCellWarning(row, 0), QString());
        }

        Run(dlg, ID_FILE_SAVE);
        QCOMPARE(messages.LogTexts().size(), mode == ID_IMPORT_CLIPBOARD ? 1 : 0);
        const QMap<QString, QString> entries =
            SavedEntries(QString::fromUtf8(ReadBytes(stringsPath)));
        // Clipboard mode starts from the empty strings document, so app_name is not kept.
        QStringList keys = {"greeting", "see_you"};
        if (mode != ID_IMPORT_CLIPBOARD) {
            keys.prepend("app_name");
        }
        QCOMPARE(entries.keys(), keys);
        QCOMPARE(entries.value("greeting"), QStringLiteral("Hello"));
        QCOMPARE(entries.value("see_you"), QStringLiteral("Bye"));
        QCOMPARE(ReadBytes(layoutPath).count("@string/greeting"), 3);
    }
};

QTEST_MAIN(TestNaming)
#include "tst_naming.moc"
