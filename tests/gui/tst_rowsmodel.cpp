// The list as a view of the conversion: the model over a conversion's rows (its cells, marks and
// edits), and the real window, where an edit, a naming run and a Save all go through the
// conversion and never through texts kept in the list.
#include <QAbstractItemModel>
#include <QLineEdit>
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

#include "core/Conversion.h"
#include "core/RowsModel.h"
#include "platform/MessageBox.h"
#include "platform/ScopedOverride.h"
#include "res/Resources.h"
#include "tests/gui/DialogWindow.h"
#include "tests/gui/RecordingMessages.h"
#include "tests/gui/TestSupport.h"

using tessaly::core::RowsModel;

namespace {

tessaly::core::LayoutInput Layout(const QString& resPath, const QString& text) {
    tessaly::core::LayoutInput input;
    input.resPath = resPath;
    input.text = text;
    return input;
}

// Two layouts of a res folder: "Hi" twice and "Bye" in the first, "Hi" in the second.
tessaly::core::Conversion TwoLayouts() {
    return tessaly::core::Conversion(
        {Layout("layout/a.xml",
                "<A android:text=\"Hi\" android:hint=\"Hi\"/><B android:text=\"Bye\"/>"),
         Layout("layout-land/a.xml", "<A android:text=\"Hi\"/>")},
        {}, {});
}

QString Cell(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole) {
    return model.index(row, column).data(role).toString();
}

// The rows a dataChanged signal covers: its first and last row.
std::pair<int, int> ChangedRows(const QList<QVariant>& signal) {
    return {signal.at(0).toModelIndex().row(), signal.at(1).toModelIndex().row()};
}

}  // namespace

class TestRowsModel : public QObject {
    Q_OBJECT

private slots:
    // Each row's name and value, and for a res folder's conversion its layout, whole in its
    // tooltip and never edited; a name's mark is its tooltip too, counted as the tab counts it.
    void cellsShowTheConversion() {
        tessaly::core::Conversion conversion = TwoLayouts();
        RowsModel model;
        model.SetConversion(&conversion, true);
        QCOMPARE(model.rowCount(), 4);
        QCOMPARE(model.columnCount(), 2);
        model.ShowFileColumn(true);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(RowsModel::kFileColumn, Qt::Horizontal).toString(),
                 QStringLiteral("ファイル"));
        const auto placeholder = QString::fromStdU16String(conversion.rows()[2].generatedName);
        QCOMPARE(Cell(model, 2, RowsModel::kNameColumn), placeholder);
        QCOMPARE(Cell(model, 2, RowsModel::kValueColumn), QStringLiteral("Bye"));
        QCOMPARE(Cell(model, 3, RowsModel::kFileColumn), QStringLiteral("layout-land/a.xml"));
        QCOMPARE(Cell(model, 3, RowsModel::kFileColumn, Qt::ToolTipRole),
                 QStringLiteral("layout-land/a.xml:1\n<A>"));
        QVERIFY(model.flags(model.index(0, RowsModel::kNameColumn)) & Qt::ItemIsEditable);
        QVERIFY(model.flags(model.index(0, RowsModel::kValueColumn)) & Qt::ItemIsEditable);
        QVERIFY(!(model.flags(model.index(0, RowsModel::kFileColumn)) & Qt::ItemIsEditable));
        QVERIFY(!model.setData(model.index(0, RowsModel::kFileColumn), "layout/b.xml"));

        QCOMPARE(Cell(model, 0, RowsModel::kNameColumn, RowsModel::kMarkRole), QString());
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QCOMPARE(model.UpdateMarks().placeholders, 4);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(ChangedRows(changed.takeFirst()), std::make_pair(0, 3));
        const QString mark = Cell(model, 1, RowsModel::kNameColumn, RowsModel::kMarkRole);
        QCOMPARE(mark, tessaly::core::MarkNames(conversion).reasons[1]);
        QVERIFY(!mark.isEmpty());
        QCOMPARE(Cell(model, 1, RowsModel::kNameColumn, Qt::ToolTipRole),
                 mark + QStringLiteral("\n\nlayout/a.xml:1\n<A>"));
        QCOMPARE(Cell(model, 1, RowsModel::kValueColumn, RowsModel::kMarkRole), QString());
        // Marks that stay as they were are not drawn again.
        model.UpdateMarks();
        QCOMPARE(changed.size(), 0);

        // A conversion of one layout has no file to show.
        model.SetConversion(&conversion, false);
        QCOMPARE(Cell(model, 0, RowsModel::kFileColumn), QString());
        model.ShowFileColumn(false);
        QCOMPARE(model.columnCount(), 2);
    }

    // An edit goes straight into the conversion, with the conversion's rules: a placeholder row
    // is renamed alone, a named row takes its whole resource along, and the rows it renamed are
    // shown again. The naming command's names are shown the same way. Only a change is an edit,
    // and the conversion tells when the rows differ from what it gave.
    void editsGoStraightIntoTheConversion() {
        tessaly::core::Conversion conversion = TwoLayouts();
        RowsModel model;
        model.SetConversion(&conversion, true);
        QSignalSpy edited(&model, &RowsModel::edited);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const std::vector<tessaly::core::ConversionRow>& rows = conversion.rows();

        QVERIFY(model.setData(model.index(2, RowsModel::kValueColumn), "See you"));
        QCOMPARE(rows[2].value, std::u16string(u"See you"));
        QVERIFY(conversion.RowsEditedSinceSave());
        QVERIFY(model.setData(model.index(2, RowsModel::kValueColumn), "See you"));
        QCOMPARE(edited.size(), 1);
        QVERIFY(model.setData(model.index(2, RowsModel::kValueColumn), "Bye"));
        QVERIFY(!conversion.RowsEditedSinceSave());

        changed.clear();
        QVERIFY(model.setData(model.index(3, RowsModel::kNameColumn), "wave"));
        QCOMPARE(rows[3].name, std::u16string(u"wave"));
        QCOMPARE(rows[0].name, rows[0].generatedName);
        QCOMPARE(ChangedRows(changed.takeFirst()), std::make_pair(3, 3));

        QVERIFY(model.ProposeNames());
        QCOMPARE(Cell(model, 0, RowsModel::kNameColumn), QStringLiteral("wave"));
        QCOMPARE(Cell(model, 2, RowsModel::kNameColumn), QString::fromStdU16String(rows[2].name));
        QCOMPARE(ChangedRows(changed.takeFirst()), std::make_pair(0, 2));
        QVERIFY(!model.ProposeNames());  // nothing new: nothing shown again
        QCOMPARE(changed.size(), 0);

        QVERIFY(model.setData(model.index(1, RowsModel::kNameColumn), "greeting"));
        for (const int row : {0, 1, 3}) {
            QCOMPARE(Cell(model, row, RowsModel::kNameColumn), QStringLiteral("greeting"));
        }
        QCOMPARE(ChangedRows(changed.takeFirst()), std::make_pair(0, 3));
        QCOMPARE(edited.size(), 5);  // the naming run is an edit too
    }

    // Each edit is a step that holds the rows it changed and nothing else: one renamed row of a
    // thousand costs what its two names cost, and the naming command's step grows with the rows
    // it named, not with the list. A new conversion has no step.
    void stepsHoldOnlyWhatChanged() {
        QString layout;
        for (int i = 0; i < 1000; ++i) {
            layout += QStringLiteral("<T android:text=\"Text %1\"/>").arg(i % 500);
        }
        tessaly::core::Conversion conversion({Layout("layout/a.xml", layout)}, {}, {});
        RowsModel model;
        model.SetConversion(&conversion, false);
        QVERIFY(model.setData(model.index(7, RowsModel::kNameColumn), "seventh"));
        const std::size_t oneRow = model.StepBytes();
        QVERIFY2(oneRow < 1000, qPrintable(QString::number(oneRow)));
        QVERIFY(model.ProposeNames());  // 999 rows renamed in one step
        const std::size_t named = model.StepBytes() - oneRow;
        QVERIFY(named > 999 * sizeof(tessaly::core::RowChange));
        QVERIFY(named < 1000 * (sizeof(tessaly::core::RowChange) + 200));

        QCOMPARE(model.Undo(), 0);
        QCOMPARE(conversion.rows()[8].name, conversion.rows()[8].generatedName);
        QCOMPARE(model.Undo(), 7);
        QVERIFY(!conversion.RowsEditedSinceSave());
        QVERIFY(!model.CanUndo());
        QCOMPARE(model.Undo(), -1);
        QCOMPARE(model.Redo(), 7);
        // An edit after an undo drops the step it undid.
        QVERIFY(model.setData(model.index(8, RowsModel::kValueColumn), "Eight"));
        QVERIFY(!model.CanRedo());
        model.SetConversion(&conversion, false);
        QVERIFY(!model.CanUndo() && !model.CanRedo());
        QCOMPARE(model.StepBytes(), std::size_t(0));
    }

    // A row gets a name of its own only out of a resource it shares, with another row or with an
    // existing entry: numbered on past every name held, in any case.
    void ownNameLeavesASharedResource() {
        tessaly::core::StringsInput strings;
        strings.text = QStringLiteral(
            "<resources><string name=\"hi\">Hi</string><string name=\"Bye_2\">x</string>"
            "</resources>");
        tessaly::core::Conversion conversion(
            {Layout("layout/a.xml",
                    "<A android:text=\"Hi\"/><B android:text=\"Bye\"/><C android:text=\"Bye\"/>"
                    "<D android:text=\"Solo\"/>")},
            strings, {});
        RowsModel model;
        model.SetConversion(&conversion, false);
        QVERIFY(!model.GiveOwnName(3));  // a placeholder
        QVERIFY(model.ProposeNames());
        const QStringList names = {"hi", "bye", "bye", "solo"};
        for (int row = 0; row < 4; ++row) {
            QCOMPARE(Cell(model, row, RowsModel::kNameColumn), names[row]);
        }
        QVERIFY(!model.GiveOwnName(3));  // a name nothing else holds
        QVERIFY(model.GiveOwnName(2));
        QCOMPARE(Cell(model, 2, RowsModel::kNameColumn), QStringLiteral("bye_3"));
        QCOMPARE(Cell(model, 1, RowsModel::kNameColumn), QStringLiteral("bye"));
        QVERIFY(model.GiveOwnName(0));  // the existing entry's
        QCOMPARE(Cell(model, 0, RowsModel::kNameColumn), QStringLiteral("hi_2"));
        QCOMPARE(model.Undo(), 0);
        QCOMPARE(model.Undo(), 2);
        QCOMPARE(Cell(model, 2, RowsModel::kNameColumn), QStringLiteral("bye"));
    }

    // An edit of a name, however it starts (a double-click, F2, or a character typed on the
    // row), has the whole placeholder selected: what the user types replaces all of it.
    void editsReplaceTheWholeName() {
        QTemporaryDir tmp;
        tessaly::testing::RecordingMessages messages;
        const tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*> scope(
            tessaly::platform::MessageRunnerSlot(), &messages);
        tessaly::testing::DialogWindow w;
        QVERIFY(w.Show());
        tessaly::testing::ParseTexts(w.dlg, tmp.path(),
                                     {{QStringLiteral("layout/a.xml"), {"One", "Two", "Three"}}});
        QTabBar* bar = w.dlg.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        CListCtrlEx* list = w.dlg.List();
        const auto editor = [] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); };
        const auto keep = [&](const QString& typed) {
            QLineEdit* edit = editor();
            QVERIFY(edit != nullptr);
            QTest::keyClicks(edit, typed);
            QTest::keyClick(edit, Qt::Key_Return);
        };

        // A double-click: the first click opens the editor, the second lands in it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->GetCellRect(0, 0).center());
        QTRY_VERIFY(editor() != nullptr);
        QTest::mouseDClick(editor(), Qt::LeftButton, {}, editor()->rect().center());
        QCOMPARE(editor()->selectedText(), editor()->text());
        keep(QStringLiteral("other_name"));
        QTRY_COMPARE(list->GetItemText(0, 0), QStringLiteral("other_name"));

        // F2 on the next row.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_F2);
        QTRY_VERIFY(editor() != nullptr);
        QCOMPARE(editor()->selectedText(), editor()->text());
        keep(QStringLiteral("second"));
        QTRY_COMPARE(list->GetItemText(1, 0), QStringLiteral("second"));

        // Typing on the last row.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_T, Qt::NoModifier);
        QTRY_VERIFY(editor() != nullptr);
        keep(QStringLiteral("hird"));
        QTRY_COMPARE(list->GetItemText(2, 0), QStringLiteral("third"));
    }

    // Through the real window: a cell typed into is in the conversion as soon as the editor
    // closes, the naming command's names are what the list shows, and Save writes the bytes the
    // conversion gives.
    void theWindowsListIsAViewOfTheConversion() {
        QTemporaryDir tmp;
        const QString layoutPath = tmp.filePath("main.xml");
        const QString stringsPath = tmp.filePath("strings.xml");
        tessaly::testing::WriteBytes(
            layoutPath,
            "<L xmlns:android=\"http://schemas.android.com/apk/res/android\">\n"
            "<T android:text=\"Hello\"/>\n<T android:text=\"Save\"/>\n</L>\n");
        tessaly::testing::WriteBytes(stringsPath, "<resources>\n</resources>\n");
        tessaly::testing::RecordingMessages messages;
        messages.answer = true;
        const tessaly::platform::ScopedOverride<tessaly::platform::MessageRunner*> scope(
            tessaly::platform::MessageRunnerSlot(), &messages);
        tessaly::testing::DialogWindow w;
        QVERIFY(w.Show());
        tessaly::testing::TypeInto(tessaly::testing::FilePanel(w.dlg)->m_editLayoutPath,
                                   layoutPath);
        tessaly::testing::TypeInto(tessaly::testing::FilePanel(w.dlg)->m_editStringsPath,
                                   stringsPath);
        tessaly::testing::Run(w.dlg, tessaly::res::ID_FILE_PARSE);
        QTabBar* bar = w.dlg.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        CListCtrlEx* list = w.dlg.List();
        const tessaly::core::Conversion* conversion = w.dlg.CurrentConversion();
        QVERIFY(conversion != nullptr);

        tessaly::testing::EditCell(list, 0, 1, QStringLiteral("Hello there"));
        QCOMPARE(conversion->rows()[0].value, std::u16string(u"Hello there"));
        tessaly::testing::EditCell(list, 1, 0, QStringLiteral("save_button"));
        QCOMPARE(conversion->rows()[1].name, std::u16string(u"save_button"));

        QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
        tessaly::testing::Run(w.dlg, tessaly::res::ID_FILE_NAME_FROM_VALUES);
        QCOMPARE(conversion->rows()[0].name, std::u16string(u"hello_there"));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.first().at(0).toModelIndex().row(), 0);
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(list->GetItemText(row, 0),
                     QString::fromStdU16String(conversion->rows()[row].name));
        }

        std::vector<QByteArray> expected;
        for (const auto& file : conversion->FilesToSave(tessaly::testing::LineEndingOf(w.dlg))) {
            expected.push_back(file.bytes);
        }
        QCOMPARE(expected.size(), std::size_t{2});
        tessaly::testing::Run(w.dlg, tessaly::res::ID_FILE_SAVE);
        QCOMPARE(messages.LogTexts(), QStringList());
        QCOMPARE(tessaly::testing::ReadBytes(stringsPath), expected[0]);
        QCOMPARE(tessaly::testing::ReadBytes(layoutPath), expected[1]);
        QVERIFY(tessaly::testing::ReadBytes(stringsPath)
                    .contains("<string name=\"hello_there\">Hello there</string>"));
        // What Save wrote is what the rows hold: closing asks nothing.
        QVERIFY(!conversion->RowsEditedSinceSave());
        tessaly::testing::Run(w.dlg, tessaly::res::ID_FILE_CLOSE);
        QVERIFY(!w.dlg.isVisible());
        QCOMPARE(messages.LogTexts(), QStringList());
    }
};

QTEST_MAIN(TestRowsModel)
#include "tst_rowsmodel.moc"
