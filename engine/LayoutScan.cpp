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
    const std::size_t n = layout.size();
    const std::size_t colonOffset = kNamespace.size() - 1;
    // Each of the names continues after "android:" with t, h or c.
    for (std::size_t at = from + colonOffset;;) {
        const std::size_t colon = detail::FindPair(s, at, n, u':', u't', u'h', u'c');
        if (colon == kNotFound) {
            return kNotFound;
        }
        at = colon + 1;
        const std::size_t start = colon - colonOffset;
        if (!detail::SameText(layout.substr(start, kNamespace.size()), kNamespace)) {
            continue;
        }
        const std::u16string_view name = kAttributeNames[s[colon + 1] == u't'   ? 0
                                                         : s[colon + 1] == u'h' ? 1
                                                                                : 2];
        if (n - start > name.size() && detail::SameText(layout.substr(start, name.size()), name) &&
            EndsAttributeName(s[start + name.size()])) {
            return start + name.size();
        }
    }
}

// Finds the literals to convert, one after another.
class LiteralFinder {
public:
    explicit LiteralFinder(std::u16string_view layout) : layout_(layout) {}

    // The next literal, or false when there is none.
    bool Next(Literal& literal) {
        const char16_t* s = layout_.data();
        for (;;) {
            const std::size_t nameEnd = FindAttributeName(layout_, position_);
            if (nameEnd == kNotFound) {
                return false;
            }
            const std::size_t open = FindQuote(nameEnd);
            if (open == kNotFound) {
                return false;
            }
            const std::size_t close = FindQuote(open + 1);
            if (close == kNotFound) {
                return false;  // an unclosed value: the rest of the text is copied as it is
            }
            position_ = close + 1;  // the closing quote opens nothing
            if (close == open + 1 || s[open + 1] != u'@') {
                literal = {open + 1, close};
                return true;
            }
        }
    }

private:
    // Quotes usually follow within a few characters (after "=", and short values), where a
    // plain loop is cheaper than setting up a wide search.
    std::size_t FindQuote(std::size_t from) const {
        const std::size_t near = std::min(from + 16, layout_.size());
        for (std::size_t i = from; i < near; ++i) {
            if (layout_[i] == u'"') {
                return i;
            }
        }
        return detail::FindChar(layout_.data(), near, layout_.size(), u'"');
    }

    std::u16string_view layout_;
    std::size_t position_ = 0;
};

using detail::kReadAhead;
using detail::Prefetch;

// Writes prefix, UUID text and suffix to out.
void WriteName(std::u16string_view prefix, const detail::UuidBits& id, std::u16string_view suffix,
               char16_t* out) {
    std::copy(prefix.begin(), prefix.end(), out);
    detail::WriteUuidText(id, out + prefix.size());
    std::copy(suffix.begin(), suffix.end(), out + prefix.size() + detail::kUuidTextLength);
}

// One pass over the layout that names each literal and writes the generated names, the
// rewritten layout, the layout output (equal to it: every entry still carries its generated
// name, and renaming a name to itself changes nothing), the copy of the layout and the strings
// output, each entry line while its name and value are at hand.
void WriteConversion(std::u16string_view layout, std::u16string_view strings,
                     std::u16string_view prefix, std::u16string_view suffix,
                     StringResourceTable& table, std::vector<detail::UuidBits>& ids,
                     std::vector<Literal>& literals) {
    const std::size_t nameLength = prefix.size() + detail::kUuidTextLength + suffix.size();
    std::vector<Text>& names = table.generatedNames;
    ids.clear();
    literals.clear();

    // Finding the literals first gives every text its exact length, so that each is sized once:
    // growing them as they are written would copy them and leave them with up to twice the
    // storage they need, for the life of the table.
    {
        LiteralFinder finder(layout);
        Literal literal{};
        while (finder.Next(literal)) {
            literals.push_back(literal);
        }
    }
    const std::size_t count = literals.size();
    std::size_t literalLength = 0;
    for (const Literal& literal : literals) {
        literalLength += literal.end - literal.begin;
    }
    const std::size_t rewrittenLength =
        layout.size() - literalLength + count * (kStringReference.size() + nameLength);
    const std::size_t blockLength =
        count * detail::StringsWriter::EntryLength(nameLength, 0, table.lineEnding.size()) +
        literalLength;

    detail::TextWriter rewritten(table.rewrittenLayout, rewrittenLength);
    detail::TextWriter output(table.layoutOutput, rewrittenLength);
    detail::TextWriter source(table.layoutSource, layout.size());
    detail::StringsWriter entries(strings, table.lineEnding, blockLength, table.stringsOutput);
    names.resize(count);

    std::size_t copied = 0;
    {
        detail::UuidDrawing drawing;
        for (std::size_t i = 0; i < count; ++i) {
            const Literal& literal = literals[i];
            ids.push_back(drawing.Next());
            Text& name = names[i];
            name.resize(nameLength);
            WriteName(prefix, ids.back(), suffix, name.data());

            const std::u16string_view before = layout.substr(copied, literal.begin - copied);
            source.Write(layout.substr(copied, literal.end - copied));
            for (detail::TextWriter* text : {&rewritten, &output}) {
                text->Write(before);
                text->Write(kStringReference);
                text->Write(name);
            }
            entries.WriteEntry(name, layout.substr(literal.begin, literal.end - literal.begin));
            copied = literal.end;
        }
    }
    const std::u16string_view rest = layout.substr(copied);
    for (detail::TextWriter* text : {&source, &rewritten, &output}) {
        text->Write(rest);
        text->Finish();
    }
    entries.Finish();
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

void ExtractStringResources(const Text& strings, const Text& prefixText, StringResourceTable& table,
                            const Text& layout, const Text& suffixText) {
    // The table is written in place to reuse its storage. A caller may hand in the table's own
    // texts (for example layoutSource, to convert the same text again); those are copied first.
    // Texts held in valuesByName are read before the map changes, and prefix and suffix, which
    // are used to the end, are short and always copied.
    if (IsPartOf(table, strings) || IsPartOf(table, layout)) {
        const Text stringsCopy = strings, layoutCopy = layout;
        ExtractStringResources(stringsCopy, prefixText, table, layoutCopy, suffixText);
        return;
    }
    const Text prefix = prefixText;
    const Text suffix = suffixText;

    std::vector<detail::UuidBits> ids;
    std::vector<Literal> literals;
    std::vector<std::size_t> order;
    do {
        WriteConversion(layout, strings, prefix, suffix, table, ids, literals);
        // A repeated UUID among the names (never seen in practice) means naming again.
    } while (!detail::SortDistinct(ids, order));
    const std::size_t count = literals.size();
    table.stringsSource.assign(strings);

    // From here on only the table's own copies are read, so the inputs may have been texts
    // held in valuesByName, whose nodes are now reused.
    const std::u16string_view source = table.layoutSource;
    const auto valueOf = [&](std::size_t i) {
        return source.substr(literals[i].begin, literals[i].end - literals[i].begin);
    };

    // Names and texts. All names share prefix and suffix, so their order is that of the UUIDs,
    // and each insertion goes to the end of the map. The nodes of the previous conversion are
    // reused, smallest first, with the storage of their texts; keys are written again from the
    // UUIDs rather than copied from the names, which would be read in scattered order.
    const std::size_t nameLength = prefix.size() + detail::kUuidTextLength + suffix.size();
    std::map<Text, Text> old;
    old.swap(table.valuesByName);
    std::map<Text, Text>& values = table.valuesByName;
    // The values are read in the order of the names, scattered over the layout copy, and the old
    // nodes may lie anywhere in memory: asking for both a few entries ahead lets the reads
    // overlap.
    auto ahead = old.begin();
    for (std::size_t k = 0; k < kReadAhead && ahead != old.end(); ++k) {
        ++ahead;
    }
    for (std::size_t rank = 0; rank < count; ++rank) {
        const std::size_t i = order[rank];
        if (rank + kReadAhead < count) {
            Prefetch(source.data() + literals[order[rank + kReadAhead]].begin);
        }
        if (ahead != old.end()) {
            Prefetch(ahead->first.data());
            Prefetch(ahead->second.data());
            ++ahead;
        }
        if (old.empty()) {
            values.emplace_hint(values.end(), table.generatedNames[i], valueOf(i));
            continue;
        }
        auto node = old.extract(old.begin());
        node.key().resize(nameLength);
        WriteName(prefix, ids[i], suffix, node.key().data());
        node.mapped().assign(valueOf(i));
        values.insert(values.end(), std::move(node));
    }
    old.clear();

    table.initialStringsOutput.assign(table.stringsOutput);
}

}  // namespace tessaly
