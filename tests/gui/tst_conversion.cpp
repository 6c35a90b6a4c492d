// The conversion object on real files: a converted layout keeps how its file was written, and
// the rows follow the edits and the naming command.
#include <QTemporaryDir>
#include <QTest>

#include "core/Conversion.h"
#include "core/Messages.h"
#include "core/UnitReading.h"
#include "tests/gui/TestSupport.h"

using tessaly::testing::ReadBytes;
using tessaly::testing::WriteBytes;

class TestConversion : public QObject {
    Q_OBJECT

private slots:
    void keepsHowEachFileWasWritten_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QByteArray>("after");
        const QByteArray root =
            "<L xmlns:android=\"http://schemas.android.com/apk/res/android\">\n";
        const QByteArray in = root + "<A\nandroid:text=\"Hi\"/>\n</L>\n";
        const QByteArray out = root + "<A\nandroid:text=\"@string/hi\"/>\n</L>\n";
        QTest::newRow("LF") << in << out;
        QTest::newRow("CR LF") << QByteArray(in).replace("\n", "\r\n")
                               << QByteArray(out).replace("\n", "\r\n");
        QTest::newRow("CR") << QByteArray(in).replace("\n", "\r")
                            << QByteArray(out).replace("\n", "\r");
        QTest::newRow("no final break") << in.chopped(1) << out.chopped(1);
        // A CR inside a line is no line break when the lines end in LF (the window's rule).
        QTest::newRow("lone CR before the first LF") << "<!-- \r -->" + in << "<!-- \r -->" + out;
        QTest::newRow("byte-order mark") << "\xEF\xBB\xBF" + in << "\xEF\xBB\xBF" + out;
        QByteArray utf16("\xFF\xFE", 2);
        for (const char c : QByteArray("<?xml version=\"1.0\" encoding=\"utf-16\"?>\n" + in)) {
            utf16.append(c).append('\0');
        }
        QTest::newRow("UTF-16 becomes UTF-8")
            << utf16 << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + out;
        QTest::newRow("nothing to convert") << QByteArray("<L>\r\n<B/></L>") << QByteArray();
    }
    void keepsHowEachFileWasWritten() {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QTemporaryDir dir;
        const QString layout = dir.filePath("res/layout/main.xml");
        QVERIFY(QDir().mkpath(dir.filePath("res/layout")));
        WriteBytes(layout, before);
        tessaly::core::UnitInputs unit;
        tessaly::core::UnitFailures failures;
        QVERIFY2(tessaly::core::ReadLayoutFileUnit(layout, QString(), true, unit, failures),
                 qPrintable(failures.empty() ? QString() : failures.front().reason));
        QVERIFY(!unit.strings.exists);
        tessaly::core::Conversion conversion(unit.layouts, unit.strings, {});
        conversion.ProposeNames();
        QCOMPARE(conversion.LayoutChanged(0), !after.isEmpty());
        if (!after.isEmpty()) {
            QCOMPARE(conversion.LayoutBytes(0, tessaly::core::LineEndingChoice::OwnEach), after);
        }
    }

    // A renamed row keeps its name through the naming command; the others are named, a text in
    // two layouts once; problems come as flags; outputs follow the rows.
    void rowsFollowEditsAndNaming() {
        const auto layout = [](const QString& resPath, const QString& text) {
            tessaly::core::LayoutInput input;
            input.resPath = resPath;
            input.text = text;
            return input;
        };
        tessaly::core::StringsInput strings;
        strings.text = QStringLiteral(
            "<resources>\r\n    <string name=\"taken\">Other</string>\r\n</resources>\r\n");
        tessaly::core::Conversion conversion(
            {layout("layout/a.xml", "<A android:text=\"Hello\" android:hint=\"Mine\"/>\r\n"),
             layout("layout-land/a.xml", "<A android:text=\"Hello\"/>\r\n")},
            strings, {});
        QCOMPARE(conversion.rows().size(), std::size_t{3});
        QCOMPARE(conversion.rows()[1].literal.column, std::size_t{39});
        conversion.SetName(1, u"taken");
        QCOMPARE(
            conversion.Problems(),
            (std::vector<unsigned>{tessaly::kNameInvalid,  // a placeholder holds '-'
                                   tessaly::kNameDefinedWithOtherText, tessaly::kNameInvalid}));
        conversion.ProposeNames();
        QCOMPARE(conversion.rows()[0].name, std::u16string(u"hello"));
        QCOMPARE(conversion.rows()[1].name, std::u16string(u"taken"));
        QCOMPARE(conversion.rows()[2].name, std::u16string(u"hello"));
        conversion.SetName(1, u"mine");
        conversion.SetValue(1, u"It's mine");
        QCOMPARE(conversion.LayoutOutput(1),
                 std::u16string(u"<A android:text=\"@string/hello\"/>\r\n"));
        QCOMPARE(conversion.StringsOutput(),
                 std::u16string(u"<resources>\r\n    <string name=\"taken\">Other</string>\r\n"
                                u"    <string name=\"hello\">Hello</string>\r\n"
                                u"    <string name=\"mine\">It\\'s mine</string>\r\n"
                                u"</resources>\r\n"));
    }

    // A rename takes every row of the renamed resource with it: the rows holding its name for the
    // same text, in any layout; a row holding that name for another text stays, and a row still
    // carrying its placeholder is renamed alone.
    void renameTakesTheWholeResource() {
        tessaly::core::LayoutInput first;
        first.resPath = QStringLiteral("layout/a.xml");
        first.text =
            QStringLiteral("<A android:text=\"Hi\" android:hint=\"Hi\"/><B android:text=\"Bye\"/>");
        tessaly::core::LayoutInput second = first;
        second.resPath = QStringLiteral("layout/b.xml");
        second.text = QStringLiteral("<A android:text=\"Hi\"/><B android:text=\"Hi\"/>");
        tessaly::core::Conversion conversion({first, second}, {}, {});
        const std::vector<tessaly::core::ConversionRow>& rows = conversion.rows();
        QCOMPARE(conversion.Rename(4, u"wave"), std::vector<std::size_t>{4});
        QCOMPARE(rows[3].name, rows[3].generatedName);

        conversion.ProposeNames();
        QCOMPARE(rows[0].name, std::u16string(u"wave"));
        conversion.SetName(2, u"wave");  // a name the user gave another text
        QCOMPARE(conversion.Rename(3, u"greeting"), (std::vector<std::size_t>{0, 1, 3, 4}));
        for (const std::size_t row : {0, 1, 3, 4}) {
            QCOMPARE(rows[row].name, std::u16string(u"greeting"));
            QVERIFY(rows[row].renamedByUser);
        }
        QCOMPARE(rows[2].name, std::u16string(u"wave"));
    }

    // A file another program changed since it was read: without anyone to ask the save refuses
    // it and changes nothing; asked once, No changes nothing and Yes saves. What the save wrote is
    // what the next save compares with, so saving again asks nothing, and the rows it wrote are
    // no longer unsaved.
    void saveAsksOnceAboutFilesChangedOnDisk() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("res/layout")) &&
                QDir().mkpath(dir.filePath("res/values")));
        const QString layout = dir.filePath("res/layout/main.xml");
        const QString strings = dir.filePath("res/values/strings.xml");
        WriteBytes(layout, "<A android:text=\"Hi\"/>\n");
        WriteBytes(strings, "<resources>\n</resources>\n");
        tessaly::core::UnitInputs unit;
        tessaly::core::UnitFailures failures;
        QVERIFY(tessaly::core::ReadResFolderUnit(dir.filePath("res"), true, unit, failures));
        tessaly::core::Conversion conversion(unit.layouts, unit.strings, {});
        QVERIFY(!conversion.RowsEditedSinceSave());
        conversion.SetName(0, u"greeting");
        QVERIFY(conversion.RowsEditedSinceSave());
        const QByteArray edited("<resources><!-- edited --></resources>\n");
        WriteBytes(strings, edited);

        tessaly::core::SaveRequest request;
        tessaly::core::SaveOutcome outcome = conversion.Save(request);
        QCOMPARE(outcome.status, tessaly::core::SaveOutcome::Status::Failed);
        QVERIFY(outcome.failure.contains(strings + u'\n' + tessaly::core::ChangedOnDiskReason()));
        QVERIFY(outcome.failure.endsWith("  " + strings + "\n  " + layout));

        QStringList asked;
        bool answer = false;
        request.confirmOverwrite = [&](const QString& question) {
            asked.append(question);
            return answer;
        };
        outcome = conversion.Save(request);
        QCOMPARE(outcome.status, tessaly::core::SaveOutcome::Status::Declined);
        QCOMPARE(asked, QStringList{tessaly::core::ChangedOnDiskQuestion({strings})});
        QCOMPARE(ReadBytes(strings), edited);
        QCOMPARE(ReadBytes(layout), QByteArray("<A android:text=\"Hi\"/>\n"));
        QVERIFY(conversion.RowsEditedSinceSave());

        answer = true;
        QVERIFY(conversion.Save(request).ok());
        QVERIFY(!conversion.RowsEditedSinceSave());
        QVERIFY(ReadBytes(layout).contains("@string/greeting"));
        const QByteArray saved = ReadBytes(strings);
        QVERIFY(saved.contains(">Hi</string>"));
        QVERIFY(conversion.Save(request).ok());
        QCOMPARE(asked.size(), 2);
        QCOMPARE(ReadBytes(strings), saved);
    }
};

QTEST_GUILESS_MAIN(TestConversion)
#include "tst_conversion.moc"
