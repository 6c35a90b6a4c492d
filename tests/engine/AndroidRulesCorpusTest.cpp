// The real layouts of the corpus: every literal, escaped for <string>, must show what it showed in
// its layout when both are compiled by aapt2 (all literals in one batch), and naming every layout
// must leave no placeholder, no invalid, duplicate or colliding name, and one name per text.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <vector>

#include "engine/AndroidRules.h"
#include "engine/Engine.h"
#include "engine/Naming.h"
#include "tests/engine/AaptSupport.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using testing::Printable;

Text ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return testing::FromUtf8(bytes.str());
}

std::vector<fs::path> Layouts(const fs::path& root) {
    std::vector<fs::path> layouts;
    const std::regex layoutPath(R"((^|/)res/(layout|menu)[^/]*/[^/]+\.xml$)");
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (item.is_regular_file() &&
            std::regex_search(fs::relative(item.path(), root).generic_string(), layoutPath)) {
            layouts.push_back(item.path());
        }
    }
    std::sort(layouts.begin(), layouts.end());
    return layouts;
}

// The rows of one layout as a whole-app conversion makes them, each with a placeholder.
std::vector<NamingRow> Rows(const fs::path& path) {
    const Text layout = ReadText(path);
    const std::string stem = path.stem().string();
    std::vector<NamingRow> rows;
    for (const LiteralRecord& literal : ExtractStringResources(layout, LiteralSet::Lint)) {
        const Text placeholder = MakeUuidText();
        rows.push_back({placeholder, placeholder,
                        layout.substr(literal.span.begin, literal.span.end - literal.span.begin),
                        {literal.attribute, literal.elementId}, Text(stem.begin(), stem.end()),
                        rows.size() + 1});
    }
    return rows;
}

struct Literal {
    std::string file;
    Text value;
};

// The literals of every layout of the corpus, as the conversion takes them, in file order.
std::vector<Literal> CorpusLiterals(const fs::path& root) {
    std::vector<Literal> literals;
    for (const fs::path& path : Layouts(root)) {
        for (const NamingRow& row : Rows(path)) {
            literals.push_back({fs::relative(path, root).string(), row.value});
        }
    }
    return literals;
}

// The <string> entries of a strings file, name -> content as written, found plainly (the
// program reads them with an XML reader).
ExistingStrings ReadExistingStrings(const Text& strings) {
    ExistingStrings existing;
    for (std::size_t at = strings.find(u"<string "); at != Text::npos;
         at = strings.find(u"<string ", at + 1)) {
        const std::size_t name = strings.find(u"name=\"", at);
        const std::size_t nameEnd = strings.find(u'"', name + 6);
        const std::size_t open = strings.find(u'>', nameEnd);
        const std::size_t close = strings.find(u"</string>", open);
        if (name == Text::npos || nameEnd == Text::npos || open == Text::npos ||
            close == Text::npos || strings[open - 1] == u'/') {
            continue;
        }
        existing.emplace(strings.substr(name + 6, nameEnd - name - 6),
                         strings.substr(open + 1, close - open - 1));
    }
    return existing;
}

// Each repository's default strings file (res/values/strings.xml), by repository folder.
std::map<std::string, ExistingStrings> DefaultStrings(const fs::path& root) {
    std::map<std::string, ExistingStrings> byRepository;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        const std::string relative = fs::relative(item.path(), root).generic_string();
        if (relative.ends_with("/res/values/strings.xml")) {
            byRepository[relative.substr(0, relative.find('/'))] =
                ReadExistingStrings(ReadText(item.path()));
        }
    }
    return byRepository;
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
    ASSERT_GT(literals.size(), 850u) << "too few literals in " << root;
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

// Whether a new name is one a reviewer sends back: an id the layout editor gives by itself (a
// widget's class name with a number, or one letter repeated), written as it stands or numbered.
bool LooksLikeDefaultId(const Text& name) {
    static const std::regex kDefaultId(
        "(text_?view|button|text|edit_?text|image_?view|image_?button|check_?box|radio_?button|"
        "switch|spinner|view|([a-z])\\2*)_?[0-9]*(_[0-9]+)?",
        std::regex::icase);
    return std::regex_match(Printable(name), kDefaultId);
}

// Whether a new name is a widget word alone, which names no text ("text_view", "tv", "btn_2").
bool IsWidgetWordAlone(const Text& name) {
    static const std::regex kWidgetWord(
        "(tv|txt|btn|bt|et|edt|iv|img|cb|rb|sw|text_?view|button|text|edit_?text|image_?view|"
        "layout|view)(_[0-9]+)?");
    return std::regex_match(Printable(name), kWidgetWord);
}

Text Folded(Text name) {
    for (char16_t& c : name) {
        c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return name;
}

// After one run of the naming command every row has a valid name, none is a placeholder, no
// name stands for two contents, among the rows or against the repository's strings file, and no
// content has two names among the rows. No new name is a default id, has a capital letter, or
// differs from another name of its repository (new or existing) only in case, is longer than 40
// characters, or is a widget word alone.
TEST(AndroidRulesCorpus, NamingLeavesNoPlaceholderAndNoConflict) {
    const fs::path root = TESSALY_CORPUS_DIR;
    if (!fs::is_directory(root)) {
        GTEST_SKIP() << "no corpus at " << root << " (set TESSALY_CORPUS_DIR)";
    }
    std::map<std::string, ExistingStrings> strings = DefaultStrings(root);
    std::size_t rows = 0;
    std::size_t reused = 0;
    std::map<NameRule, std::size_t> byRule;
    std::map<std::string, std::map<Text, Text>> spellingByFolded;  // by repository
    for (const auto& [repository, existing] : strings) {
        for (const auto& [name, content] : existing) {
            spellingByFolded[repository].emplace(Folded(name), name);
        }
    }
    for (const fs::path& path : Layouts(root)) {
        const std::string file = fs::relative(path, root).generic_string();
        SCOPED_TRACE(file);
        const std::vector<NamingRow> entries = Rows(path);
        const ExistingStrings& existing = strings[file.substr(0, file.find('/'))];
        std::vector<NameRule> rules;
        const std::vector<Text> names = ProposeNames(entries, existing, u"", u"", {}, &rules);
        ASSERT_EQ(names.size(), entries.size());
        std::map<Text, Text> contentByName;
        std::map<Text, Text> nameByContent;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const Text content = EscapeForStringResource(entries[i].value);
            EXPECT_NE(names[i], entries[i].generatedName);
            EXPECT_TRUE(IsValidResourceName(names[i])) << Printable(names[i]);
            const auto [held, added] = contentByName.emplace(names[i], content);
            EXPECT_EQ(Printable(held->second), Printable(content)) << Printable(names[i]);
            const auto named = nameByContent.emplace(content, names[i]).first;
            EXPECT_EQ(Printable(named->second), Printable(names[i])) << Printable(content);
            const auto found = existing.find(names[i]);
            reused += found == existing.end() ? 0 : 1;
            if (found != existing.end()) {
                EXPECT_EQ(Printable(found->second), Printable(content)) << Printable(names[i]);
                continue;
            }
            EXPECT_FALSE(LooksLikeDefaultId(names[i])) << Printable(names[i]);
            EXPECT_FALSE(IsWidgetWordAlone(names[i])) << Printable(names[i]);
            EXPECT_LE(names[i].size(), 40u) << Printable(names[i]);
            ++byRule[rules[i]];
            EXPECT_EQ(Printable(names[i]), Printable(Folded(names[i])));
            const auto spelt = spellingByFolded[file.substr(0, file.find('/'))]
                                   .emplace(Folded(names[i]), names[i])
                                   .first;
            EXPECT_EQ(Printable(spelt->second), Printable(names[i])) << "differs only in case";
        }
        rows += names.size();
    }
    std::cout << rows << " rows named, " << reused << " reusing an existing entry; new names from"
              << " the id " << byRule[NameRule::ElementId] << ", the text "
              << byRule[NameRule::Text]
              << ", the meaning " << byRule[NameRule::Meaning] << ", the place "
              << byRule[NameRule::Place] << "\n";
}

}  // namespace
}  // namespace tessaly
