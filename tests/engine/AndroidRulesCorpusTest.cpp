// Every literal of the real layouts, escaped for <string>, must show what it showed in its
// layout when both are compiled by aapt2 (all literals in one batch).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/AndroidRules.h"
#include "engine/Engine.h"
#include "tests/engine/AaptSupport.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using testing::Printable;

struct Literal {
    std::string file;
    Text value;
};

// The literals of every layout of the corpus, as the conversion takes them, in file order.
std::vector<Literal> CorpusLiterals(const fs::path& root) {
    std::vector<fs::path> layouts;
    const std::regex layoutPath(R"((^|/)res/layout[^/]*/[^/]+\.xml$)");
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (item.is_regular_file() &&
            std::regex_search(fs::relative(item.path(), root).generic_string(), layoutPath)) {
            layouts.push_back(item.path());
        }
    }
    std::sort(layouts.begin(), layouts.end());
    std::vector<Literal> literals;
    for (const fs::path& path : layouts) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        StringResourceTable table;
        table.lineEnding = u"\r\n";
        ExtractStringResources(Text(kEmptyStringsDocument), u"", table,
                               testing::FromUtf8(bytes.str()), u"");
        for (const Text& name : table.generatedNames) {
            literals.push_back({fs::relative(path, root).string(), table.valuesByName[name]});
        }
    }
    return literals;
}

TEST(AndroidRulesCorpus, EveryLiteralShowsTheSameAsString) {
    const fs::path root = TESSALY_CORPUS_DIR;
    if (!fs::is_directory(root)) {
        GTEST_SKIP() << "no corpus at " << root << " (set TESSALY_CORPUS_DIR)";
    }
    if (const std::string reason = testing::AaptMissingReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    const std::vector<Literal> literals = CorpusLiterals(root);
    ASSERT_GT(literals.size(), 900u) << "too few literals in " << root;
    std::vector<Text> values;
    std::vector<Text> contents;
    std::size_t changed = 0;
    for (const Literal& literal : literals) {
        values.push_back(literal.value);
        contents.push_back(EscapeForStringResource(literal.value));
        changed += contents.back() == literal.value ? 0 : 1;
    }
    const testing::CompiledTexts compiled = testing::CompileTexts(values, contents);
    ASSERT_TRUE(compiled.built) << compiled.log;
    ASSERT_EQ(compiled.attributes.size(), values.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        differing += compiled.strings[i] == compiled.attributes[i] ? 0 : 1;
        EXPECT_EQ(Printable(compiled.strings[i]), Printable(compiled.attributes[i]))
            << literals[i].file << "\nvalue: " << Printable(values[i])
            << "\n<string>: " << Printable(contents[i]);
    }
    std::cout << literals.size() << " literals, " << changed << " escaped, " << differing
              << " showing a different text\n";
}

}  // namespace
}  // namespace tessaly
