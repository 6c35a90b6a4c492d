// Values and names as Android's resource compiler reads them: each escaped value must show, as a
// <string>, exactly what it showed as a layout attribute, and each accepted name must build.
#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <vector>

#include "engine/AndroidRules.h"
#include "tests/engine/AaptSupport.h"
#include "tests/engine/TestSupport.h"

namespace tessaly {
namespace {

using testing::Printable;

struct EscapeCase {
    Text value;    // as written between the attribute's quotes
    Text escaped;  // the content of <string>
    // The attribute that shows the same text when value itself cannot stand in a layout
    // (a bare < or &); empty: value itself.
    Text shownBy = {};
};

const std::vector<EscapeCase>& EscapeCases() {
    static const std::vector<EscapeCase> cases = {
        // Read alike in both places: unchanged.
        {u"Save changes", u"Save changes"},
        {u"", u""},
        {u"%1$s of %2$d items", u"%1$s of %2$d items"},
        {u"%d of %d", u"%d of %d"},
        {u"%s and %d", u"%s and %d"},
        {u"设置70%的宽度，10%的高度", u"设置70%的宽度，10%的高度"},
        {u"%1$s of %2$d, %3$s", u"%1$s of %2$d, %3$s"},
        {u"Line\\nbreak\\ttab", u"Line\\nbreak\\ttab"},
        {u"a &lt; b &amp;&amp; c &gt; d", u"a &lt; b &amp;&amp; c &gt; d"},
        {u"it\\'s", u"it\\'s"},
        {u"\\&quot;x\\&apos;", u"\\&quot;x\\&apos;"},
        {u"\u5408\u8a08 \u00af\\\\_(\u30c4)_/\u00af", u"\u5408\u8a08 \u00af\\\\_(\u30c4)_/\u00af"},
        {u"smile \U0001F600 &#x1F600;", u"smile \U0001F600 &#x1F600;"},
        {u"\\u003C", u"\\u003C"},
        {u"?", u"?"},
        {u"@", u"@"},
        {u"\\@home \\?x", u"\\@home \\?x"},
        {u"a&#32;b", u"a&#32;b"},
        {u"a\u00a0\u00a0b", u"a\u00a0\u00a0b"},  // no-break spaces are not collapsed
        {u"x\\", u"x\\"},  // a lone backslash at the end shows nothing in both places
        {u"x\\\\", u"x\\\\"},
        // Apostrophes and quotes, however written.
        {u"Don't", u"Don\\'t"},
        {u"&apos;a&apos; &#39;b&#x27;", u"\\&apos;a\\&apos; \\&#39;b\\&#x27;"},
        {u"app:met_floatingLabel=&quot;normal&quot;",
         u"app:met_floatingLabel=\\&quot;normal\\&quot;"},
        {u"&#34;x&#x22;", u"\\&#34;x\\&#x22;"},
        // Spaces the content would trim or collapse.
        {u" 660 ", u"\" 660 \""},
        {u"RPM: ", u"\"RPM: \""},
        {u"a  b", u"\"a  b\""},
        {u" ", u"\" \""},
        {u"Don't  stop", u"\"Don\\'t  stop\""},
        {u"x&#x20;", u"\"x&#x20;\""},
        {u" x\\", u"\" x\""},
        {u"\\ lead", u"\"\\ lead\""},
        {u"a\\\n b", u"\"a\\  b\""},
        // Line breaks and tabs: written ones showed as one space, referenced ones as themselves.
        {u"one\r\ntwo\nthree\rfour\tfive", u"one two three four five"},
        {u"x \r\n y", u"\"x   y\""},
        {u"a\\\nb", u"a\\ b"},
        {u"\\&#10;x\\&#9;", u"\\nx\\t"},  // kept at the end only as \n and \t
        {u"Line&#10;two&#xA;three&#x0a;", u"Line\\ntwo\\nthree\\n"},
        {u"a&#9;b&#x9;c", u"a\\tb\\tc"},
        {u"a&#13;b", u"\"a&#13;b\""},
        {u"x&#xD;&#xA;y", u"\"x&#xD;\\ny\""},
        // An incomplete \u escape ends the text in the attribute and the build in <string>.
        // (At the very end of a value aapt2 reads past it in the attribute: no stable text.)
        {u"ab\\u00zz cd", u"ab"},
        {u" ab\\u12 x", u"\" ab\""},
        {u"\\u00E9\\U0041", u"\\u00E9\\U0041"},
        // A leading ? or @ followed by more would be read as a reference.
        {u"?:", u"\\?:"},
        {u"@ x", u"\\@ x"},
        {u" ?:", u"\" ?:\""},
        // What the layout could not hold as written; the strings file must stay well-formed.
        {u"a < b", u"a &lt; b", u"a &lt; b"},
        {u"R&D &nbsp; &#;", u"R&amp;D &amp;nbsp; &amp;#;", u"R&amp;D &amp;nbsp; &amp;#;"},
        {u"a]]>b", u"a]]&gt;b"},
    };
    return cases;
}

TEST(EscapeForStringResource, TableOfValues) {
    for (const EscapeCase& c : EscapeCases()) {
        EXPECT_EQ(Printable(EscapeForStringResource(c.value)), Printable(c.escaped))
            << "value: " << Printable(c.value);
    }
}

TEST(EscapeForStringResource, TableShowsTheSameWithAapt) {
    if (const std::string reason = testing::AaptMissingReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    std::vector<Text> attributes;
    std::vector<Text> contents;
    for (const EscapeCase& c : EscapeCases()) {
        attributes.push_back(c.shownBy.empty() ? c.value : c.shownBy);
        contents.push_back(EscapeForStringResource(c.value));
    }
    const testing::CompiledTexts compiled = testing::CompileTexts(attributes, contents);
    ASSERT_TRUE(compiled.built) << compiled.log;
    ASSERT_EQ(compiled.attributes.size(), attributes.size()) << compiled.log;
    ASSERT_EQ(compiled.strings.size(), contents.size()) << compiled.log;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        EXPECT_EQ(Printable(compiled.strings[i]), Printable(compiled.attributes[i]))
            << "value: " << Printable(EscapeCases()[i].value)
            << "\n<string>: " << Printable(contents[i]);
    }
}

// The value written verbatim is what conversion did before: these show a different text or fail.
TEST(EscapeForStringResource, VerbatimContentDiffersWithAapt) {
    if (const std::string reason = testing::AaptMissingReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    const std::vector<Text> values = {u" 660 ", u"RPM: ", u"&quot;normal&quot;", u"a&#10;b",
                                      u"a\nb  c"};
    const testing::CompiledTexts compiled = testing::CompileTexts(values, values);
    ASSERT_TRUE(compiled.built) << compiled.log;
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_NE(Printable(compiled.strings[i]), Printable(compiled.attributes[i]))
            << "value: " << Printable(values[i]);
    }
    EXPECT_FALSE(testing::CompileTexts({u"x"}, {u"you won't see"}).built);
}

// A value made of random pieces that need care, many at once. Values the layout reads as a
// reference (a ? or @ after leading spaces) are left out: a <string> cannot stand in for one.
Text RandomValue(std::mt19937& random) {
    static const std::vector<std::u16string_view> kPieces = {
        u"a",      u"b",       u" ",       u"  ",    u"'",      u"\\",         u"\\'",
        u"&#10;",  u"&#13;",   u"&#9;",    u"&#32;", u"&apos;", u"&quot;",     u"&amp;",
        u"&lt;",   u"&gt;",    u"\n",      u"\r\n",  u"\r",     u"\t",         u"\\n",
        u"\\t",    u"\\u0041", u"\\u00e9", u"\\u0z", u"]]>",    u"%d",         u"%",
        u"\u00e9", u"\\ ",     u"&#x27;",  u"&#x9;", u"&#xD;",  u"&#xA;",      u"&#34;",
        u"?",      u"@",       u"\\\\",    u"\\@",   u"\\?",    u"\U0001F600",
    };
    Text value;
    for (std::size_t n = random() % 6; n > 0; --n) {
        value += kPieces[random() % kPieces.size()];
    }
    return value;
}

bool ReadAsReference(std::u16string_view value) {
    for (bool trimmed = true; trimmed;) {
        trimmed = false;
        for (const std::u16string_view space : {u" ", u"\t", u"\r", u"\n", u"&#10;", u"&#13;",
                                                u"&#9;", u"&#32;", u"&#x9;", u"&#xD;", u"&#xA;"}) {
            if (value.starts_with(space)) {
                value.remove_prefix(space.size());
                trimmed = true;
            }
        }
    }
    return value.starts_with(u'?') || value.starts_with(u'@');
}

TEST(EscapeForStringResource, RandomValuesShowTheSameWithAapt) {
    if (const std::string reason = testing::AaptMissingReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    std::mt19937 random(20261215);
    std::vector<Text> values;
    std::vector<Text> contents;
    while (values.size() < 3000) {
        const Text value = RandomValue(random);
        if (!ReadAsReference(value)) {
            values.push_back(value);
            contents.push_back(EscapeForStringResource(value));
        }
    }
    const testing::CompiledTexts compiled = testing::CompileTexts(values, contents);
    ASSERT_TRUE(compiled.built) << compiled.log;
    ASSERT_EQ(compiled.attributes.size(), values.size()) << compiled.log;
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(Printable(compiled.strings[i]), Printable(compiled.attributes[i]))
            << "value: " << Printable(values[i]) << "\n<string>: " << Printable(contents[i]);
    }
}

struct NameCase {
    Text name;
    bool valid;
    bool aaptRejects = false;  // a build fails on it as well
};

const std::vector<NameCase>& NameCases() {
    static const std::vector<NameCase> cases = {
        {u"save_changes", true},
        {u"a", true},
        {u"A1", true},
        {u"_x", true},
        {u"__", true},
        {u"a.b", true},
        {u"a..b", true},
        {u"a.", true},
        {u"Class", true},
        {u"record", true},  // not reserved as a field name
        {u"var", true},
        {u"classes", true},
        {u"", false, true},
        {u"1a", false, true},
        {u"9", false, true},
        {u".a", false},
        {u"a-b", false},  // R.java maps it to a_b, but not every tool does
        {u"a b", false, true},
        {u"a$b", false, true},
        {u"a/b", false, true},
        {u"\u00e9t\u00e9", false},
        {u"\uff41", false},
        {u"class", false, true},
        {u"new", false, true},
        {u"goto", false, true},
        {u"true", false, true},
        {u"false", false, true},
        {u"null", false, true},
        {u"_", false},  // reserved since Java 9
        {u"str_7d3c0a1e-5b8f-4c2a-9e61-0f2d4b6a8c90", false},
    };
    return cases;
}

TEST(IsValidResourceName, TableOfNames) {
    for (const NameCase& c : NameCases()) {
        EXPECT_EQ(IsValidResourceName(c.name), c.valid) << "name: " << Printable(c.name);
    }
}

TEST(IsValidResourceName, AcceptedNamesBuildAndSomeRejectedOnesFail) {
    if (const std::string reason = testing::AaptMissingReason(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    std::vector<Text> valid;
    for (const NameCase& c : NameCases()) {
        if (c.valid) {
            valid.push_back(c.name);
        } else if (c.aaptRejects) {
            EXPECT_FALSE(testing::CompileNames({c.name}).built) << Printable(c.name);
        }
    }
    const testing::CompiledTexts compiled = testing::CompileNames(valid);
    EXPECT_TRUE(compiled.built) << compiled.log;
}

}  // namespace
}  // namespace tessaly
