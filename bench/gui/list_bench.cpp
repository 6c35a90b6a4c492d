// The editable list against a stock QTreeWidget with default painting, in the same run:
// filling 10,000 rows the way the main dialog fills them after a conversion (the list shows a new
// conversion's rows through the rows model; the stock list gets an item per row), and repainting
// one screen of rows whose values are 1,000 characters long in a narrow column.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>
#include <QUuid>

#include <memory>
#include <vector>

#include "controls/ListCtrlEx.h"
#include "core/Conversion.h"
#include "core/RowsModel.h"

namespace {

constexpr int kFillRows = 10000;
constexpr int kLongRows = 200;
constexpr int kLongLength = 1000;
constexpr int kWidth = 632;  // the list's width in the main dialog
constexpr int kHeight = 640;
constexpr int kNameWidth = static_cast<int>(kWidth * 0.4);
constexpr int kValueWidth = static_cast<int>(kWidth * 0.6) - 10;
constexpr int kNarrowValueWidth = 160;

QFont ListFont() {
    QFont font;
    font.setFamilies({QStringLiteral("MS UI Gothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSize(9);
    return font;
}

struct Rows {
    std::vector<QString> names;
    std::vector<QString> values;
};

// Generated names as a conversion makes them, and the texts they stand for.
const Rows& FillRows() {
    static const Rows rows = [] {
        Rows r;
        for (int i = 0; i < kFillRows; ++i) {
            r.names.push_back(QStringLiteral("str_") +
                              QUuid::createUuid().toString(QUuid::WithoutBraces));
            r.values.push_back(i % 3 == 0 ? QStringLiteral("設定を保存しました %1").arg(i)
                                          : QStringLiteral("Enter your e-mail address %1").arg(i));
        }
        return r;
    }();
    return rows;
}

const Rows& LongRows() {
    static const Rows rows = [] {
        Rows r;
        const QString pattern = QStringLiteral("メールアドレスを入力してください and a long text ");
        for (int i = 0; i < kLongRows; ++i) {
            r.names.push_back(QStringLiteral("str_") +
                              QUuid::createUuid().toString(QUuid::WithoutBraces));
            QString value = QString::number(i) + QLatin1Char(' ');
            while (value.size() < kLongLength) {
                value += pattern;
            }
            value.truncate(kLongLength);
            r.values.push_back(value);
        }
        return r;
    }();
    return rows;
}

// The stock list with what the list sets for itself that is not drawing: two fixed columns,
// no tree decoration, rows of one height.
void SetUpStock(QTreeWidget& tree, int valueWidth) {
    tree.setFont(ListFont());
    tree.setColumnCount(2);
    tree.setHeaderLabels({QStringLiteral("name"), QStringLiteral("value")});
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    tree.setSelectionBehavior(QAbstractItemView::SelectRows);
    tree.header()->setStretchLastSection(false);
    tree.header()->resizeSection(0, kNameWidth);
    tree.header()->resizeSection(1, valueWidth);
    tree.resize(kWidth, kHeight);
    tree.show();
}

void SetUpList(CListCtrlEx& list, tessaly::core::RowsModel& model, int valueWidth) {
    list.setFont(ListFont());
    list.setModel(&model);
    list.header()->resizeSection(0, kNameWidth);
    list.header()->resizeSection(1, valueWidth);
    list.resize(kWidth, kHeight);
    list.show();
}

// A conversion of one layout holding the rows' values, each in its own TextView, named as the
// window names a new conversion's rows (the prefix and a UUID).
std::unique_ptr<tessaly::core::Conversion> ConversionOf(const Rows& rows) {
    tessaly::core::LayoutInput layout;
    layout.text = QStringLiteral("<L>\r\n");
    for (const QString& value : rows.values) {
        layout.text += QStringLiteral("<TextView android:text=\"%1\"/>\r\n").arg(value);
    }
    layout.text += QStringLiteral("</L>\r\n");
    tessaly::core::StringsInput strings;
    strings.exists = false;
    tessaly::core::ConversionOptions options;
    options.prefix = QStringLiteral("str_");
    std::vector<tessaly::core::LayoutInput> layouts;
    layouts.push_back(std::move(layout));
    return std::make_unique<tessaly::core::Conversion>(std::move(layouts), std::move(strings),
                                                       std::move(options));
}

void FillStock(QTreeWidget& tree, const Rows& rows) {
    tree.clear();
    for (int i = 0; i < static_cast<int>(rows.names.size()); ++i) {
        auto* item = new QTreeWidgetItem;
        item->setText(0, rows.names[i]);
        tree.insertTopLevelItem(i, item);
        item->setText(1, rows.values[i]);
    }
}

// Fills, and lays the rows out as the first paint after the fill would.
void BM_StockListFill(benchmark::State& state) {
    QTreeWidget tree;
    SetUpStock(tree, kValueWidth);
    const Rows& rows = FillRows();
    for (auto _ : state) {
        FillStock(tree, rows);
        tree.doItemsLayout();
    }
    state.counters["rows"] = tree.topLevelItemCount();
}

void BM_ListFill(benchmark::State& state) {
    tessaly::core::RowsModel model;
    CListCtrlEx list;
    SetUpList(list, model, kValueWidth);
    const auto conversion = ConversionOf(FillRows());
    for (auto _ : state) {
        model.SetConversion(conversion.get(), false);
        list.doItemsLayout();
    }
    state.counters["rows"] = list.GetItemCount();
}

// One full repaint of the visible rows (the whole viewport, as after an expose).
template <typename View>
void Repaint(benchmark::State& state, View& view) {
    QApplication::processEvents();
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    const QRect first = view.visualRect(view.model()->index(0, 0));
    state.counters["rows_on_screen"] =
        first.height() > 0 ? view.viewport()->height() / first.height() : 0;
}

void BM_StockListRepaintLongTexts(benchmark::State& state) {
    QTreeWidget tree;
    SetUpStock(tree, kNarrowValueWidth);
    FillStock(tree, LongRows());
    tree.setCurrentItem(tree.topLevelItem(2));
    Repaint(state, tree);
}

void BM_ListRepaintLongTexts(benchmark::State& state) {
    tessaly::core::RowsModel model;
    CListCtrlEx list;
    SetUpList(list, model, kNarrowValueWidth);
    const auto conversion = ConversionOf(LongRows());
    model.SetConversion(conversion.get(), false);
    list.setCurrentIndex(list.model()->index(2, 0));
    Repaint(state, list);
}

}  // namespace

BENCHMARK(BM_StockListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockListRepaintLongTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListRepaintLongTexts)->Unit(benchmark::kMillisecond);
