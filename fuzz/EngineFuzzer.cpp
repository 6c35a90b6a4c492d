// libFuzzer target for the conversion engine. Each input is decoded into a layout, a strings
// text, a prefix, a suffix and a renaming program (see Decode below). The target converts, checks
// that the conversion is reversible and agrees with the step-by-step rules of
// tests/engine/ReferenceEngine.h, renames the entries as the program says and compares name
// application and merge with the plain rules, applies names to a table made by hand from pieces
// of the input, checks that every value escaped for <string> is well-formed there and that the
// naming command keeps its promises, and converts again into the same table. Any disagreement
// aborts, so libFuzzer keeps the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/AndroidRules.h"
#include "engine/Engine.h"
#include "engine/EntryList.h"
#include "engine/Naming.h"
#include "tests/engine/ReferenceEngine.h"
#include "tests/engine/TestSupport.h"

namespace {

using tessaly::ResourceEntryList;
using tessaly::StringResourceTable;
using tessaly::Text;

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "engine check failed: %s\n", what);
        std::abort();
    }
}

// The bytes of one field become text: ASCII bytes stand for themselves; 0x80-0x8F stand for
// pieces the scanner cares about, so that short inputs reach them; 0xF0 takes the next two bytes
// as any UTF-16 unit (lone surrogates included); other bytes stand for a character outside ASCII.
Text DecodeText(std::string_view bytes) {
    static const std::u16string_view kPieces[16] = {u"android:text",
                                                    u"android:hint",
                                                    u"android:contentDescription",
                                                    u"@string/",
                                                    u"=\"",
                                                    u"\" ",
                                                    u"android:",
                                                    u"android:textSize",
                                                    u"</resources>",
                                                    u"\r\n",
                                                    u"<resources>",
                                                    u"\u3042",
                                                    u"\xD800",
                                                    u"\xDC00",
                                                    u"-4",
                                                    u"'"};
    Text text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            text += static_cast<char16_t>(b);
        } else if (b < 0x90) {
            text += kPieces[b - 0x80];
        } else if (b == 0xF0 && i + 2 < bytes.size()) {
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i + 1]) |
                                          static_cast<unsigned char>(bytes[i + 2]) << 8);
            i += 2;
        } else {
            text += static_cast<char16_t>(0x3000 + b);
        }
    }
    return text;
}

// Reads the renaming program a byte at a time; past its end every read gives zero.
class Program {
public:
    explicit Program(std::string_view bytes) : bytes_(bytes) {}
    unsigned Next() { return at_ < bytes_.size() ? static_cast<unsigned char>(bytes_[at_++]) : 0u; }
    Text Piece() {
        const std::size_t length = Next() % 6;
        const std::size_t start = std::min(at_, bytes_.size());
        const std::size_t end = std::min(start + length, bytes_.size());
        at_ = end;
        return DecodeText(bytes_.substr(start, end - start));
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

// A new name for entry i, made from generated names, quotes and text.
Text NewName(Program& program, const std::vector<Text>& names, std::size_t i) {
    const auto generated = [&] { return names[program.Next() % names.size()]; };
    switch (program.Next() % 8) {
        case 0:
            return names[i];
        case 1:
            return Text();
        case 2:
            return generated();
        case 3:
            return program.Piece();
        case 4:
            return generated() + program.Piece();
        case 5:
            return program.Piece() + generated();
        case 6:
            return generated() + generated();
        default:
            return program.Piece() + u"\"" + generated();
    }
}

void CheckConversion(const StringResourceTable& table, const Text& strings, const Text& prefix,
                     const Text& layout, const Text& suffix) {
    const std::vector<Text>& names = table.generatedNames;
    Check(table.layoutSource == layout, "layoutSource is the layout");
    Check(table.stringsSource == strings, "stringsSource is the strings text");
    Check(table.valuesByName.size() == names.size(), "one value per name");
    std::set<Text> distinct(names.begin(), names.end());
    Check(distinct.size() == names.size(), "names never repeat");
    for (const Text& name : names) {
        Check(name.size() == prefix.size() + 36 + suffix.size() &&
                  name.compare(0, prefix.size(), prefix) == 0 &&
                  name.compare(prefix.size() + 36, suffix.size(), suffix) == 0 &&
                  tessaly::testing::IsUuidText(std::u16string_view(name).substr(prefix.size(), 36)),
              "a name is prefix, UUID and suffix");
        Check(table.valuesByName.count(name) == 1, "every name has its value");
    }

    std::size_t next = 0;
    const tessaly::reference::ScanResult expected = tessaly::reference::Scan(
        layout, [&] { return next < names.size() ? names[next++] : Text(u"?"); });
    Check(table.rewrittenLayout == expected.rewritten, "rewritten layout follows the rules");
    Check(names == expected.names, "names in layout order");
    const ResourceEntryList entries = tessaly::MakeResourceEntryList(table);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Check(entries[i].value == expected.values[i], "values follow the rules");
    }
    bool allFound = false;
    Check(tessaly::reference::Restore(table.rewrittenLayout, names, expected.values, &allFound) ==
                  layout &&
              allFound,
          "putting the values back gives the layout");
    Check(table.layoutOutput == table.rewrittenLayout, "layout output is the rewritten layout");
    Check(table.stringsOutput == tessaly::reference::Merge(strings, table.lineEnding, entries),
          "strings output follows the rules");
    Check(table.initialStringsOutput == table.stringsOutput, "initial strings output kept");
}

void CheckRenaming(StringResourceTable& table, Program& program) {
    const std::vector<Text>& names = table.generatedNames;
    ResourceEntryList entries = tessaly::MakeResourceEntryList(table);
    if (names.empty()) {
        tessaly::ApplyResourceNames(table, {{u"x", u"y"}});
        Check(table.layoutOutput == table.rewrittenLayout, "no names: nothing to rename");
        return;
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].name = NewName(program, names, i);
        if (program.Next() % 4 == 0) {
            entries[i].value = program.Piece();
        }
    }

    const Text before = table.layoutOutput;
    ResourceEntryList shorter(entries.begin(), entries.end() - 1);
    bool refused = false;
    try {
        tessaly::ApplyResourceNames(table, shorter);
    } catch (const std::invalid_argument&) {
        refused = true;
    }
    Check(refused && table.layoutOutput == before, "a short list is refused, changing nothing");

    tessaly::ApplyResourceNames(table, entries);
    Check(
        table.layoutOutput == tessaly::reference::ApplyNames(table.rewrittenLayout, names, entries),
        "name application follows the first-occurrence rule");
    tessaly::MergeStringResources(entries, table);
    Check(table.stringsOutput ==
              tessaly::reference::Merge(table.stringsSource, table.lineEnding, entries),
          "merge follows the rules");

    tessaly::ApplyResourceNames(table, tessaly::MakeResourceEntryList(table));
    Check(table.layoutOutput == table.rewrittenLayout, "generated names restore the output");
}

// Whether content can stand between <string name="…"> and </string>: no '<', every '&' starts
// an entity, no "]]>", no apostrophe without a backslash, and double quotes without one only as
// the pair that wraps the whole content.
bool WellFormedInString(const Text& content) {
    static const std::u16string_view kEntities[] = {u"&lt;", u"&gt;", u"&amp;", u"&quot;",
                                                    u"&apos;"};
    std::size_t quotes = 0;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const std::u16string_view rest = std::u16string_view(content).substr(i);
        const char16_t c = content[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'<' || c == u'\'' || rest.starts_with(u"]]>")) {
            return false;
        } else if (c == u'"') {
            ++quotes;
            if (i != 0 && i + 1 != content.size()) {
                return false;
            }
        } else if (c == u'&') {
            const bool named =
                std::any_of(std::begin(kEntities), std::end(kEntities),
                            [&](std::u16string_view e) { return rest.starts_with(e); });
            const std::size_t semicolon = rest.find(u';');
            const bool numeric =
                rest.starts_with(u"&#") && semicolon != Text::npos && semicolon > 2;
            if (!named && !numeric) {
                return false;
            }
        }
    }
    return quotes == 0 || (quotes == 2 && content.size() >= 2);
}

Text Folded(Text name) {
    for (char16_t& c : name) {
        c = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return name;
}

// Whether a proposed name is one that exists already: a name the user gave a row, or an entry's.
bool IsGivenName(const Text& name, const tessaly::ResourceEntryList& rows,
                 const std::vector<Text>& generated, const tessaly::ExistingStrings& existing) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name == name && (i >= generated.size() || rows[i].name != generated[i])) {
            return true;
        }
    }
    return existing.contains(name);
}

// Names the rows as the command "値から名前を付ける" does, after renaming some, repeating some
// values and defining some entries as the program says, and checks the naming's promises.
void CheckNaming(const StringResourceTable& table, Program& program, const Text& prefix,
                 const Text& suffix) {
    const std::vector<Text>& generated = table.generatedNames;
    ResourceEntryList rows = tessaly::MakeResourceEntryList(table);
    for (const tessaly::ResourceEntry& row : rows) {
        Check(WellFormedInString(tessaly::EscapeForStringResource(row.value)),
              "escaped content is well-formed inside <string>");
    }
    if (rows.empty()) {
        return;
    }
    static const Text kNames[] = {u"a", u"b", u"text_1", u"_x", u"class"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const unsigned choice = program.Next() % 8;
        if (choice == 1) {
            rows[i].name = kNames[program.Next() % 5];
        } else if (choice == 2) {
            rows[i].name = program.Piece();
        }
        if (program.Next() % 3 == 0) {
            rows[i].value = rows[program.Next() % rows.size()].value;
        }
    }
    tessaly::ExistingStrings existing;
    for (std::size_t n = program.Next() % 4; n > 0; --n) {
        const Text content =
            program.Next() % 2 == 0
                ? tessaly::EscapeForStringResource(rows[program.Next() % rows.size()].value)
                : program.Piece();
        existing[program.Next() % 2 == 0 ? kNames[program.Next() % 5] : program.Piece()] = content;
    }
    const tessaly::NamingSettings settings{prefix, suffix, program.Piece()};
    const std::vector<Text> names = tessaly::ProposeResourceNames(table, rows, existing, settings);
    Check(names.size() == rows.size(), "one name per row");
    std::map<Text, Text> nameByContent;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Text content = tessaly::EscapeForStringResource(rows[i].value);
        if (rows[i].name != generated[i]) {
            Check(names[i] == rows[i].name, "renamed rows are untouched");
            continue;
        }
        Check(tessaly::IsValidResourceName(names[i]), "every proposed name is valid");
        Check(nameByContent.emplace(content, names[i]).first->second == names[i],
              "one name per escaped text");
        const auto entry = existing.find(names[i]);
        Check(entry == existing.end() || entry->second == content,
              "no proposed name is an entry with another text");
        for (std::size_t j = 0; j < rows.size(); ++j) {
            Check(
                names[j] != names[i] || tessaly::EscapeForStringResource(rows[j].value) == content,
                "different texts never share a proposed name");
        }
        if (!IsGivenName(names[i], rows, generated, existing)) {
            for (std::size_t j = 0; j < rows.size(); ++j) {
                Check(Folded(names[j]) != Folded(names[i]) || names[j] == names[i] ||
                          tessaly::EscapeForStringResource(rows[j].value) == content,
                      "no new name differs from a name of another text only in case");
            }
            for (const auto& [name, written] : existing) {
                Check(Folded(name) != Folded(names[i]) || written == content,
                      "no new name differs from an entry of another text only in case");
            }
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].name = names[i];
    }
    Check(tessaly::ProposeResourceNames(table, rows, existing, settings) == names,
          "a second run changes nothing");
}

// A table not made by a conversion, with old names that mostly share one length and a last
// character (the shape that name application exploits). With text given, the names are pieces
// of it; without, the text is built from the names themselves, pieces and quotes, so that names
// repeat, overlap, run into each other, stand out of order or are missing.
void CheckHandMadeTable(const Text* given, Program& program) {
    const std::size_t count = program.Next() % 8;
    const std::size_t length = 1 + program.Next() % 3;
    const bool shared = program.Next() % 4 != 0;
    const char16_t last = given == nullptr || given->empty()
                              ? static_cast<char16_t>(u'Y' + program.Next() % 3)
                              : (*given)[program.Next() % given->size()];
    StringResourceTable table;
    for (std::size_t i = 0; i < count; ++i) {
        Text name;
        if (given != nullptr && given->size() >= length && program.Next() % 4 != 0) {
            name = given->substr(program.Next() % (given->size() - length + 1), length);
        } else {
            name = program.Piece();
            name.resize(length, u'a');
        }
        if (shared) {
            name.back() = last;
        }
        table.generatedNames.push_back(name);
    }
    if (given != nullptr) {
        table.rewrittenLayout = *given;
    } else {
        const std::size_t pieces = program.Next() % 12;
        for (std::size_t p = 0; p < pieces; ++p) {
            const unsigned choice = program.Next() % 4;
            if (count > 0 && choice < 2) {
                table.rewrittenLayout += table.generatedNames[program.Next() % count];
            } else {
                table.rewrittenLayout += choice == 2 ? Text(u"\"") : program.Piece();
            }
        }
    }
    ResourceEntryList entries;
    for (std::size_t i = 0; i < count; ++i) {
        entries.push_back({NewName(program, table.generatedNames, i), Text()});
    }
    tessaly::ApplyResourceNames(table, entries);
    Check(table.layoutOutput ==
              tessaly::reference::ApplyNames(table.rewrittenLayout, table.generatedNames, entries),
          "name application on a hand-made table follows the first-occurrence rule");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string_view fields[5];
    std::size_t field = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= input.size() && field < 5; ++i) {
        if (i == input.size() || (input[i] == '\0' && field < 4)) {
            fields[field++] = input.substr(start, i - start);
            start = i + 1;
        }
    }
    const Text layout = DecodeText(fields[0]);
    const Text strings = DecodeText(fields[1]);
    const Text prefix = DecodeText(fields[2]);
    const Text suffix = DecodeText(fields[3]);
    Program program(fields[4]);

    StringResourceTable table;
    table.lineEnding = program.Next() % 2 == 0 ? u"\r\n" : u"\n";
    tessaly::ExtractStringResources(strings, prefix, table, layout, suffix);
    CheckConversion(table, strings, prefix, layout, suffix);
    CheckRenaming(table, program);
    CheckHandMadeTable(&layout, program);
    CheckHandMadeTable(nullptr, program);
    CheckNaming(table, program, prefix, suffix);

    // Again into the same table, which keeps its storage: first the strings text as the layout,
    // then the table's own texts handed back in.
    tessaly::ExtractStringResources(layout, suffix, table, strings, prefix);
    CheckConversion(table, layout, suffix, strings, prefix);
    const Text sameLayout = table.layoutSource;
    const Text sameStrings = table.stringsSource;
    tessaly::ExtractStringResources(table.stringsSource, prefix, table, table.layoutSource, suffix);
    CheckConversion(table, sameStrings, prefix, sameLayout, suffix);
    return 0;
}
