// The list's own drawing, read back from rendered pixels, and the shortening of texts.
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "tests/gui/tst_listctrlex_fixture.h"

namespace {

const QColor kBase(255, 255, 255);
const QColor kGrid(190, 190, 190);
const QColor kHighlight(0, 0, 160);
const QColor kHighlightText(255, 255, 0);
const QColor kText(0, 0, 0);
// What the list marks a cell with, whatever the palette.
const QColor kWarningBack(0xFF, 0xE0, 0xB2);
const QColor kWarningText(0x8A, 0x2D, 0x00);

// Colours that cannot be mistaken for one another in a pixel.
void UseTestPalette(QWidget* widget) {
    QPalette pal = widget->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Base, kBase);
        pal.setColor(group, QPalette::Button, kGrid);
        pal.setColor(group, QPalette::Highlight, kHighlight);
        pal.setColor(group, QPalette::HighlightedText, kHighlightText);
        pal.setColor(group, QPalette::Text, kText);
    }
    widget->setPalette(pal);
}

// What the list itself paints, without the editor on top of it.
QImage Render(CListCtrlEx* list) {
    QImage image(list->viewport()->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    list->viewport()->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return image;
}

bool AllPixels(const QImage& image, const QRect& rect, const QColor& color) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) != color) {
                return false;
            }
        }
    }
    return true;
}

bool AnyPixel(const QImage& image, const QRect& rect, const QColor& color) {
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) == color) {
                return true;
            }
        }
    }
    return false;
}

// The shortening rule, measuring every prefix from the longest down.
QString ReferenceFit(const QFontMetrics& metrics, const QString& text, int width) {
    if (text.isEmpty() || metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    const int dots = metrics.horizontalAdvance(QStringLiteral("..."));
    qsizetype n = text.size() - 1;
    for (; n >= 1; --n) {
        if (metrics.horizontalAdvance(text.left(n)) + dots <= width) {
            break;
        }
    }
    return text.left(std::max<qsizetype>(n, 1)) + QStringLiteral("...");
}

// A cell's area without the grid lines around it: the previous column's line on its first
// pixel, and the row's bottom line.
QRect Inside(const QRect& cell) {
    return cell.adjusted(1, 0, 0, -1);
}

}  // namespace

class TestListCtrlExDraw : public QObject {
    Q_OBJECT

private slots:
    void onlyCurrentCellHighlighted();
    void cellUnderEditShowsNothing_data();
    void cellUnderEditShowsNothing();
    void gridAndBackgroundReachRightEdge();
    void textsShortenedInTheirRectangles();
    void markedCellDrawnBehindItsMark();
    void fitTextToWidth_data();
    void fitTextToWidth();
    void fitTextToWidthMatchesEveryPrefixMeasured_data();
    void fitTextToWidthMatchesEveryPrefixMeasured();
};

void TestListCtrlExDraw::onlyCurrentCellHighlighted() {
    ListWindow w;
    UseTestPalette(w.list);
    QVERIFY(w.ShowActive());
    w.ClickCell(1, 1);
    QTest::keyClick(w.Editor(), Qt::Key_Escape);

    const auto check = [&](int currentColumn) {
        const QImage image = Render(w.list);
        for (int row = 0; row < w.list->GetItemCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                const QRect cell = w.list->GetCellRect(row, column);
                const bool current = row == 1 && column == currentColumn;
                // The right end of every cell is clear of its short text.
                const QRect clear(cell.right() - 20, cell.top(), 20, cell.height() - 1);
                if (!AllPixels(image, clear, current ? kHighlight : kBase)) {
                    return false;
                }
                const QRect text = Inside(cell);
                if (AnyPixel(image, text, current ? kText : kHighlightText) ||
                    !AnyPixel(image, text, current ? kHighlightText : kText)) {
                    return false;
                }
            }
        }
        return true;
    };
    QVERIFY(check(1));
    // The selection shows the same while another control has the focus.
    QTest::mouseClick(w.other, Qt::LeftButton);
    QVERIFY(w.other->hasFocus());
    QVERIFY(check(1));
    // Left and Right move the highlight within the selected row.
    w.list->setFocus();
    QTest::keyClick(w.list, Qt::Key_Left);
    QVERIFY(check(0));
    QTest::keyClick(w.list, Qt::Key_Right);
    QVERIFY(check(1));
}

void TestListCtrlExDraw::cellUnderEditShowsNothing_data() {
    QTest::addColumn<int>("column");
    QTest::newRow("name") << 0;
    QTest::newRow("value") << 1;
}

void TestListCtrlExDraw::cellUnderEditShowsNothing() {
    QFETCH(int, column);
    ListWindow w;
    UseTestPalette(w.list);
    QVERIFY(w.ShowActive());
    w.ClickCell(2, column);
    QVERIFY(w.list->IsEditing());

    const QImage image = Render(w.list);
    QVERIFY(AllPixels(image, Inside(w.list->GetCellRect(2, column)), kBase));
    // The other cell of the row is drawn like any other.
    const QRect other = Inside(w.list->GetCellRect(2, 1 - column));
    QVERIFY(AnyPixel(image, other, kText));
    QVERIFY(!AnyPixel(image, other, kHighlight));
    // And the editor is what the user sees over the cell.
    const QImage seen = w.list->viewport()->grab().toImage();
    QVERIFY(!AllPixels(seen, Inside(w.list->GetCellRect(2, column)), kBase));
}

void TestListCtrlExDraw::gridAndBackgroundReachRightEdge() {
    ListWindow w(4);
    w.model.SetText(2, 1, QString());  // an empty cell
    UseTestPalette(w.list);
    QVERIFY(w.ShowActive());
    const int clientWidth = w.list->viewport()->width();
    const int columnsEnd = w.list->GetCellRect(0, 1).left() + w.list->GetCellRect(0, 1).width();
    QVERIFY2(columnsEnd + 4 < clientWidth, "the columns must be narrower than the list");
    const QImage image = Render(w.list);

    for (int row = 0; row < w.list->GetItemCount(); ++row) {
        const QRect name = w.list->GetCellRect(row, 0);
        const int bottom = name.top() + name.height() - 1;
        const int middle = name.center().y();
        // A vertical line on the first pixel past each column.
        QCOMPARE(image.pixelColor(name.left() + name.width(), middle), kGrid);
        QCOMPARE(image.pixelColor(columnsEnd, middle), kGrid);
        QCOMPARE(image.pixelColor(columnsEnd - 1, middle), kBase);
        // Background and bottom line up to the right edge, past the last column.
        QVERIFY(AllPixels(
            image,
            QRect(columnsEnd + 1, name.top(), clientWidth - columnsEnd - 1, name.height() - 1),
            kBase));
        QVERIFY(AllPixels(image, QRect(0, bottom, clientWidth, 1), kGrid));
    }
    // The empty cell shows nothing but its background.
    QVERIFY(AllPixels(image, Inside(w.list->GetCellRect(2, 1)), kBase));
    // Below the last row there are no lines.
    const QRect last = w.list->GetCellRect(3, 0);
    QVERIFY(AllPixels(image, QRect(0, last.bottom() + 1, clientWidth, 10), kBase));
}

void TestListCtrlExDraw::textsShortenedInTheirRectangles() {
    // Long texts are cut to their cell with "..." and drawn 4 pixels inside the cell's left
    // edge; in the value column they end at least 8 pixels before its right grid line.
    ListWindow w(3);
    const QString name = QStringLiteral("a_generated_name_0b9d1f7e-4c1a-4f5e-9a0b-2d7f3c6e8a11");
    const QString value = QString(1200, QChar(u'W')) + QStringLiteral("tail");
    const QString japanese = QStringLiteral("メールアドレスを入力してください。") +
                             QStringLiteral("入力された値は保存されます。").repeated(4);
    w.model.SetText(0, 0, name);
    w.model.SetText(0, 1, value);
    w.model.SetText(1, 1, japanese);
    UseTestPalette(w.list);
    QVERIFY(w.ShowActive());
    const QImage image = Render(w.list);

    // The same rows drawn by hand: background, grid, and the expected texts at the expected
    // places.
    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(kBase);
    QPainter painter(&expected);
    painter.setFont(w.list->font());
    painter.setPen(kText);
    const QFontMetrics metrics = painter.fontMetrics();
    const int flags = Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine;
    for (int row = 0; row < 2; ++row) {
        const QRect first = w.list->GetCellRect(row, 0);
        const QRect second = w.list->GetCellRect(row, 1);
        const QRect nameBox(first.left() + 4, first.top(), first.width() - 4, first.height());
        const QRect valueBox(second.left() + 4, second.top(), second.width() - 12, second.height());
        const QString nameText = w.list->GetItemText(row, 0);
        const QString valueText = w.list->GetItemText(row, 1);
        painter.drawText(nameBox, flags, ReferenceFit(metrics, nameText, nameBox.width()));
        painter.drawText(valueBox, flags, ReferenceFit(metrics, valueText, valueBox.width()));
        for (const QRect& cell : {first, second}) {
            const QRect inside = Inside(cell);
            const QImage got = image.copy(inside);
            const QImage want = expected.copy(inside);
            QVERIFY2(got == want,
                     qPrintable(QStringLiteral("row %1, cell at x %2").arg(row).arg(cell.left())));
        }
    }
    painter.end();
    // The cut texts really were cut, and with three full stops.
    QVERIFY(ReferenceFit(metrics, name, 248).endsWith(QStringLiteral("...")));
    QVERIFY(ReferenceFit(metrics, value, 357).endsWith(QStringLiteral("W...")));
}

// A cell the model marks is drawn in the warning colour with its text behind the mark, in the
// warning text colour; as the current cell of the selected row it is highlighted like any other.
void TestListCtrlExDraw::markedCellDrawnBehindItsMark() {
    ListWindow w(3);
    w.model.marks[{1, 0}] = QStringLiteral("used for two texts");
    UseTestPalette(w.list);
    QVERIFY(w.ShowActive());
    const QRect cell = w.list->GetCellRect(1, 0);
    QImage image = Render(w.list);

    QImage expected(image.size(), QImage::Format_RGB32);
    expected.fill(kBase);
    QPainter painter(&expected);
    painter.setFont(w.list->font());
    painter.fillRect(cell.adjusted(0, 0, 0, -1), kWarningBack);
    painter.setPen(kWarningText);
    painter.drawText(QRect(cell.left() + 4, cell.top(), cell.width() - 4, cell.height()),
                     Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                     QStringLiteral("⚠ ") + ListWindow::Name(1));
    painter.end();
    QVERIFY(image.copy(Inside(cell)) == expected.copy(Inside(cell)));
    // The row's other cell and the other rows' names are drawn as ever.
    for (const QRect& other : {w.list->GetCellRect(1, 1), w.list->GetCellRect(0, 0)}) {
        QVERIFY(!AnyPixel(image, Inside(other), kWarningBack));
        QVERIFY(AnyPixel(image, Inside(other), kText));
    }

    w.ClickCell(1, 0);
    QTest::keyClick(w.Editor(), Qt::Key_Escape);
    image = Render(w.list);
    QVERIFY(
        AllPixels(image, QRect(cell.right() - 20, cell.top(), 20, cell.height() - 1), kHighlight));
    QVERIFY(AnyPixel(image, Inside(cell), kHighlightText));
    QVERIFY(!AnyPixel(image, Inside(cell), kWarningBack));
}

void TestListCtrlExDraw::fitTextToWidth_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("relative");  // width is added to the text's own width
    QTest::addColumn<QString>("expected");

    const QString sentence = QStringLiteral("android:text value");
    const QString longText = QString(1500, QChar(u'x'));
    QTest::newRow("empty text") << QString() << 0 << false << QString();
    QTest::newRow("empty text, no room") << QString() << -5 << false << QString();
    QTest::newRow("fits exactly") << sentence << 0 << true << sentence;
    QTest::newRow("very narrow column") << sentence << 3 << false << QStringLiteral("a...");
    QTest::newRow("no room at all") << sentence << -10 << false << QStringLiteral("a...");
    QTest::newRow("one character too wide")
        << QStringLiteral("W") << 2 << false << QStringLiteral("W...");
    QTest::newRow("two characters, narrow")
        << QStringLiteral("WW") << 2 << false << QStringLiteral("W...");
    QTest::newRow("Japanese, narrow")
        << QStringLiteral("日本語のテキスト") << 4 << false << QStringLiteral("日...");
    QTest::newRow("longer than 1023, fits exactly") << longText << 0 << true << longText;
    QTest::newRow("longer than 1023, narrow") << longText << 1 << false << QStringLiteral("x...");
}

void TestListCtrlExDraw::fitTextToWidth() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, relative);
    QFETCH(QString, expected);
    CListCtrlEx list;
    list.setFont(ListWindow().window.font());
    const QFontMetrics metrics(list.font());
    if (relative) {
        width += metrics.horizontalAdvance(text);
    }
    QCOMPARE(list.FitTextToWidth(metrics, text, width), expected);
}

void TestListCtrlExDraw::fitTextToWidthMatchesEveryPrefixMeasured_data() {
    QTest::addColumn<QString>("text");
    // A negative width is that much less than the text's own width: -1 is one pixel too narrow.
    QTest::addColumn<QList<int>>("widths");
    const QList<int> sweep = [] {
        QList<int> widths;
        for (int width = 0; width <= 400; width += 7) {
            widths << width;
        }
        return widths;
    }();
    QTest::newRow("Latin") << QStringLiteral("The quick brown fox jumps over the lazy dog")
                           << (sweep + QList<int>{-1, -2});
    QTest::newRow("Japanese") << QStringLiteral("メールアドレスを入力してください（必須）")
                              << (sweep + QList<int>{-1});
    QTest::newRow("mixed, with combining marks")
        << QStringLiteral("Cafe\u0301 na\u00efve \u30ac\u304c ligature office ffi AVAWAY To")
        << (sweep + QList<int>{-1});
    QTest::newRow("surrogate pairs")
        << QStringLiteral("ab\U0001F600\U0001F600cd\U00020BB7x").repeated(6)
        << (sweep + QList<int>{-1});
    // Longer than the 1023 characters a fixed buffer would hold.
    QString longText;
    for (int i = 0; longText.size() < 1100; ++i) {
        longText += QStringLiteral("value%1 ").arg(i);
    }
    QTest::newRow("1100 characters") << longText << QList<int>{0, 288, 357, -1};
}

void TestListCtrlExDraw::fitTextToWidthMatchesEveryPrefixMeasured() {
    QFETCH(QString, text);
    QFETCH(QList<int>, widths);
    CListCtrlEx list;
    list.setFont(ListWindow().window.font());
    const QFontMetrics metrics(list.font());
    for (int width : widths) {
        if (width < 0) {
            width += metrics.horizontalAdvance(text);
        }
        const QString fitted = list.FitTextToWidth(metrics, text, width);
        QCOMPARE(fitted, ReferenceFit(metrics, text, width));
        QVERIFY(fitted == text || fitted.size() <= text.size() + 2);
    }
}

QTEST_MAIN(TestListCtrlExDraw)
#include "tst_listctrlex_draw.moc"
