// Dialog units: the rounding, the base units of a font and the conversion of rectangles.
#include <QFontMetrics>
#include <QTest>

#include <climits>

#include "platform/DialogUnits.h"

using tessaly::platform::DialogBaseUnits;
using tessaly::platform::DialogFont;
using tessaly::platform::MulDiv;

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name without the suffix, which then runs once per row, so the two must be renamed
// together.
class TestDialogUnits : public QObject {
    Q_OBJECT

private slots:
    void mulDivRoundsHalvesAwayFromZero_data();
    void mulDivRoundsHalvesAwayFromZero();
    void baseUnitsFromTheLettersAndTheHeight_data();
    void baseUnitsFromTheLettersAndTheHeight();
    void controlRectsConvertPositionAndSizeEachOnTheirOwn();
    void dialogRectsConvertEachEdge();
    void dialogFontDrawsJapaneseAndScalesTheUnits();
};

void TestDialogUnits::mulDivRoundsHalvesAwayFromZero_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    QTest::newRow("quarter down") << 7 << 7 << 4 << 12;         // 12.25
    QTest::newRow("half up") << 50 << 7 << 4 << 88;             // 87.5
    QTest::newRow("three quarters up") << 14 << 17 << 8 << 30;  // 29.75
    QTest::newRow("exact") << 8 << 17 << 8 << 17;
    // The exact quotient is -87.5. Adding half the divisor and truncating would give (-350 + 2) /
    // 4 = -87, so the rounding has to follow the sign.
    QTest::newRow("negative half") << -50 << 7 << 4 << -88;
    QTest::newRow("negative quarter") << -7 << 7 << 4 << -12;
    QTest::newRow("negative divisor") << 50 << 7 << -4 << -88;
    QTest::newRow("zero") << 0 << 7 << 4 << 0;
    QTest::newRow("no divisor") << 5 << 3 << 0 << -1;
    // The product needs more than 32 bits although the quotient, 1073741823.5 before rounding,
    // fits an int.
    QTest::newRow("wide product") << INT_MAX << 4 << 8 << 1073741824;  // INT_MAX / 2 rounded
    // A result too large for an int gives -1, as a zero divisor does, so a caller can't tell
    // either from a true -1.
    QTest::newRow("overflow") << INT_MAX << 2 << 1 << -1;
}

void TestDialogUnits::mulDivRoundsHalvesAwayFromZero() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(MulDiv(a, b, c), expected);
}

// The expected x equals lettersWidth / 52 rounded to the nearest, halves up: 337 / 52 = 6.48 gives
// 6 and 338 / 52 = 6.5 gives 7. The height passes through as y.
void TestDialogUnits::baseUnitsFromTheLettersAndTheHeight_data() {
    QTest::addColumn<int>("lettersWidth");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::newRow("Noto Sans CJK JP 9 pt") << 361 << 17 << 7 << 17;
    QTest::newRow("average just under a half") << 337 << 12 << 6 << 12;  // 12.96 per letter
    QTest::newRow("average a whole number") << 312 << 12 << 6 << 12;     // 12 per letter
    QTest::newRow("average rounds up") << 338 << 13 << 7 << 13;          // 13 per letter
}

void TestDialogUnits::baseUnitsFromTheLettersAndTheHeight() {
    QFETCH(int, lettersWidth);
    QFETCH(int, height);
    QFETCH(int, x);
    QFETCH(int, y);
    QCOMPARE(DialogBaseUnits::FromMetrics(lettersWidth, height), DialogBaseUnits(x, y));
}

void TestDialogUnits::controlRectsConvertPositionAndSizeEachOnTheirOwn() {
    const DialogBaseUnits units(7, 17);
    // Horizontal values are scaled by 7 / 4 and vertical ones by 17 / 8: x 12.25, y 14.875, width
    // 87.5, height 29.75, each then rounded.
    QCOMPARE(units.MapControlRect(7, 7, 50, 14), QRect(12, 15, 88, 30));
    // A one-unit control at an odd position: its size is rounded by itself, not as the
    // difference of two rounded edges.
    const DialogBaseUnits six(6, 12);
    QCOMPARE(six.MapControlRect(1, 1, 1, 1), QRect(2, 2, 2, 2));
    // Here the last two arguments are the right and bottom edges: 1.5 rounds to 2, the far edge is
    // exactly 3, so the size is 1.
    QCOMPARE(six.MapDialogRect(1, 1, 2, 2), QRect(2, 2, 1, 1));
}

void TestDialogUnits::dialogRectsConvertEachEdge() {
    // The list's rectangle in the main dialog, in the font the dialog was designed with and in
    // the one it is shown with here.
    QCOMPARE(DialogBaseUnits(6, 12).MapDialogRect(20, 80, 441, 381).width(), 632);
    // Right is 771.75, rounded to 772, less 35 gives 737; bottom is 809.625, rounded to 810, less
    // 170 gives 640.
    QCOMPARE(DialogBaseUnits(7, 17).MapDialogRect(20, 80, 441, 381),
             QRect(QPoint(35, 170), QSize(737, 640)));
    // The panels' rectangles.
    QCOMPARE(DialogBaseUnits(7, 17).MapDialogRect(7, 7, 287, 45),
             QRect(QPoint(12, 15), QSize(490, 81)));
    QCOMPARE(DialogBaseUnits(7, 17).MapDialogRect(289, 7, 456, 45),
             QRect(QPoint(506, 15), QSize(292, 81)));
}

void TestDialogUnits::dialogFontDrawsJapaneseAndScalesTheUnits() {
    const QFont font = DialogFont(QStringLiteral("MS UI Gothic"), 9);
    const QFontMetrics metrics(font);
    for (const QChar c : QStringLiteral("変換編集接頭辞レイアウト")) {
        QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for %1").arg(c)));
    }
    // The units grow with the font.
    const DialogBaseUnits units = DialogBaseUnits::FromFont(font);
    const DialogBaseUnits doubled =
        DialogBaseUnits::FromFont(DialogFont(QStringLiteral("MS UI Gothic"), 18));
    // Each width is rounded by itself, so doubling the small one can miss by one: 6.4 and 12.8
    // become 6 and 13.
    QVERIFY(doubled.x() >= 2 * units.x() - 1 && doubled.x() <= 2 * units.x() + 1);
    QVERIFY(doubled.y() >= 2 * units.y() - 2 && doubled.y() <= 2 * units.y() + 2);
}

// The macro's main creates the application object that fonts and their metrics need.
QTEST_MAIN(TestDialogUnits)
#include "tst_dialogunits.moc"
