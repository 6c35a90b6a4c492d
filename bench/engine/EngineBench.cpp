// Speed of the conversion engine on a generated layout of about 8.6 million UTF-16 characters
// with 50,000 literal values, against the cost of copying that layout once, and on the largest
// real layout of the corpus. The layouts at a tenth and at ten times the literals keep the same
// mix, so each one's time against the copy of its own size shows whether the work grows
// linearly. After the usual table, the program prints those ratios and the targets.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/Engine.h"
#include "engine/EntryList.h"
#include "tests/engine/TestSupport.h"

namespace {

using tessaly::ResourceEntryList;
using tessaly::StringResourceTable;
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
            std::printf("No corpus at %s: BM_ExtractRealLayout converts a generated layout.\n",
                        TESSALY_CORPUS_DIR);
            return MakeLayout(500);
        }
        std::ifstream in(largest, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::printf("BM_ExtractRealLayout converts %s\n", largest.string().c_str());
        return tessaly::testing::FromUtf8(bytes.str());
    }();
    return layout;
}

// A converted table and a list that renames every entry.
struct Renamed {
    StringResourceTable table;
    ResourceEntryList entries;
};

Renamed& RenamedTable(int literals) {
    static std::map<int, Renamed> tables;
    auto found = tables.find(literals);
    if (found == tables.end()) {
        Renamed renamed;
        renamed.table.lineEnding = u"\r\n";
        tessaly::ExtractStringResources(Strings(), u"str_", renamed.table, Layout(literals), u"");
        renamed.entries = tessaly::MakeResourceEntryList(renamed.table);
        for (std::size_t i = 0; i < renamed.entries.size(); ++i) {
            renamed.entries[i].name = u"label_" + Number(static_cast<long>(i));
        }
        found = tables.emplace(literals, std::move(renamed)).first;
    }
    return found->second;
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

// One table per layout for all repetitions, converted once before the timing: the program
// keeps one table for its whole life, and each conversion replaces the one before in it.
StringResourceTable& WarmTable(const Text& layout) {
    static std::map<const Text*, StringResourceTable> tables;
    auto found = tables.find(&layout);
    if (found == tables.end()) {
        found = tables.emplace(&layout, StringResourceTable{}).first;
        found->second.lineEnding = u"\r\n";
        tessaly::ExtractStringResources(Strings(), u"str_", found->second, layout, u"");
    }
    return found->second;
}

void Extract(benchmark::State& state, const Text& layout) {
    StringResourceTable& table = WarmTable(layout);
    for (auto _ : state) {
        tessaly::ExtractStringResources(Strings(), u"str_", table, layout, u"");
        benchmark::DoNotOptimize(table.stringsOutput.data());
    }
    SetCharacters(state, layout.size());
}

void BM_Extract(benchmark::State& state) {
    Extract(state, Layout(static_cast<int>(state.range(0))));
}

void BM_ExtractRealLayout(benchmark::State& state) {
    Extract(state, RealLayout());
}

void BM_ApplyRenamed(benchmark::State& state) {
    Renamed& renamed = RenamedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tessaly::ApplyResourceNames(renamed.table, renamed.entries);
        benchmark::DoNotOptimize(renamed.table.layoutOutput.data());
    }
    SetCharacters(state, renamed.table.rewrittenLayout.size());
}

void BM_Merge(benchmark::State& state) {
    Renamed& renamed = RenamedTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tessaly::MergeStringResources(renamed.entries, renamed.table);
        benchmark::DoNotOptimize(renamed.table.stringsOutput.data());
    }
    SetCharacters(state, renamed.table.stringsOutput.size());
}

void AtThreeSizes(benchmark::internal::Benchmark* family) {
    for (const int literals : kSizes) {
        family->Arg(literals);
    }
    family->Unit(benchmark::kMillisecond)->Repetitions(10);
}

BENCHMARK(BM_CopyBaseline)->Apply(AtThreeSizes);
BENCHMARK(BM_Extract)->Apply(AtThreeSizes);
BENCHMARK(BM_ApplyRenamed)->Apply(AtThreeSizes);
BENCHMARK(BM_Merge)->Arg(kLiterals)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_ExtractRealLayout)->Unit(benchmark::kMicrosecond)->Repetitions(10);

// Keeps the median CPU time of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name + "/" + run.run_name.args] =
                    run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // Each family's time against the copy of the same layout at every size, with the target at
    // 50,000 literals and the growth of that ratio from the smallest size to the largest.
    void PrintRatios() const {
        std::printf("\nMedian CPU time against BM_CopyBaseline of the same layout:\n");
        for (const auto& [family, target] :
             {std::pair{"BM_Extract", 100.0}, std::pair{"BM_ApplyRenamed", 20.0}}) {
            std::printf("  %-16s", family);
            double first = 0, last = 0;
            for (const int literals : kSizes) {
                const std::string size = std::to_string(literals);
                const double copy = Median("BM_CopyBaseline/" + size);
                const double ratio = copy > 0 ? Median(std::string(family) + "/" + size) / copy : 0;
                std::printf("  %d: %6.2f", literals, ratio);
                first = first == 0 ? ratio : first;
                last = ratio;
            }
            std::printf("   target at %d: <= %.0f;  growth %.2f (target <= 2)\n", kLiterals, target,
                        first > 0 ? last / first : 0);
        }
    }

private:
    double Median(const std::string& name) const {
        const auto found = medians_.find(name);
        return found == medians_.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
