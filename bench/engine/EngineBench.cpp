// Speed of the conversion engine on a generated layout of about 8.6 million UTF-16 characters
// with 50,000 literal values, against the cost of copying that layout once, and on the largest
// real layout of the corpus; and naming 10,000 Chinese texts from the glossary against naming
// 10,000 English texts from their words. The layouts at a tenth and at ten times the literals keep the same
// mix, so each one's time against the copy of its own size shows whether the work grows
// linearly. After the usual table, the program prints those ratios and the targets; run it with
// --benchmark_repetitions=3 so that they compare medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/Engine.h"
#include "engine/AndroidRules.h"
#include "engine/Naming.h"
#include "tests/engine/TestSupport.h"

namespace {

using tessaly::LiteralSet;
using tessaly::ResourceEntryList;
using tessaly::Text;

constexpr int kLiterals = 50000;
constexpr int kSizes[] = {kLiterals / 10, kLiterals, kLiterals * 10};

Text Number(long n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

// Elements with one literal each (text, hint and description in turn) among ids, sizes and
// colours, with "@" references, comments and element text in between: about 171 characters a
// literal.
Text MakeLayout(int literals) {
    static const Text kAttributes[] = {u"android:text", u"android:hint",
                                       u"android:contentDescription"};
    Text layout =
        u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
        u"<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/android\"\r\n"
        u"    android:orientation=\"vertical\">\r\n";
    for (int k = 0; k < literals; ++k) {
        const Text n = Number(k);
        if (k % 4 == 0) {
            layout += u"    <!-- row " + n + u" -->\r\n";
        }
        layout += u"    <TextView android:id=\"@+id/row_" + n +
                  u"\" android:layout_width=\"match_parent\"\r\n        " + kAttributes[k % 3] +
                  u"=\"Label " + n + u"\" android:textSize=\"14sp\"";
        if (k % 3 == 0) {
            layout += u" android:hint=\"@string/hint_" + n + u"\"";
        }
        layout += u" />\r\n";
        if (k % 5 == 0) {
            layout += u"    <Item>Text " + n + u" &amp; more</Item>\r\n";
        }
    }
    layout += u"</LinearLayout>\r\n";
    return layout;
}

const Text& Strings() {
    static const Text strings = [] {
        Text text = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n";
        for (int i = 0; i < 2000; ++i) {
            text += u"    <string name=\"existing_" + Number(i) + u"\">Existing text " + Number(i) +
                    u"</string>\r\n";
        }
        return text + u"</resources>\r\n";
    }();
    return strings;
}

const Text& Layout(int literals) {
    static std::map<int, Text> layouts;
    auto found = layouts.find(literals);
    if (found == layouts.end()) {
        found = layouts.emplace(literals, MakeLayout(literals)).first;
    }
    return found->second;
}

// The largest layout of the corpus, or a generated one of the same size (85 KB) without it.
const Text& RealLayout() {
    static const Text layout = [] {
        namespace fs = std::filesystem;
        fs::path largest;
        std::error_code error;
        for (fs::recursive_directory_iterator it(TESSALY_CORPUS_DIR, error), end;
             !error && it != end; it.increment(error)) {
            const fs::path& path = it->path();
            if (it->is_regular_file() && path.extension() == ".xml" &&
                path.parent_path().filename().string().starts_with("layout") &&
                (largest.empty() || fs::file_size(path) > fs::file_size(largest))) {
                largest = path;
            }
        }
        if (largest.empty()) {
            std::printf("No corpus at %s: BM_ConvertRealLayout converts a generated layout.\n",
                        TESSALY_CORPUS_DIR);
            return MakeLayout(500);
        }
        std::ifstream in(largest, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::printf("BM_ConvertRealLayout converts %s\n", largest.string().c_str());
        return tessaly::testing::FromUtf8(bytes.str());
    }();
    return layout;
}

void SetCharacters(benchmark::State& state, std::size_t characters) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(characters * sizeof(char16_t)));
    state.counters["chars"] = static_cast<double>(characters);
}

// The copy goes into a text made before the timing and kept across iterations, so that what is
// timed is the copy and not the system's first touch of new pages.
void BM_CopyBaseline(benchmark::State& state) {
    const Text& layout = Layout(static_cast<int>(state.range(0)));
    Text copy = layout;
    for (auto _ : state) {
        copy.assign(layout);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    SetCharacters(state, layout.size());
}

// The copy into a new text each time, which touches fresh pages as any new output must: above
// some tens of megabytes the system maps each new block anew, and that cost grows with the size.
void BM_FreshCopyBaseline(benchmark::State& state) {
    const Text& layout = Layout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Text copy = layout;
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    SetCharacters(state, layout.size());
}

// The layout's literals with a name each, as the list gives them after every row is renamed.
struct NamedLayout {
    std::vector<tessaly::LiteralRecord> records;
    std::vector<Text> names;
    std::vector<tessaly::NamedLiteral> named;
};

const NamedLayout& Named(const Text& layout) {
    static std::map<const Text*, NamedLayout> cache;
    auto found = cache.find(&layout);
    if (found == cache.end()) {
        found = cache.emplace(&layout, NamedLayout{}).first;
        NamedLayout& named = found->second;
        named.records = tessaly::ExtractStringResources(layout, LiteralSet::Lint);
        for (std::size_t i = 0; i < named.records.size(); ++i) {
            named.names.push_back(u"label_" + Number(static_cast<long>(i)));
        }
        for (std::size_t i = 0; i < named.records.size(); ++i) {
            named.named.push_back({named.records[i].span, named.names[i]});
        }
    }
    return found->second;
}

// The whole conversion of one layout: its literals read, and names put in their place.
void Convert(benchmark::State& state, const Text& layout) {
    std::vector<Text> names(Named(layout).names);
    for (auto _ : state) {
        const std::vector<tessaly::LiteralRecord> records =
            tessaly::ExtractStringResources(layout, LiteralSet::Lint);
        std::vector<tessaly::NamedLiteral> named;
        named.reserve(records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            named.push_back({records[i].span, names[i]});
        }
        const Text output = tessaly::ApplyResourceNames(layout, named);
        benchmark::DoNotOptimize(output.data());
    }
    SetCharacters(state, layout.size());
}

void BM_Convert(benchmark::State& state) {
    Convert(state, Layout(static_cast<int>(state.range(0))));
}

void BM_ConvertRealLayout(benchmark::State& state) {
    Convert(state, RealLayout());
}

void BM_Extract(benchmark::State& state) {
    const Text& layout = Layout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::vector<tessaly::LiteralRecord> records =
            tessaly::ExtractStringResources(layout, LiteralSet::Lint);
        benchmark::DoNotOptimize(records.data());
    }
    SetCharacters(state, layout.size());
}

void BM_Apply(benchmark::State& state) {
    const Text& layout = Layout(static_cast<int>(state.range(0)));
    const NamedLayout& named = Named(layout);
    for (auto _ : state) {
        const Text output = tessaly::ApplyResourceNames(layout, named.named);
        benchmark::DoNotOptimize(output.data());
    }
    SetCharacters(state, layout.size());
}

// The entry lines of every literal of the layout merged into a strings.xml of 2,000 entries.
void BM_Merge(benchmark::State& state) {
    const Text& layout = Layout(static_cast<int>(state.range(0)));
    const NamedLayout& named = Named(layout);
    ResourceEntryList entries;
    for (std::size_t i = 0; i < named.records.size(); ++i) {
        const tessaly::LiteralSpan span = named.records[i].span;
        entries.push_back({named.names[i], tessaly::EscapeForStringResource(std::u16string_view(
                                               layout).substr(span.begin, span.end - span.begin))});
    }
    std::size_t size = 0;
    for (auto _ : state) {
        const Text output = tessaly::MergeStringResources(Strings(), entries);
        size = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    SetCharacters(state, size);
}

// Rows of one layout to name, each with a text of its own and no id: three of 22 words, English
// ones ("Save settings folder") named from their words, or Chinese ones (保存设置文件夹) named
// from the glossary's words by longest match. Their times against each other show what the
// glossary costs on top of the naming itself.
std::vector<tessaly::NamingRow> NamingRows(bool chinese) {
    static const Text kEnglish[] = {
        u"Save",     u"Settings", u"Folder",  u"Download", u"Delete",   u"Edit",
        u"Search",   u"Username", u"Password", u"Image",   u"Date",     u"Address",
        u"Phone",    u"Language", u"Help",    u"Comment",  u"Upload",   u"Title",
        u"Portrait", u"Gender",   u"Mailbox", u"Collect"};
    static const Text kChinese[] = {
        u"保存", u"设置", u"文件夹", u"下载", u"删除", u"编辑", u"搜索", u"用户名",
        u"密码", u"图片", u"日期",   u"地址", u"电话", u"语言", u"帮助", u"评论",
        u"上传", u"标题", u"头像",   u"性别", u"邮箱", u"收藏"};
    const Text* words = chinese ? kChinese : kEnglish;
    constexpr std::size_t kWords = std::size(kEnglish);
    std::vector<tessaly::NamingRow> rows;
    for (std::size_t i = 0; rows.size() < 10000; ++i) {
        const Text value = words[i % kWords] + (chinese ? u"" : u" ") + words[i / kWords % kWords] +
                           (chinese ? u"" : u" ") + words[i / kWords / kWords % kWords];
        const Text placeholder = u"g-" + Number(static_cast<long>(i));
        rows.push_back({placeholder, placeholder, value, {}, u"main", rows.size() + 1});
    }
    return rows;
}

void NameRows(benchmark::State& state, bool chinese) {
    const std::vector<tessaly::NamingRow> rows = NamingRows(chinese);
    for (auto _ : state) {
        const std::vector<Text> names = tessaly::ProposeNames(rows, {}, u"", u"");
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["rows"] = static_cast<double>(rows.size());
}

void BM_NameEnglishTexts(benchmark::State& state) {
    NameRows(state, false);
}

void BM_NameChineseTexts(benchmark::State& state) {
    NameRows(state, true);
}

void AtThreeSizes(benchmark::internal::Benchmark* family) {
    for (const int literals : kSizes) {
        family->Arg(literals);
    }
    family->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_CopyBaseline)->Apply(AtThreeSizes);
BENCHMARK(BM_FreshCopyBaseline)->Apply(AtThreeSizes);
BENCHMARK(BM_Convert)->Apply(AtThreeSizes);
BENCHMARK(BM_Extract)->Apply(AtThreeSizes);
BENCHMARK(BM_Apply)->Apply(AtThreeSizes);
BENCHMARK(BM_Merge)->Arg(kLiterals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertRealLayout)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NameEnglishTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameChineseTexts)->Unit(benchmark::kMillisecond);

// Each family's time against the copy of the same layout at every size, with its target at
// 50,000 literals and the growth of that ratio from the smallest size to the largest: a
// conversion linear in the text keeps the ratio flat.
void PrintRatios(const tessaly::bench::RatioReporter& reporter) {
    std::printf("\nMedian CPU time against BM_CopyBaseline of the same layout:\n");
    for (const auto& [family, target] :
         {std::pair{"BM_Convert", 120.0}, std::pair{"BM_Extract", 100.0},
          std::pair{"BM_Apply", 20.0}}) {
        std::printf("  %-12s", family);
        double first = 0, last = 0;
        for (const int literals : kSizes) {
            const std::string size = std::to_string(literals);
            const double ratio =
                reporter.Ratio(std::string(family) + "/" + size, "BM_CopyBaseline/" + size, false);
            std::printf("  %d: %6.2f", literals, ratio);
            first = first == 0 ? ratio : first;
            last = ratio;
        }
        std::printf("   target at %d: <= %.0f;  growth %.2f (target <= 2)\n", kLiterals, target,
                    first > 0 ? last / first : 0);
    }
    // A new output text costs a fresh copy at least; against that floor the splice stays flat.
    std::printf("  %-12s", "BM_Apply");
    double first = 0, last = 0;
    for (const int literals : kSizes) {
        const std::string size = std::to_string(literals);
        const double ratio =
            reporter.Ratio("BM_Apply/" + size, "BM_FreshCopyBaseline/" + size, false);
        std::printf("  %d: %6.2f", literals, ratio);
        first = first == 0 ? ratio : first;
        last = ratio;
    }
    std::printf("   against BM_FreshCopyBaseline; growth %.2f\n", first > 0 ? last / first : 0);
    std::printf("  naming 10,000 Chinese texts / 10,000 English texts: %.2f (target <= 2)\n",
                reporter.Ratio("BM_NameChineseTexts", "BM_NameEnglishTexts", false));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    tessaly::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
