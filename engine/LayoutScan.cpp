// The layout scan: finds the literal values of android:text, android:hint and
// android:contentDescription, names each one, and records the conversion in the table.
//
// The scanner is a character scanner, not an XML parser. Its rules reduce to two states:
//  - idle: every position is tested for one of the three attribute names followed by a space, a
//    tab, a line break or "="; quotes open nothing;
//  - armed (a name was found): the next double quote, wherever it stands, opens a value that
//    runs to the following double quote. The value becomes a resource unless it starts with "@";
//    either way its characters are not scanned, and the scanner is idle again after it.
// Raising a second flag while armed changes nothing (the next value still makes one entry), and
// no attribute name contains a quote, so the scan goes from one attribute name to the quote
// after it and on to the next attribute name, copying the text in between as it is.
#include <array>

#include "engine/ConversionRules.h"
#include "engine/Engine.h"
#include "engine/StringsWriting.h"

namespace tessaly {
namespace {

constexpr std::size_t kNotFound = std::u16string_view::npos;
constexpr std::size_t kUuidTextLength = 36;
constexpr std::array<std::u16string_view, 3> kAttributeNames = {u"android:text", u"android:hint",
                                                                u"android:contentDescription"};

bool EndsAttributeName(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'=';
}

// The end of the first attribute name at or after from that raises a flag, or kNotFound. All
// three names start with "android:", which cannot overlap itself, so its places are the only
// ones to test.
std::size_t FindAttributeName(std::u16string_view layout, std::size_t from) {
    for (std::size_t at = layout.find(u"android:", from); at != kNotFound;
         at = layout.find(u"android:", at + 1)) {
        for (const std::u16string_view name : kAttributeNames) {
            if (MatchAttributeAt(name, layout, at)) {
                return at + name.size();
            }
        }
    }
    return kNotFound;
}

// prefix + a new UUID + suffix, recorded with its value. A repeated UUID (which 122 random bits
// make all but impossible) would give a name already recorded: another is drawn then.
const Text& RecordNewName(std::u16string_view prefix, std::u16string_view suffix,
                          std::u16string_view value, StringResourceTable& table) {
    for (;;) {
        Text name;
        name.reserve(prefix.size() + kUuidTextLength + suffix.size());
        name += prefix;
        name += MakeUuidText();
        name += suffix;
        if (table.valuesByName.emplace(name, value).second) {
            return table.generatedNames.emplace_back(std::move(name));
        }
    }
}

// Fills rewrittenLayout, valuesByName and generatedNames of table, and returns the entry lines
// of the new names with their values, in the order of the layout.
// The next literal at or after from, which moves on past it; false when there is none.
bool FindNextLiteral(std::u16string_view layout, std::size_t& from, LiteralSpan& span) {
    for (;;) {
        const std::size_t nameEnd = FindAttributeName(layout, from);
        if (nameEnd == kNotFound) {
            return false;
        }
        const std::size_t open = layout.find(u'"', nameEnd);
        const std::size_t close = open == kNotFound ? kNotFound : layout.find(u'"', open + 1);
        if (close == kNotFound) {
            return false;  // no value, or an unclosed one: the rest of the text stays as it is
        }
        from = close + 1;  // the closing quote opens nothing
        if (close > open + 1 && layout[open + 1] == u'@') {
            continue;
        }
        span = {open + 1, close};
        return true;
    }
}

Text Scan(std::u16string_view layout, std::u16string_view prefix, std::u16string_view suffix,
          StringResourceTable& table) {
    Text& rewritten = table.rewrittenLayout;
    rewritten.reserve(layout.size());  // a reference and a name are longer than most literals
    Text entryLines;
    std::size_t copied = 0;  // layout[0, copied) is in rewritten
    std::size_t from = 0;    // where the scanner is idle again
    LiteralSpan span;
    while (FindNextLiteral(layout, from, span)) {
        const std::u16string_view value = layout.substr(span.begin, span.end - span.begin);
        const Text& name = RecordNewName(prefix, suffix, value, table);
        rewritten.append(layout.substr(copied, span.begin - copied));
        rewritten.append(u"@string/");
        rewritten.append(name);
        detail::AppendEntryLine(entryLines, name, value, table.lineEnding);
        copied = span.end;
    }
    rewritten.append(layout.substr(copied));
    return entryLines;
}

}  // namespace

std::vector<LiteralSpan> FindLiterals(std::u16string_view layout) {
    std::vector<LiteralSpan> spans;
    std::size_t from = 0;
    LiteralSpan span;
    while (FindNextLiteral(layout, from, span)) {
        spans.push_back(span);
    }
    return spans;
}

bool MatchAttributeAt(std::u16string_view name, std::u16string_view text, std::size_t pos) {
    if (pos > text.size() || text.size() - pos <= name.size()) {
        return false;
    }
    return text.compare(pos, name.size(), name) == 0 && EndsAttributeName(text[pos + name.size()]);
}

void ExtractStringResources(const Text& strings, const Text& prefix, StringResourceTable& table,
                            const Text& layout, const Text& suffix) {
    // The inputs may be the table's own texts, so they are copied before the table is emptied;
    // the copies of layout and strings become its sources.
    Text layoutSource = layout;
    Text stringsSource = strings;
    const Text namePrefix = prefix;
    const Text nameSuffix = suffix;
    Text lineEnding = std::move(table.lineEnding);
    table = StringResourceTable();
    table.lineEnding = std::move(lineEnding);

    const Text entryLines = Scan(layoutSource, namePrefix, nameSuffix, table);
    table.layoutSource = std::move(layoutSource);
    table.stringsSource = std::move(stringsSource);
    // The outputs as ApplyResourceNames and MergeStringResources make them from the list made
    // from the table: every entry still carries its generated name and its literal text, and
    // renaming a name to itself changes nothing.
    table.layoutOutput = table.rewrittenLayout;
    table.stringsOutput = detail::MergeBlock(table.stringsSource, entryLines, table.lineEnding);
    table.initialStringsOutput = table.stringsOutput;
}

}  // namespace tessaly
