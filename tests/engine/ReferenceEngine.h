// Plain, step-by-step renditions of the engine's rules, written for clarity and not speed, that
// the tests and the fuzzer compare the engine against: a scanner that visits every character, a
// name application that searches each old name from the start of the text, and a merge.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

namespace tessaly::reference {

struct ScanResult {
    Text rewritten;
    std::vector<Text> names;   // in the order of the layout
    std::vector<Text> values;  // values[i] belongs to names[i]
};

inline bool MatchAt(std::u16string_view name, std::u16string_view text, std::size_t p) {
    if (p >= text.size() || text.size() - p <= name.size()) {
        return false;
    }
    for (std::size_t k = 0; k < name.size(); ++k) {
        if (text[p + k] != name[k]) {
            return false;
        }
    }
    const char16_t next = text[p + name.size()];
    return next == u' ' || next == u'\t' || next == u'\r' || next == u'\n' || next == u'=';
}

// The scan, one character at a time; nextName gives the name of each new literal in turn.
inline ScanResult Scan(std::u16string_view layout, const std::function<Text()>& nextName) {
    ScanResult result;
    const std::size_t n = layout.size();
    bool text = false, hint = false, description = false;
    const auto raiseIfAt = [&](bool& flag, std::u16string_view name, std::size_t& i) {
        if (!flag && MatchAt(name, layout, i)) {
            flag = true;
            result.rewritten.append(layout.substr(i + 1, name.size() - 1));
            i += name.size() - 1;
        }
    };
    std::size_t i = 0;
    while (i < n) {
        const char16_t ch = layout[i];
        result.rewritten.push_back(ch);
        if (ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\n') {
            ++i;
            continue;
        }
        if (ch == u'"') {
            if (!text && !hint && !description) {
                ++i;
                continue;
            }
            const std::size_t q = layout.find(u'"', i + 1);
            if (q == std::u16string_view::npos) {
                text = hint = description = false;
                ++i;
                continue;
            }
            const std::u16string_view value = layout.substr(i + 1, q - i - 1);
            if (!value.empty() && value[0] == u'@') {
                result.rewritten.append(value);
            } else {
                Text name = nextName();
                result.rewritten.append(u"@string/");
                result.rewritten.append(name);
                result.names.push_back(name);
                result.values.emplace_back(value);
            }
            text = hint = description = false;
            i = q;
            continue;
        }
        raiseIfAt(text, u"android:text", i);
        raiseIfAt(hint, u"android:hint", i);
        raiseIfAt(description, u"android:contentDescription", i);
        ++i;
    }
    return result;
}

// Name application as the rule states it: for each generated name in order, replace its first
// occurrence in the text as the earlier steps left it.
inline Text ApplyNames(std::u16string_view rewritten, const std::vector<Text>& generatedNames,
                       const ResourceEntryList& entries) {
    Text out(rewritten);
    for (std::size_t i = 0; i < generatedNames.size(); ++i) {
        const std::size_t at = out.find(generatedNames[i]);
        if (at != Text::npos) {
            out.replace(at, generatedNames[i].size(), entries[i].name);
        }
    }
    return out;
}

inline Text Merge(std::u16string_view strings, std::u16string_view lineEnding,
                  const ResourceEntryList& entries) {
    Text block;
    for (const ResourceEntry& entry : entries) {
        block += u"    <string name=\"";
        block += entry.name;
        block += u"\">";
        block += entry.value;
        block += u"</string>";
        block += lineEnding;
    }
    const std::size_t tag = strings.find(u"</resources>");
    if (tag == std::u16string_view::npos) {
        return block;
    }
    Text out(strings);
    block += lineEnding;
    out.insert(tag, block);
    return out;
}

// Puts every literal back: each "@string/" + generated name, searched from where the previous
// one ended, becomes its value again.
inline Text Restore(std::u16string_view rewritten, const std::vector<Text>& names,
                    const std::vector<Text>& values, bool* allFound = nullptr) {
    Text out;
    std::size_t from = 0;
    bool found = true;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const Text reference = u"@string/" + names[i];
        const std::size_t at = rewritten.find(reference, from);
        if (at == std::u16string_view::npos) {
            found = false;
            break;
        }
        out.append(rewritten.substr(from, at - from));
        out.append(values[i]);
        from = at + reference.size();
    }
    out.append(rewritten.substr(std::min(from, rewritten.size())));
    if (allFound != nullptr) {
        *allFound = found;
    }
    return out;
}

}  // namespace tessaly::reference
