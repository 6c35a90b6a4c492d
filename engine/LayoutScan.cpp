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
// no attribute name can start inside another or contain a quote, so the scanner jumps from one
// place of interest to the next instead of visiting every character.
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <vector>

#include "engine/CharSearch.h"
#include "engine/Engine.h"
#include "engine/StringsWriting.h"
#include "engine/Uuid.h"

namespace tessaly {
namespace {

using detail::kNotFound;

constexpr std::u16string_view kNamespace = u"android:";
constexpr std::array<std::u16string_view, 3> kAttributeNames = {u"android:text", u"android:hint",
                                                                u"android:contentDescription"};
constexpr std::u16string_view kStringReference = u"@string/";

bool EndsAttributeName(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'=';
}

// The characters of one converted value: [begin, end) of the layout text.
struct Literal {
    std::size_t begin;
    std::size_t end;
};

// The end of the first attribute name at or after from that raises a flag, or kNotFound.
std::size_t FindAttributeName(std::u16string_view layout, std::size_t from) {
    const char16_t* s = layout.data();
    const std::size_t colonOffset = kNamespace.size() - 1;
    // Each of the names continues after "android:" with t, h or c.
    for (std::size_t at = from + colonOffset;;) {
        const std::size_t colon = detail::FindPair(s, at, layout.size(), u':', u't', u'h', u'c');
        if (colon == kNotFound) {
            return kNotFound;
        }
        at = colon + 1;
        const std::size_t start = colon - colonOffset;
        if (layout.compare(start, kNamespace.size(), kNamespace) != 0) {
            continue;
        }
        for (const std::u16string_view name : kAttributeNames) {
            if (MatchAttributeAt(name, layout, start)) {
                return start + name.size();
            }
        }
    }
}

std::vector<Literal> FindLiterals(std::u16string_view layout) {
    std::vector<Literal> literals;
    const char16_t* s = layout.data();
    const std::size_t n = layout.size();
    std::size_t position = 0;
    for (;;) {
        const std::size_t nameEnd = FindAttributeName(layout, position);
        if (nameEnd == kNotFound) {
            break;
        }
        const std::size_t open = detail::FindChar(s, nameEnd, n, u'"');
        if (open == kNotFound) {
            break;
        }
        const std::size_t close = detail::FindChar(s, open + 1, n, u'"');
        if (close == kNotFound) {
            break;  // an unclosed value: the rest of the text is copied as it is
        }
        if (close == open + 1 || s[open + 1] != u'@') {
            literals.push_back({open + 1, close});
        }
        position = close + 1;  // the closing quote opens nothing
    }
    return literals;
}

// Whether text is one of the table's members or one of its generated names, which the
// conversion overwrites while it reads its inputs.
bool IsPartOf(const StringResourceTable& table, const Text& text) {
    const std::less_equal<const void*> notAfter;
    const std::less<const void*> before;
    const auto* object = reinterpret_cast<const char*>(&table);
    if (notAfter(object, &text) && before(&text, object + sizeof table)) {
        return true;
    }
    const std::vector<Text>& names = table.generatedNames;
    return !names.empty() && notAfter(names.data(), &text) &&
           before(&text, names.data() + names.size());
}

}  // namespace

bool MatchAttributeAt(std::u16string_view name, std::u16string_view text, std::size_t pos) {
    if (pos > text.size() || text.size() - pos <= name.size()) {
        return false;
    }
    return text.compare(pos, name.size(), name) == 0 && EndsAttributeName(text[pos + name.size()]);
}

void ExtractStringResources(const Text& strings, const Text& prefix, StringResourceTable& table,
                            const Text& layout, const Text& suffix) {
    // The table is written in place to reuse its storage. A caller may hand in the table's own
    // texts (for example layoutSource, to convert the same text again); those are copied first.
    // (Texts held in valuesByName stay valid: the new map replaces the old one only at the end.)
    if (IsPartOf(table, strings) || IsPartOf(table, prefix) || IsPartOf(table, layout) ||
        IsPartOf(table, suffix)) {
        const Text stringsCopy = strings, prefixCopy = prefix, layoutCopy = layout,
                   suffixCopy = suffix;
        ExtractStringResources(stringsCopy, prefixCopy, table, layoutCopy, suffixCopy);
        return;
    }

    const std::vector<Literal> literals = FindLiterals(layout);
    const std::size_t count = literals.size();
    const detail::UuidBatch uuids = detail::DrawDistinctUuids(count);
    const std::size_t nameLength = prefix.size() + detail::kUuidTextLength + suffix.size();
    const auto valueOf = [&](std::size_t i) {
        return std::u16string_view(layout).substr(literals[i].begin,
                                                  literals[i].end - literals[i].begin);
    };

    // Generated names, in the order of the layout.
    table.generatedNames.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        Text& name = table.generatedNames[i];
        name.resize(nameLength);
        std::copy(prefix.begin(), prefix.end(), name.begin());
        detail::WriteUuidText(uuids.ids[i], name.data() + prefix.size());
        std::copy(suffix.begin(), suffix.end(),
                  name.begin() + static_cast<std::ptrdiff_t>(nameLength - suffix.size()));
    }

    // The rewritten layout: each literal replaced by "@string/" and its name.
    Text& rewritten = table.rewrittenLayout;
    std::size_t rewrittenLength = layout.size();
    for (std::size_t i = 0; i < count; ++i) {
        rewrittenLength += kStringReference.size() + nameLength;
        rewrittenLength -= literals[i].end - literals[i].begin;
    }
    rewritten.clear();
    rewritten.reserve(rewrittenLength);
    std::size_t copied = 0;
    for (std::size_t i = 0; i < count; ++i) {
        rewritten.append(layout, copied, literals[i].begin - copied);
        rewritten.append(kStringReference);
        rewritten.append(table.generatedNames[i]);
        copied = literals[i].end;
    }
    rewritten.append(layout, copied);

    // Names and texts; all names share prefix and suffix, so their order is that of the UUIDs
    // and each insertion goes to the end of the map.
    std::map<Text, Text> values;
    for (const std::size_t i : uuids.order) {
        values.emplace_hint(values.end(), table.generatedNames[i], valueOf(i));
    }

    table.layoutSource.assign(layout);
    table.stringsSource.assign(strings);

    // Every entry still carries its generated name, and renaming a name to itself changes
    // nothing, so the layout output is the rewritten layout.
    table.layoutOutput.assign(rewritten);

    std::vector<detail::EntryText> entries(count);
    for (std::size_t i = 0; i < count; ++i) {
        entries[i] = {table.generatedNames[i], valueOf(i)};
    }
    detail::WriteStringsOutput(table.stringsSource, table.lineEnding, entries, table.stringsOutput);
    table.initialStringsOutput.assign(table.stringsOutput);
    table.valuesByName.swap(values);
}

}  // namespace tessaly
