// Real Android layouts: every literal the scan finds is a value of one of lint's text attributes
// that is no reference, and putting names in their places changes nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>

#include "engine/Engine.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

namespace fs = std::filesystem;
using testing::FromUtf8;
using testing::Printable;

// Binary mode keeps carriage returns as they stand on disk, so spans and lengths are checked
// against the real text; a file that cannot be opened reads as empty.
Text ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return FromUtf8(bytes.str());
}

std::vector<fs::path> CorpusLayouts() {
    std::vector<fs::path> layouts;
    const fs::path root = TESSALY_CORPUS_DIR;
    // Matched against the path relative to the corpus root, with forward slashes:
    // app/res/layout-land/main.xml passes, while res/values/strings.xml and files nested deeper
    // below a layout folder do not.
    const std::regex layoutPath(R"((^|/)res/(layout|menu)[^/]*/[^/]+\.xml$)");
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (item.is_regular_file() &&
            std::regex_search(fs::relative(item.path(), root).generic_string(), layoutPath)) {
            layouts.push_back(item.path());
        }
    }
    // Directory iteration has no specified order; sorting makes runs over the same corpus visit
    // the layouts in the same order.
    std::sort(layouts.begin(), layouts.end());
    return layouts;
}

// Indexed below by the numeric value of LiteralAttribute, so the order here must follow that enum.
constexpr std::u16string_view kNames[] = {u"android:text",  u"android:hint",
                                          u"android:contentDescription", u"android:label",
                                          u"android:prompt", u"android:title"};

// The attribute name before the "=" that leads to the quote at `quote`.
std::u16string_view AttributeBefore(std::u16string_view layout, std::size_t quote) {
    const auto isSpace = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    std::size_t end = quote;
    while (end > 0 && isSpace(layout[end - 1])) {
        --end;
    }
    // Without an equals sign before the quote there is no name to give, and the empty result then
    // fails the comparison with kNames.
    if (end == 0 || layout[end - 1] != u'=') {
        return {};
    }
    --end;
    while (end > 0 && isSpace(layout[end - 1])) {
        --end;
    }
    std::size_t begin = end;
    while (begin > 0 && !isSpace(layout[begin - 1])) {
        --begin;
    }
    return layout.substr(begin, end - begin);
}

TEST(Corpus, EveryLayoutConvertsOnlyItsLiterals) {
    if (!fs::is_directory(TESSALY_CORPUS_DIR)) {
        GTEST_SKIP() << "no corpus of real layouts at " << TESSALY_CORPUS_DIR
                     << " (set TESSALY_CORPUS_DIR when configuring to use one)";
    }
    const std::vector<fs::path> layouts = CorpusLayouts();
    // Guards against a nearly empty folder, with which the loop below would pass having checked
    // next to nothing.
    ASSERT_GT(layouts.size(), 500u) << "too few layouts in " << TESSALY_CORPUS_DIR;
    std::size_t literals = 0;
    std::size_t withLiterals = 0;
    for (const fs::path& path : layouts) {
        SCOPED_TRACE(path.string());
        const Text layout = ReadText(path);
        const std::vector<LiteralRecord> records = ExtractStringResources(layout, LiteralSet::Lint);
        literals += records.size();
        withLiterals += records.empty() ? 0 : 1;

        std::size_t valueLength = 0;
        std::vector<NamedLiteral> named;
        for (const LiteralRecord& record : records) {
            const std::u16string_view value(layout.data() + record.span.begin,
                                            record.span.end - record.span.begin);
            // Has to come before the next check, which reads value[0].
            ASSERT_FALSE(value.empty());
            ASSERT_TRUE(value[0] != u'@' && value[0] != u'?') << Printable(value);
            // Between quotes of one kind, after one of lint's attribute names and "=".
            const char16_t quote = layout[record.span.begin - 1];
            ASSERT_TRUE(quote == u'"' || quote == u'\'');
            // The span is half-open, so its end is the index of the closing quote.
            ASSERT_EQ(layout[record.span.end], quote);
            ASSERT_EQ(Printable(AttributeBefore(layout, record.span.begin - 1)),
                      Printable(kNames[static_cast<int>(record.attribute)]));
            valueLength += value.size();
            named.push_back({record.span, u"n"});
        }
        const Text output = ApplyResourceNames(layout, named);
        // A replaced value costs nine characters, the eight of "@string/" and the one of "n". In a
        // layout of 100 characters with the literals OK and Cancel that gives 100 + 18 - 8 = 110.
        ASSERT_EQ(output.size(), layout.size() + 9 * records.size() - valueLength);
    }
    // The corpus is known to hold literals in a good share of its files.
    EXPECT_GT(withLiterals, 200u);
    EXPECT_GT(literals, 800u);
    std::cout << layouts.size() << " layouts and menus, " << withLiterals << " with literals, "
              << literals << " literals\n";
}

}  // namespace
}  // namespace tessaly
