// The examples of docs/naming.md, each named as the only text of its layout, so that the page
// says what the naming command does.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Naming.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::FromUtf8;
using testing::Printable;

// The texts between backticks of a table line, in order.
std::vector<std::string> CodeSpans(const std::string& line) {
    std::vector<std::string> spans;
    std::size_t start = line.find('`');
    while (start != std::string::npos) {
        const std::size_t end = line.find('`', start + 1);
        // An opening backtick without a partner ends the search, and the spans found so far are
        // kept.
        if (end == std::string::npos) {
            break;
        }
        spans.push_back(line.substr(start + 1, end - start - 1));
        start = line.find('`', end + 1);
    }
    return spans;
}

// Splits a cell at its commas and drops the spaces before each name, so "main, detail" gives
// "main" and "detail". Each piece needs a character other than a space, since substr throws when
// given npos.
std::vector<std::string> LayoutNames(const std::string& cell) {
    std::vector<std::string> names;
    std::istringstream in(cell);
    std::string name;
    while (std::getline(in, name, ',')) {
        names.push_back(name.substr(name.find_first_not_of(' ')));
    }
    return names;
}

// The rows of the element in each named layout, as a conversion numbers them.
std::vector<NamingRow> RowsOf(const std::vector<std::string>& layouts, const std::string& element) {
    // The wrapper declares the android prefix that the element's attributes use.
    const Text layout = FromUtf8(
        "<LinearLayout xmlns:android=\"http://schemas.android.com/apk/res/android\">" + element +
        "</LinearLayout>");
    std::vector<NamingRow> rows;
    for (const std::string& name : layouts) {
        for (const LiteralRecord& literal : ExtractStringResources(layout, LiteralSet::Lint)) {
            // Numbered by the rows so far, so the count runs on from one layout to the next: g-1,
            // g-2 and so on.
            const Text placeholder = FromUtf8("g-" + std::to_string(rows.size() + 1));
            // The value is cut from the layout source by its span, whose end is exclusive.
            const Text value =
                layout.substr(literal.span.begin, literal.span.end - literal.span.begin);
            rows.push_back({placeholder, placeholder, value, {literal.attribute, literal.elementId},
                            FromUtf8(name), 1});
        }
    }
    return rows;
}

TEST(NamingDocs, ExamplesNameAsTheyAreWritten) {
    std::ifstream page(TESSALY_DOCS_DIR "/naming.md");
    ASSERT_TRUE(page) << "docs/naming.md not found";
    std::string line;
    bool inTable = false;
    int examples = 0;
    while (std::getline(page, line)) {
        if (line == "<!-- examples -->" || line == "<!-- end of examples -->") {
            // True from the opening marker to the closing one; the marker lines themselves are
            // never examples.
            inTable = line == "<!-- examples -->";
            continue;
        }
        const std::vector<std::string> spans = CodeSpans(line);
        // Lines without exactly three code spans, such as headings, are passed over. The spans are
        // the layouts, the element and the expected name.
        if (!inTable || spans.size() != 3) {
            continue;
        }
        const std::vector<NamingRow> rows = RowsOf(LayoutNames(spans[0]), spans[1]);
        // Must stop here when there are no rows, because names.front() needs at least one.
        ASSERT_FALSE(rows.empty()) << line;
        const std::vector<Text> names = ProposeNames(rows, {}, u"", u"");
        EXPECT_EQ(Printable(names.front()), spans[2]) << line;
        ++examples;
    }
    // Without this, a page whose markers or table form had changed would pass with nothing
    // compared.
    EXPECT_GT(examples, 10);
}

}  // namespace
}  // namespace tessaly
