// Real Android layouts and strings.xml files: every conversion must be reversible and
// reproducible, and agree with the step-by-step rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "engine/Engine.h"
#include "engine/EntryList.h"
#include "tests/engine/ReferenceEngine.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using testing::FromUtf8;
using testing::Printable;

Text ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return FromUtf8(bytes.str());
}

struct Corpus {
    std::vector<fs::path> layouts;
    std::map<std::string, std::vector<fs::path>> stringsFiles;  // by repository folder
};

Corpus FindCorpus() {
    Corpus corpus;
    const fs::path root = TESSALY_CORPUS_DIR;
    const std::regex layoutPath(R"((^|/)res/layout[^/]*/[^/]+\.xml$)");
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (!item.is_regular_file()) {
            continue;
        }
        const std::string relative = fs::relative(item.path(), root).generic_string();
        if (std::regex_search(relative, layoutPath)) {
            corpus.layouts.push_back(item.path());
        } else if (item.path().filename() == "strings.xml") {
            corpus.stringsFiles[relative.substr(0, relative.find('/'))].push_back(item.path());
        }
    }
    std::sort(corpus.layouts.begin(), corpus.layouts.end());
    for (auto& [repository, files] : corpus.stringsFiles) {
        std::sort(files.begin(), files.end());
    }
    return corpus;
}

TEST(Corpus, EveryLayoutConvertsReversiblyAndReproducibly) {
    if (!fs::is_directory(TESSALY_CORPUS_DIR)) {
        GTEST_SKIP() << "no corpus of real layouts at " << TESSALY_CORPUS_DIR
                     << " (set TESSALY_CORPUS_DIR when configuring to use one)";
    }
    Corpus corpus = FindCorpus();
    ASSERT_GT(corpus.layouts.size(), 500u) << "too few layouts in " << TESSALY_CORPUS_DIR;
    std::size_t literals = 0;
    std::size_t withLiterals = 0;
    std::size_t index = 0;
    for (const fs::path& path : corpus.layouts) {
        SCOPED_TRACE(path.string());
        const Text layout = ReadText(path);
        const fs::path root = TESSALY_CORPUS_DIR;
        const std::string repository = fs::relative(path, root).begin()->string();
        const auto& stringsFiles = corpus.stringsFiles[repository];
        const Text strings = stringsFiles.empty()
                                 ? Text(kEmptyStringsDocument)
                                 : ReadText(stringsFiles[index++ % stringsFiles.size()]);

        StringResourceTable table;
        table.lineEnding = u"\r\n";
        ExtractStringResources(strings, u"str_", table, layout, u"");
        const std::vector<Text>& names = table.generatedNames;
        literals += names.size();
        withLiterals += names.empty() ? 0 : 1;

        // The rules, step by step, give the same rewritten layout and entries.
        std::size_t next = 0;
        const reference::ScanResult expected = reference::Scan(
            layout, [&] { return next < names.size() ? names[next++] : Text(u"?"); });
        ASSERT_EQ(table.rewrittenLayout, expected.rewritten);
        ASSERT_EQ(names, expected.names);

        // Putting each value back where its reference stands gives the layout again.
        const ResourceEntryList entries = MakeResourceEntryList(table);
        std::vector<Text> values;
        for (const ResourceEntry& entry : entries) {
            values.push_back(entry.value);
        }
        ASSERT_EQ(values, expected.values);
        bool allFound = false;
        ASSERT_EQ(reference::Restore(table.rewrittenLayout, names, values, &allFound), layout);
        ASSERT_TRUE(allFound);

        // Regenerating with the generated names reproduces both outputs.
        const Text layoutOutput = table.layoutOutput;
        const Text stringsOutput = table.stringsOutput;
        ASSERT_EQ(layoutOutput, table.rewrittenLayout);
        ApplyResourceNames(table, entries);
        MergeStringResources(entries, table);
        ASSERT_EQ(table.layoutOutput, layoutOutput);
        ASSERT_EQ(table.stringsOutput, stringsOutput);
        ASSERT_EQ(table.stringsOutput, reference::Merge(strings, u"\r\n", entries));

        // Renaming every entry agrees with the step-by-step rule.
        ResourceEntryList renamed = entries;
        for (std::size_t i = 0; i < renamed.size(); ++i) {
            renamed[i].name = u"label_" + Text(1, static_cast<char16_t>(u'a' + i % 26));
        }
        ApplyResourceNames(table, renamed);
        ASSERT_EQ(table.layoutOutput, reference::ApplyNames(table.rewrittenLayout, names, renamed));
    }
    // The corpus is known to hold literals in a good share of its files.
    EXPECT_GT(withLiterals, 200u);
    EXPECT_GT(literals, 800u);
    std::cout << corpus.layouts.size() << " layouts, " << withLiterals << " with literals, "
              << literals << " literals\n";
}

}  // namespace
}  // namespace tessaly
