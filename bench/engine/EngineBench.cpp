// Speed of the conversion engine on a generated layout of about 8 million UTF-16 characters with
// 50,000 literal values, against the cost of copying that layout once. The layouts at a tenth and
// at ten times the literals keep the same mix, so time per character shows whether the work grows
// linearly. After the usual table, the program prints the ratios of median times.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "engine/EntryList.h"

namespace {

using tessaly::ResourceEntryList;
using tessaly::StringResourceTable;
using tessaly::Text;

constexpr int kLiterals = 50000;

Text Number(long n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

// Elements with one literal each (text, hint and description in turn) among ids, sizes and
// colours, with "@" references, comments and element text in between.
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

Text MakeStrings(int entries) {
    Text strings = u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<resources>\r\n";
    for (int i = 0; i < entries; ++i) {
        strings += u"    <string name=\"existing_" + Number(i) + u"\">Existing text " + Number(i) +
                   u"</string>\r\n";
    }
    strings += u"</resources>\r\n";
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

const Text& Strings() {
    static const Text strings = MakeStrings(2000);
    return strings;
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

// The copy goes into a text kept across iterations, as the engine's outputs keep theirs: a new
// text of more than 32 MB would come from fresh pages of the system every time and time their
// first touch rather than the copy.
void BM_CopyBaseline(benchmark::State& state) {
    const Text& layout = Layout(static_cast<int>(state.range(0)));
    Text copy;
    for (auto _ : state) {
        copy.assign(layout);
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    SetCharacters(state, layout.size());
}

// One table per size for all repetitions, converted once before timing, as the program keeps
// one table for its whole life: every timed conversion replaces an earlier one of its size.
StringResourceTable& WarmTable(int literals) {
    static std::map<int, StringResourceTable> tables;
    auto found = tables.find(literals);
    if (found == tables.end()) {
        found = tables.emplace(literals, StringResourceTable{}).first;
        found->second.lineEnding = u"\r\n";
        tessaly::ExtractStringResources(Strings(), u"str_", found->second, Layout(literals), u"");
    }
    return found->second;
}

void BM_Extract(benchmark::State& state) {
    const Text& layout = Layout(static_cast<int>(state.range(0)));
    StringResourceTable& table = WarmTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tessaly::ExtractStringResources(Strings(), u"str_", table, layout, u"");
        benchmark::DoNotOptimize(table.stringsOutput.data());
    }
    if (table.generatedNames.size() != static_cast<std::size_t>(state.range(0))) {
        state.SkipWithError("the layout does not hold the expected number of literals");
    }
    SetCharacters(state, layout.size());
}

// A first conversion: into a new table, which then has to find storage for everything, and is
// freed again (as when the program ends) inside the timing.
void BM_ExtractIntoNewTable(benchmark::State& state) {
    const Text& layout = Layout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        StringResourceTable table;
        table.lineEnding = u"\r\n";
        tessaly::ExtractStringResources(Strings(), u"str_", table, layout, u"");
        benchmark::DoNotOptimize(table.stringsOutput.data());
    }
    SetCharacters(state, layout.size());
}

// The writes that any conversion must make to fill its record, and nothing else. The texts
// other than the layout's copy are written without reading anything (filled, at their
// lengths in a finished conversion of the same layout); names, keys and values are copied from
// texts laid out one after another in the order they are written, and the map is rebuilt from its
// own nodes. No scan, no naming, no entry lines, no scattered reads: a conversion of this layout
// into this record cannot take less than this.
struct RecordIngredients {
    explicit RecordIngredients(int literals) : layout(Layout(literals)) {
        const StringResourceTable& finished = WarmTable(literals);
        rewrittenLength = finished.rewrittenLayout.size();
        stringsLength = finished.stringsOutput.size();
        nameLength = finished.generatedNames.front().size();
        for (const Text& name : finished.generatedNames) {
            names += name;
        }
        for (const auto& [key, value] : finished.valuesByName) {
            keys += key;
            values += value;
            valueEnds.push_back(values.size());
        }
    }

    const Text& layout;
    std::size_t rewrittenLength = 0;
    std::size_t stringsLength = 0;
    std::size_t nameLength = 0;
    Text names;  // in the order of the literals
    Text keys;   // in the order of the map, like the values
    Text values;
    std::vector<std::size_t> valueEnds;
};

// Sets text to length characters at the speed of memset, the fastest way to write memory.
void Fill(Text& text, std::size_t length) {
    text.resize(length);
    std::memset(text.data(), 0x20, length * sizeof(char16_t));  // U+2020, any character will do
}

void WriteRecordTexts(const RecordIngredients& from, StringResourceTable& table) {
    table.layoutSource.assign(from.layout);
    table.stringsSource.assign(Strings());
    Fill(table.rewrittenLayout, from.rewrittenLength);
    Fill(table.layoutOutput, from.rewrittenLength);
    Fill(table.stringsOutput, from.stringsLength);
    Fill(table.initialStringsOutput, from.stringsLength);
}

void WriteRecordNames(const RecordIngredients& from, StringResourceTable& table) {
    const std::u16string_view names = from.names;
    const std::size_t count = from.valueEnds.size();
    table.generatedNames.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        table.generatedNames[i].assign(names.substr(i * from.nameLength, from.nameLength));
    }
}

void WriteRecordMap(const RecordIngredients& from, StringResourceTable& table) {
    const std::u16string_view keys = from.keys, values = from.values;
    const std::size_t count = from.valueEnds.size();
    std::map<Text, Text> old;
    old.swap(table.valuesByName);
    std::size_t valueBegin = 0;
    for (std::size_t i = 0; i < count; ++i) {
        auto node = old.extract(old.begin());
        node.key().assign(keys.substr(i * from.nameLength, from.nameLength));
        node.mapped().assign(values.substr(valueBegin, from.valueEnds[i] - valueBegin));
        valueBegin = from.valueEnds[i];
        table.valuesByName.insert(table.valuesByName.end(), std::move(node));
    }
}

void BM_RecordFloor(benchmark::State& state) {
    const int literals = static_cast<int>(state.range(0));
    const RecordIngredients from(literals);
    StringResourceTable table = WarmTable(literals);
    for (auto _ : state) {
        WriteRecordTexts(from, table);
        WriteRecordNames(from, table);
        WriteRecordMap(from, table);
        benchmark::DoNotOptimize(table.stringsOutput.data());
    }
    SetCharacters(state, from.layout.size());
}

// The same writes shared by both cores of the machine: the map on a second thread, which takes
// about as long as the rest. Timed by the clock on the wall, since processor time would leave out
// the second thread.
void BM_RecordFloorTwoThreads(benchmark::State& state) {
    const int literals = static_cast<int>(state.range(0));
    const RecordIngredients from(literals);
    StringResourceTable table = WarmTable(literals);
    for (auto _ : state) {
        std::thread helper([&] { WriteRecordMap(from, table); });
        WriteRecordTexts(from, table);
        WriteRecordNames(from, table);
        helper.join();
        benchmark::DoNotOptimize(table.stringsOutput.data());
    }
    SetCharacters(state, from.layout.size());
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

constexpr int kRepetitions = 10;

void InMilliseconds(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
}

void OnceAt(benchmark::internal::Benchmark* family) {
    InMilliseconds(family->Arg(kLiterals));
}

// A tenth, once and ten times the literals, for time per character.
void AtThreeSizes(benchmark::internal::Benchmark* family) {
    InMilliseconds(family->Arg(kLiterals / 10)->Arg(kLiterals)->Arg(kLiterals * 10));
}

// The copy at the other sizes too: memory, not the work per character, makes larger texts
// slower per character, and these rows show by how much.
BENCHMARK(BM_CopyBaseline)->Apply(AtThreeSizes);
BENCHMARK(BM_Extract)->Apply(AtThreeSizes);
BENCHMARK(BM_ApplyRenamed)->Apply(AtThreeSizes);
BENCHMARK(BM_Merge)->Apply(OnceAt);
BENCHMARK(BM_RecordFloor)->Apply(AtThreeSizes);
BENCHMARK(BM_RecordFloorTwoThreads)->Apply(OnceAt)->UseRealTime();
BENCHMARK(BM_ExtractIntoNewTable)->Apply(OnceAt);

// Keeps the median CPU time and the characters of each benchmark for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                const std::string name = run.run_name.function_name + "/" + run.run_name.args;
                medians_[name] = run.GetAdjustedCPUTime();
                realMedians_[name] = run.GetAdjustedRealTime();
                const auto chars = run.counters.find("chars");
                if (chars != run.counters.end()) {
                    characters_[name] = chars->second.value;
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        const std::string base = std::to_string(kLiterals);
        const auto median = [&](const std::string& name) { return Find(medians_, name); };
        const double copy = median("BM_CopyBaseline/" + base);
        if (copy <= 0) {
            return;
        }
        std::printf(
            "\nRatios of median CPU times (one run); targets: Extract <= 6, ApplyRenamed <= 3,\n"
            "time per character within 1.5 from a tenth to ten times the literals:\n");
        // BM_RecordFloor is the floor of any conversion into the record.
        for (const char* family : {"BM_Extract", "BM_ApplyRenamed", "BM_Merge",
                                   "BM_ExtractIntoNewTable", "BM_RecordFloor"}) {
            const std::string name = std::string(family) + "/" + base;
            std::printf("  %-28s / BM_CopyBaseline = %5.2f\n", name.c_str(), median(name) / copy);
        }
        // With two threads, on the wall clock.
        const std::string twoThreads = "BM_RecordFloorTwoThreads/" + base;
        std::printf("  %-28s / BM_CopyBaseline = %5.2f (wall clock)\n", twoThreads.c_str(),
                    Find(realMedians_, twoThreads) / Find(realMedians_, "BM_CopyBaseline/" + base));
        for (const char* family :
             {"BM_CopyBaseline", "BM_RecordFloor", "BM_Extract", "BM_ApplyRenamed"}) {
            PrintGrowth(family, "time per character", "%.3f ns", [&](int literals) {
                const std::string name = std::string(family) + "/" + std::to_string(literals);
                const auto chars = characters_.find(name);
                return chars == characters_.end() || chars->second <= 0
                           ? 0.0
                           : median(name) * 1e6 / chars->second;  // ns
            });
        }
        // The copy itself slows down per character as the texts outgrow the caches; against the
        // copy of the same text, what is left is the growth of the work itself.
        for (const char* family : {"BM_Extract", "BM_ApplyRenamed"}) {
            PrintGrowth(family, "against the copy of its size", "%.2f", [&](int literals) {
                const std::string size = std::to_string(literals);
                const double copyOfSize = median("BM_CopyBaseline/" + size);
                return copyOfSize <= 0 ? 0.0
                                       : median(std::string(family) + "/" + size) / copyOfSize;
            });
        }
    }

private:
    // The figure of the benchmark of that name, or 0 when it did not run.
    static double Find(const std::map<std::string, double>& figures, const std::string& name) {
        const auto found = figures.find(name);
        return found == figures.end() ? 0.0 : found->second;
    }

    // One family's figure at a tenth, once and ten times the literals, and how far apart the
    // highest and lowest are. valueAt gives 0 for a size that did not run.
    static void PrintGrowth(const char* family, const char* what, const char* format,
                            const std::function<double(int)>& valueAt) {
        double lowest = 0, highest = 0;
        std::printf("  %-15s %s:", family, what);
        for (const int literals : {kLiterals / 10, kLiterals, kLiterals * 10}) {
            const double value = valueAt(literals);
            if (value <= 0) {
                continue;
            }
            std::printf("  %d: ", literals);
            std::printf(format, value);
            lowest = lowest == 0 ? value : std::min(lowest, value);
            highest = std::max(highest, value);
        }
        if (lowest > 0) {
            std::printf("  (highest / lowest = %.2f)", highest / lowest);
        }
        std::printf("\n");
    }

    std::map<std::string, double> medians_;
    std::map<std::string, double> realMedians_;
    std::map<std::string, double> characters_;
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
