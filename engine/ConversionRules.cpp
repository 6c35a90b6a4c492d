#include "engine/ConversionRules.h"

#include <map>
#include <set>
#include <utility>

#include "engine/AndroidRules.h"

namespace tessaly {
namespace {

constexpr std::size_t kNotFound = std::u16string_view::npos;

char16_t AsciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i])) {
            return false;
        }
    }
    return true;
}

bool IsSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string_view Trim(std::u16string_view text) {
    while (!text.empty() && IsSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Whether a tools:ignore value names the check of hard-coded texts.
bool IgnoresHardcodedText(std::u16string_view value) {
    for (;;) {
        const std::size_t comma = value.find(u',');
        const std::u16string_view id = Trim(value.substr(0, comma));
        if (EqualsIgnoringCase(id, u"HardcodedText") || EqualsIgnoringCase(id, u"all")) {
            return true;
        }
        if (comma == kNotFound) {
            return false;
        }
        value.remove_prefix(comma + 1);
    }
}

// One tag from its '<' to its closing '>' (outside quoted values), or to the end of the text.
struct Tag {
    std::size_t end = 0;  // one past the '>'
    bool ignores = false;
    bool selfClosing = false;
};

// Reads the attributes of the start tag that opens at start.
Tag ReadStartTag(std::u16string_view layout, std::size_t start) {
    Tag tag;
    std::size_t i = start + 1;
    while (i < layout.size() && layout[i] != u'>') {
        if (layout[i] == u'"' || layout[i] == u'\'') {
            const std::size_t close = layout.find(layout[i], i + 1);
            if (close == kNotFound) {
                break;
            }
            i = close + 1;
            continue;
        }
        if (layout[i] == u't' && layout.compare(i, 12, u"tools:ignore") == 0 &&
            IsSpace(layout[i - 1])) {
            std::size_t j = i + 12;
            while (j < layout.size() && IsSpace(layout[j])) {
                ++j;
            }
            if (j < layout.size() && layout[j] == u'=') {
                ++j;
                while (j < layout.size() && IsSpace(layout[j])) {
                    ++j;
                }
                if (j < layout.size() && (layout[j] == u'"' || layout[j] == u'\'')) {
                    const std::size_t close = layout.find(layout[j], j + 1);
                    if (close == kNotFound) {
                        break;
                    }
                    tag.ignores =
                        tag.ignores || IgnoresHardcodedText(layout.substr(j + 1, close - j - 1));
                    i = close + 1;
                    continue;
                }
            }
        }
        ++i;
    }
    tag.end = i < layout.size() ? i + 1 : layout.size();
    tag.selfClosing = i < layout.size() && i > start && layout[i - 1] == u'/';
    return tag;
}

// The end of a markup construct that is not an element's tag: a comment, a CDATA section, a
// processing instruction or a declaration; kNotFound for a start or end tag.
std::size_t OtherMarkupEnd(std::u16string_view layout, std::size_t start) {
    const auto endOf = [&](std::u16string_view close) {
        const std::size_t at = layout.find(close, start);
        return at == kNotFound ? layout.size() : at + close.size();
    };
    const std::u16string_view rest = layout.substr(start);
    if (rest.starts_with(u"<!--")) {
        return endOf(u"-->");
    }
    if (rest.starts_with(u"<![CDATA[")) {
        return endOf(u"]]>");
    }
    if (rest.starts_with(u"<?")) {
        return endOf(u"?>");
    }
    if (rest.starts_with(u"<!")) {
        return endOf(u">");
    }
    return kNotFound;
}

}  // namespace

ResourceEntryList EntriesToWrite(const ResourceEntryList& rows, const ExistingStrings& existing) {
    ResourceEntryList out;
    std::set<std::pair<Text, Text>> written;
    for (const ResourceEntry& row : rows) {
        Text value = EscapeForStringResource(row.value);
        const auto found = existing.find(row.name);
        if ((found != existing.end() && found->second == value) ||
            !written.emplace(row.name, value).second) {
            continue;
        }
        out.push_back({row.name, std::move(value)});
    }
    return out;
}

std::vector<unsigned> FindNameProblems(const ResourceEntryList& rows,
                                       const ExistingStrings& existing) {
    std::vector<Text> escaped;
    std::map<Text, std::set<Text>> valuesByName;
    for (const ResourceEntry& row : rows) {
        escaped.push_back(EscapeForStringResource(row.value));
        valuesByName[row.name].insert(escaped.back());
    }
    std::vector<unsigned> problems;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        unsigned flags = 0;
        if (!IsValidResourceName(rows[i].name)) {
            flags |= kNameInvalid;
        }
        if (valuesByName[rows[i].name].size() > 1) {
            flags |= kNameForTwoTexts;
        }
        const auto found = existing.find(rows[i].name);
        if (found != existing.end() && found->second != escaped[i]) {
            flags |= kNameDefinedWithOtherText;
        }
        problems.push_back(flags);
    }
    return problems;
}

std::vector<bool> FindIgnoredLiterals(std::u16string_view layout,
                                      const std::vector<LiteralSpan>& literals) {
    std::vector<bool> ignored;
    if (layout.find(u"tools:ignore") == kNotFound) {
        ignored.assign(literals.size(), false);  // most layouts: nothing to follow
        return ignored;
    }
    std::vector<bool> open;  // for each open element: whether it or one around it ignores
    std::size_t next = 0;    // the first literal not yet placed
    const auto placeUpTo = [&](std::size_t end, bool state) {
        for (; next < literals.size() && literals[next].begin < end; ++next) {
            ignored.push_back(state);
        }
    };
    std::size_t at = 0;
    while (next < literals.size()) {
        const bool around = !open.empty() && open.back();
        const std::size_t lt = layout.find(u'<', at);
        if (lt == kNotFound) {
            placeUpTo(layout.size() + 1, around);
            break;
        }
        placeUpTo(lt, around);
        const std::size_t otherEnd = OtherMarkupEnd(layout, lt);
        if (otherEnd != kNotFound) {
            placeUpTo(otherEnd, around);
            at = otherEnd;
        } else if (lt + 1 < layout.size() && layout[lt + 1] == u'/') {
            const std::size_t gt = layout.find(u'>', lt);
            at = gt == kNotFound ? layout.size() : gt + 1;
            placeUpTo(at, around);
            if (!open.empty()) {
                open.pop_back();
            }
        } else {
            const Tag tag = ReadStartTag(layout, lt);
            const bool state = around || tag.ignores;
            placeUpTo(tag.end, state);
            if (!tag.selfClosing) {
                open.push_back(state);
            }
            at = tag.end;
        }
    }
    return ignored;
}

LineColumn LineColumnAt(std::u16string_view text, std::size_t offset) {
    LineColumn place;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ++place.line;
            place.column = 1;
        } else if (text[i] < 0xDC00 || text[i] > 0xDFFF) {
            ++place.column;  // the second half of a surrogate pair adds nothing
        }
    }
    return place;
}

}  // namespace tessaly
