// The code scan: which texts count, in which scope, how literals read, and the files it cannot read.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "code/CodeScan.h"
#include "tests/engine/TestSupport.h"

namespace tessaly::code {
namespace {

using tessaly::testing::FromUtf8;
using tessaly::testing::Printable;

constexpr char kComposeImports[] =
    "package com.example.app\n"
    "\n"
    "import androidx.compose.runtime.Composable\n"
    "import androidx.compose.material3.Text\n"
    "\n";

// Each text the scan gives, as "text|blocker" in source order.
std::vector<std::string> Listed(const std::string& source, SourceLanguage language) {
    const CodeScan scan = ScanCode(source, language);
    // An unexpected syntax error gives an empty list, which would pass for any case that expects
    // no texts, so it is checked here with its place.
    EXPECT_FALSE(scan.hasError) << "error at " << scan.errorLine << ":" << scan.errorColumn
                                << " in\n" << source;
    std::vector<std::string> listed;
    for (const CodeText& text : scan.texts) {
        // Indexed by the numeric value of Blocker, so the order must follow the enum's, with None
        // first as the empty string. A new enum value needs its entry at the same position.
        static const char* const kBlockers[] = {"",         "needs context", "template",
                                                "concatenation", "call on text",
                                                "outside composable scope"};
        std::string entry = Printable(text.text);
        const char* blocker = kBlockers[static_cast<int>(text.blocker)];
        // A convertible text is listed without a bar, so {"Hello"} states both that the text was
        // found and that nothing blocks it.
        if (*blocker != '\0') {
            entry += std::string("|") + blocker;
        }
        listed.push_back(entry);
    }
    return listed;
}

struct Case {
    const char* name;
    const char* code;
    // In the format of Listed. An empty list means the scan does not report the text at all, which
    // differs from reporting it with a blocker.
    std::vector<std::string> listed;
};

// Compose texts convert in composable scope only; a Views call with an int overload converts
// anywhere, also in a callback inside a composable.
TEST(CodeScan, ComposableScope) {
    // A lambda does not gain composable scope just by being inside a composable: event callbacks,
    // remember, forEach and stored lambdas lose it. Box passes on the scope it is called in but
    // creates none, so in a plain function its content stays blocked, whereas item and items give
    // scope by themselves. A lowercase function such as section counts because the same file
    // declares it @Composable. Calls on a literal do not alter the listed text: the raw string
    // keeps its line breaks despite trimIndent.
    const Case cases[] = {
        {"composable body", "@Composable fun A() { Text(\"Hello\") }", {"Hello"}},
        {"named text argument", "@Composable fun A() { Text(text = \"Hello\", maxLines = 1) }",
         {"Hello"}},
        {"content lambda", "@Composable fun A() { Column { Row { Text(\"In row\") } } }",
         {"In row"}},
        {"named slot lambda",
         "@Composable fun A() { Scaffold(topBar = { Text(\"Top\") }) { p -> Text(\"Body\") } }",
         {"Top", "Body"}},
        {"contentDescription of any call",
         "@Composable fun A() { Icon(Icons.Close, contentDescription = \"Close\") }", {"Close"}},
        {"callback: Toast converts, Text is listed",
         "@Composable fun A() { Button(onClick = {\n"
         "  Toast.makeText(ctx, \"Saved\", Toast.LENGTH_SHORT).show()\n"
         "  Text(\"Clicked\")\n"
         "}) { Text(\"Save\") } }",
         {"Saved", "Clicked|outside composable scope", "Save"}},
        {"remember", "@Composable fun A() { val t = remember { Text(\"R\") } }",
         {"R|outside composable scope"}},
        {"LaunchedEffect", "@Composable fun A() { LaunchedEffect(Unit) { Text(\"L\") } }",
         {"L|outside composable scope"}},
        {"derivedStateOf",
         "@Composable fun A() { val s by remember { derivedStateOf { Text(\"D\") } } }",
         {"D|outside composable scope"}},
        {"inline lambda not shown composable",
         "@Composable fun A(l: List<String>) { l.forEach { Text(\"Each\") } }",
         {"Each|outside composable scope"}},
        {"not a composable", "fun a() { Text(\"Plain\") }", {"Plain|outside composable scope"}},
        {"PascalCase call outside composable scope", "fun a() { Box { Text(\"Boxed\") } }",
         {"Boxed|outside composable scope"}},
        {"item builders anywhere",
         "fun LazyListScope.rows() { item { Text(\"Row\") }; items(l) { Text(\"Each\") } }",
         {"Row", "Each"}},
        {"the file's own lowercase composable",
         "@Composable fun section(content: @Composable () -> Unit) { content() }\n"
         "@Composable fun A() { section { Text(\"Inside\") } }",
         {"Inside"}},
        {"lambda stored in a property",
         "@Composable fun A() { val c: @Composable () -> Unit = { Text(\"Stored\") } }",
         {"Stored|outside composable scope"}},
        {"object in a composable",
         "@Composable fun A() {\n"
         "  val o = object : Runnable {\n"
         "    override fun run() { Text(\"O\") }\n"
         "  }\n"
         "}",
         {"O|outside composable scope"}},
        {"preview", "@Preview\n@Composable fun APreview() { Text(\"Preview\") }", {}},
        {"multipreview", "@DevicePreviews @Composable fun APreview() { Text(\"Preview\") }", {}},
        {"preview after a closing brace, which the grammar reads as an annotated expression",
         "fun a(x: Int) {\n  when (x) {\n    else -> b()\n  }\n}\n\n"
         "@Preview\n@Composable\nprivate fun APreview() {\n  Text(\"Preview\")\n}\n\n"
         "@Composable\nprivate fun B() {\n  Text(\"Shown\")\n}\n",
         {"Shown"}},
        {"composable after a closing brace, read as an annotated expression too",
         "fun a(x: Int) {\n  when (x) {\n    else -> b()\n  }\n}\n\n"
         "@Composable\nprivate fun B() {\n  Text(\"Shown\")\n}\n",
         {"Shown"}},
        {"concatenation", "@Composable fun A(n: String) { Text(\"Hi \" + n) }",
         {"Hi |concatenation"}},
        {"template converts", "@Composable fun A(n: String) { Text(\"Hi $n\") }", {"Hi $n"}},
        {"calls on a literal",
         "@Composable fun A() {\n"
         "  Text(text = \"Topic\".uppercase())\n"
         "  Text(\"\"\"\n    Raw\n    \"\"\".trimIndent().trim())\n"
         "  Text(\"Hi \".plus(name).uppercase())\n"
         "}",
         {"Topic", "\\u000a    Raw\\u000a    ", "Hi "}},
        {"not a literal", "@Composable fun A(n: String) { Text(n); Text(n.uppercase()) }", {}},
        {"empty text", "@Composable fun A() { Text(\"\") }", {}},
        {"other named arguments", "@Composable fun A() { Text(\"T\", fontFamily = \"serif\") }",
         {"T"}},
        {"logs, exceptions, keys, tags",
         "@Composable fun A() {\n"
         "  Log.d(\"TAG\", \"message\")\n"
         "  intent.putExtra(\"key\", \"value\")\n"
         "  Modifier.testTag(\"tag\")\n"
         "  error(\"failed\")\n"
         "  throw IllegalStateException(\"bad\")\n"
         "}",
         {}},
    };
    for (const Case& c : cases) {
        // Every case has the Compose imports in front, so an empty result comes from the code
        // itself and not from a missing import.
        EXPECT_EQ(Listed(std::string(kComposeImports) + c.code, SourceLanguage::Kotlin), c.listed)
            << c.name;
    }
}

TEST(CodeScan, ComposeNeedsComposeImports) {
    // The same function as the first case above, but without an androidx.compose import. Text
    // could then be any function of that name, so it is not even listed as blocked.
    EXPECT_EQ(Listed("package a\n@Composable fun A() { Text(\"Hello\") }", SourceLanguage::Kotlin),
              std::vector<std::string>{});
}

// Views calls in Kotlin and in Java: the kinds, and what keeps a text from converting.
TEST(CodeScan, ViewsCalls) {
    // Each statement holds exactly one text, and that text starts with T, which the offset check
    // below relies on.
    struct ViewsCase {
        SourceLanguage language;
        const char* statement;
        CodeTextKind kind;
        Blocker blocker;
    };
    using K = CodeTextKind;
    constexpr auto kotlin = SourceLanguage::Kotlin;
    constexpr auto java = SourceLanguage::Java;
    // A blocker tells why swapping the literal for an id would not work. Content descriptions have
    // no int overload, so they need a context. A call on the text is blocked here because an int
    // has no uppercase(), while in Compose the same call is kept after stringResource(), which
    // returns a String. In n + "T" the text is found although it is the right operand.
    const ViewsCase cases[] = {
        {kotlin, "tv.setText(\"T\")", K::SetText, Blocker::None},
        {kotlin, "binding.title.text = \"T\"", K::TextProperty, Blocker::None},
        {kotlin, "tv?.hint = \"T\"", K::HintProperty, Blocker::None},
        {kotlin, "setHint(\"T\")", K::SetHint, Blocker::None},
        {kotlin, "setTitle(\"T\")", K::SetTitle, Blocker::None},
        {kotlin, "toolbar.title = \"T\"", K::TitleProperty, Blocker::None},
        {kotlin, "Toast.makeText(this, \"T\", Toast.LENGTH_SHORT).show()", K::ToastMakeText,
         Blocker::None},
        {kotlin, "Snackbar.make(view, \"T\", Snackbar.LENGTH_LONG).show()", K::SnackbarMake,
         Blocker::None},
        {kotlin, "AlertDialog.Builder(this).setMessage(\"T\")", K::SetMessage, Blocker::None},
        {kotlin, "b.setPositiveButton(\"T\") { _, _ -> }", K::SetPositiveButton, Blocker::None},
        {kotlin, "b.setNegativeButton(\"T\", null)", K::SetNegativeButton, Blocker::None},
        {kotlin, "b.setNeutralButton(\"T\") { d, _ -> d.dismiss() }", K::SetNeutralButton,
         Blocker::None},
        {kotlin, "tv.contentDescription = \"T\"", K::ContentDescriptionProperty,
         Blocker::NeedsContext},
        {kotlin, "tv.setContentDescription(\"T\")", K::SetContentDescription,
         Blocker::NeedsContext},
        {kotlin, "tv.text = \"T $n\"", K::TextProperty, Blocker::Template},
        {kotlin, "tv.setText(\"T \" + n)", K::SetText, Blocker::Concatenation},
        {kotlin, "tv.text = n + \"T\"", K::TextProperty, Blocker::Concatenation},
        {kotlin, "tv.text = \"T\".uppercase()", K::TextProperty, Blocker::CallOnText},
        {java, "tv.setText(\"T\".toUpperCase());", K::SetText, Blocker::CallOnText},
        {java, "tv.setText(\"T\");", K::SetText, Blocker::None},
        {java, "setTitle(\"T\");", K::SetTitle, Blocker::None},
        {java, "tv.setHint(\"T\");", K::SetHint, Blocker::None},
        {java, "Toast.makeText(this, \"T\", Toast.LENGTH_SHORT).show();", K::ToastMakeText,
         Blocker::None},
        {java, "Snackbar.make(v, \"T\", Snackbar.LENGTH_SHORT).show();", K::SnackbarMake,
         Blocker::None},
        {java, "new AlertDialog.Builder(this).setNeutralButton(\"T\", null);",
         K::SetNeutralButton, Blocker::None},
        {java, "tv.setContentDescription(\"T\");", K::SetContentDescription,
         Blocker::NeedsContext},
        {java, "tv.setText(\"T: \" + n);", K::SetText, Blocker::Concatenation},
    };
    for (const ViewsCase& c : cases) {
        // Both wrappers put a package line, a class line and a function line before the statement,
        // so the checks on line and function hold for either language.
        const std::string source =
            c.language == kotlin
                ? std::string("package a\nclass A : Activity() {\n  fun f() {\n    ") +
                      c.statement + "\n  }\n}\n"
                : std::string("package a;\nclass A extends Activity {\n  void f() {\n    ") +
                      c.statement + "\n  }\n}\n";
        const CodeScan scan = ScanCode(source, c.language);
        ASSERT_FALSE(scan.hasError) << c.statement;
        // This stops the test before scan.texts[0] is read from an empty list.
        ASSERT_EQ(scan.texts.size(), 1u) << c.statement;
        const CodeText& text = scan.texts[0];
        EXPECT_EQ(text.kind, c.kind) << c.statement;
        EXPECT_EQ(text.blocker, c.blocker) << c.statement;
        EXPECT_EQ(text.function, "f") << c.statement;
        EXPECT_EQ(text.line, 4) << c.statement;
        // begin is the offset of the opening quote, not of the first character of the text,
        // because a rewrite has to replace the quotes too.
        EXPECT_EQ(source.substr(text.begin, 2), "\"T") << c.statement;
        // The distance from the last line break to begin is the 1-based column of the quote, and
        // one more gives the first character of the text. For tv.setText("T") indented by four,
        // the quote is in column 16 and T in column 17. Bytes can stand for characters because
        // these lines are ASCII up to the literal.
        EXPECT_EQ(text.column, static_cast<int>(text.begin - source.rfind('\n', text.begin)) + 1)
            << c.statement;
    }
}

// Calls the table does not hold, or holds with other arguments, are no texts.
TEST(CodeScan, OtherCallsAreNoTexts) {
    // These are near misses of calls that do count: an extra or a missing argument, a lowercase
    // toast as receiver, += in place of =, and text assigned without a receiver. The empty literal
    // is left out even in a call that matches.
    const char* const kotlin[] = {
        "tv.setText(\"T\", TextView.BufferType.SPANNABLE)",
        "Toast.makeText(this, \"T\")",
        "toast.makeText(this, \"T\", 1)",
        "tv.text += \"T\"",
        "text = \"T\"",
        "map[\"T\"] = 1",
        "val title = \"T\"",
        "prefs.edit().putString(\"key\", \"T\").apply()",
        "tv.setText(\"\")",
    };
    for (const char* statement : kotlin) {
        // The list must be empty, not merely blocked, since a blocked text would still be shown as
        // a finding.
        EXPECT_EQ(Listed(std::string("package a\nfun f() {\n  ") + statement + "\n}\n",
                         SourceLanguage::Kotlin),
                  std::vector<std::string>{})
            << statement;
    }
    // Java has no property assignments, so the near misses here are calls, a constructor and a
    // plain variable.
    const char* const java[] = {
        "tv.setText(\"T\", TextView.BufferType.NORMAL);",
        "Log.e(TAG, \"T\");",
        "throw new IllegalArgumentException(\"T\");",
        "intent.putExtra(\"T\", 1);",
        "String s = \"T\";",
    };
    for (const char* statement : java) {
        // This source has no package line, which the scan must accept as well.
        EXPECT_EQ(Listed(std::string("class A {\n  void f() {\n    ") + statement + "\n  }\n}\n",
                         SourceLanguage::Java),
                  std::vector<std::string>{})
            << statement;
    }
}

// Literals read as the compilers read them; a template gives its format text and arguments.
TEST(CodeScan, LiteralsAndTemplates) {
    struct LiteralCase {
        SourceLanguage language;
        const char* literal;
        // The text as shown to the user, with escapes resolved but templates kept in their source
        // form.
        std::u16string text;
        // Empty when the literal has no template. A plain "100%" therefore has no format text,
        // while "100% of $n" gives 100%% of %1$s.
        std::u16string formatText;
        // The source expressions in the order of their placeholders, so the first belongs to %1$s.
        std::vector<std::string> arguments;
    };
    constexpr auto kotlin = SourceLanguage::Kotlin;
    constexpr auto java = SourceLanguage::Java;
    // A short template ends at the first character that cannot be part of a name: $a.b takes a and
    // leaves .b as text, while $c_d! takes c_d. In "\\$x" the two backslashes make one, so $x is
    // still a template, whereas \$5 is plain text. A raw string reads CRLF as LF and leaves \n as
    // two characters, and of four closing quotes the first belongs to the text. In Java, \101 is
    // octal for A, and a text block loses its common indent and trailing spaces.
    const LiteralCase cases[] = {
        {kotlin, R"("Hi $name")", u"Hi $name", u"Hi %1$s", {"name"}},
        {kotlin, R"("${user.name} has ${n + 1} new")", u"${user.name} has ${n + 1} new",
         u"%1$s has %2$s new", {"user.name", "n + 1"}},
        {kotlin, R"("$a.b $c_d!")", u"$a.b $c_d!", u"%1$s.b %2$s!", {"a", "c_d"}},
        {kotlin, R"("100% of $n")", u"100% of $n", u"100%% of %1$s", {"n"}},
        {kotlin, R"("100%")", u"100%", u"", {}},
        {kotlin, R"("Cost: \$5 or $")", u"Cost: $5 or $", u"", {}},
        {kotlin, R"("a\nb\t\"q\" \\ \' \u00e9\uD83D\uDE00")",
         u"a\nb\t\"q\" \\ ' \u00e9\U0001F600", u"", {}},
        {kotlin, R"("\\$x")", u"\\$x", u"\\%1$s", {"x"}},
        {kotlin, R"("Hi ${if (a) "x" else "y"}")", u"Hi ${if (a) \"x\" else \"y\"}",
         u"Hi %1$s", {"if (a) \"x\" else \"y\""}},
        {kotlin, "\"\"\"Line 1\r\n  \\n \"quoted\" $x\"\"\"", u"Line 1\n  \\n \"quoted\" $x",
         u"Line 1\n  \\n \"quoted\" %1$s", {"x"}},
        {kotlin, "\"\"\"Raw\"\"\"\"", u"Raw\"", u"", {}},
        {kotlin, R"("日本語 ✓")", u"日本語 ✓", u"", {}},
        {java, R"("a\nb\t\"q\" \\ \' \u00e9 \101\7 \s")", u"a\nb\t\"q\" \\ ' \u00e9 A\a  ",
         u"", {}},
        {java, R"("$5 and 100% \u0041")", u"$5 and 100% A", u"", {}},
        {java, "\"\"\"\n    Hello\n      there  \n    \"\"\"", u"Hello\n  there\n", u"", {}},
        {java, "\"\"\"\n    one \\\n    line\"\"\"", u"one line", u"", {}},
    };
    for (const LiteralCase& c : cases) {
        // Kotlin literals go through a Compose call, where templates convert; Java literals go
        // through a Views call.
        const std::string source =
            c.language == kotlin
                ? std::string(kComposeImports) + "@Composable fun A() { Text(" + c.literal + ") }\n"
                : std::string("class A { void f() { tv.setText(") + c.literal + "); } }\n";
        const CodeScan scan = ScanCode(source, c.language);
        ASSERT_FALSE(scan.hasError) << c.literal;
        ASSERT_EQ(scan.texts.size(), 1u) << c.literal;
        const CodeText& text = scan.texts[0];
        // Printable makes a difference in line breaks or control characters readable when a
        // literal fails.
        EXPECT_EQ(Printable(text.text), Printable(c.text)) << c.literal;
        EXPECT_EQ(Printable(text.formatText), Printable(c.formatText)) << c.literal;
        EXPECT_EQ(text.arguments, c.arguments) << c.literal;
        // begin and end enclose the literal with all its quotes, end being one past the last.
        // Cutting out exactly this range is what lets a rewrite replace it and nothing else.
        EXPECT_EQ(source.substr(text.begin, text.end - text.begin), c.literal);
    }
}

// Lines count LF and columns characters, from the text's first character (after the quotes).
TEST(CodeScan, PlaceOfTheText) {
    // The source starts with a UTF-8 byte order mark and mixes LF with CRLF. The comment before
    // the first text holds a two-byte and a four-byte character, so counting bytes or UTF-16 units
    // would give another column.
    const std::string source = std::string("\xEF\xBB\xBF") + kComposeImports +
                               "@Composable fun A() {\r\n"
                               "    /* é😀 */ Text(\"First\")\r\n"
                               "    Text(\"\"\"Raw\"\"\")\r\n"
                               "}\r\n";
    const CodeScan scan = ScanCode(source, SourceLanguage::Kotlin);
    ASSERT_FALSE(scan.hasError);
    ASSERT_EQ(scan.texts.size(), 2u);
    // Five header lines and the function's own line come first.
    EXPECT_EQ(scan.texts[0].line, 7);
    // Four spaces, a comment of eight characters, a space, Text, the bracket and the quote make 19
    // columns, so F stands in column 20. The emoji counts as one.
    EXPECT_EQ(scan.texts[0].column, 20);
    EXPECT_EQ(scan.texts[1].line, 8);
    // The three opening quotes fill columns 10 to 12, so the text starts in column 13.
    EXPECT_EQ(scan.texts[1].column, 13);
    // The byte order mark in front must not keep the package line from being read.
    EXPECT_EQ(scan.package, "com.example.app");
}

// Lint's suppressions on the function, the class or the file leave texts out; others do not.
TEST(CodeScan, Suppression) {
    // Either SetTextI18n or HardcodedText is enough, in any position among the arguments and in
    // either annotation. The effect reaches inward, from C to its inner class D, but not sideways:
    // g still gives B when f alone is annotated. NewApi hides nothing.
    const Case cases[] = {
        {"function", "@SuppressLint(\"SetTextI18n\")\nfun f() { tv.setText(\"A\") }\n"
                     "fun g() { tv.setText(\"B\") }",
         {"B"}},
        {"class", "@SuppressLint(\"InlinedApi\", \"HardcodedText\")\n"
                  "class C {\n  fun f() { tv.setText(\"A\") }\n}",
         {}},
        {"Suppress", "@Suppress(\"HardcodedText\") @Composable fun A() { Text(\"A\") }", {}},
        {"file", "fun f() { tv.setText(\"A\") }", {"A"}},
        {"another check", "@SuppressLint(\"NewApi\") fun f() { tv.setText(\"A\") }", {"A"}},
        {"outer class", "@Suppress(\"HardcodedText\") class C {\n"
                        "  inner class D {\n    fun f() { tv.text = \"A\" }\n  }\n}",
         {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Listed(std::string(kComposeImports) + c.code, SourceLanguage::Kotlin), c.listed)
            << c.name;
    }
    // A file annotation has to stand before the package line, so this source cannot take the
    // shared header that starts with one.
    EXPECT_EQ(Listed("@file:Suppress(\"HardcodedText\")\npackage a\n\nfun f() { tv.setText(\"A\") }",
                     SourceLanguage::Kotlin),
              std::vector<std::string>{});
    // Java writes several checks as an array in braces. The annotation on class A covers its
    // method, while in class B it covers f alone, so C remains.
    EXPECT_EQ(Listed("@SuppressLint({\"SetTextI18n\"})\nclass A { void f() { tv.setText(\"A\"); } }\n"
                     "class B { @SuppressLint(\"HardcodedText\") void f() { tv.setText(\"B\"); }"
                     " void g() { tv.setText(\"C\"); } }",
                     SourceLanguage::Java),
              std::vector<std::string>{"C"});
}

// A source with a syntax error has no texts and names the place of its first error: where the
// parser's recovery begins, which for an ERROR node can be well before the token that broke it.
TEST(CodeScan, ErrorFiles) {
    struct ErrorCase {
        SourceLanguage language;
        const char* source;
        int line;
        int column;
    };
    const ErrorCase cases[] = {
        {SourceLanguage::Kotlin, "fun f() {\n  tv.setText(\"A\")\n  val = 3\n}\n", 1, 1},
        {SourceLanguage::Kotlin, "fun f() {\n  Text(\"é\"\n}\n", 2, 11},
        {SourceLanguage::Java, "class A {\n  void f() { tv.setText(\"A\") }\n}\n", 2, 29},
        {SourceLanguage::Java, "class A {\n  void f() {\n", 2, 13},
    };
    for (const ErrorCase& c : cases) {
        const CodeScan scan = ScanCode(c.source, c.language);
        EXPECT_TRUE(scan.hasError) << c.source;
        // The first source has a readable setText before its mistake, and that text must be
        // dropped too: offsets from a damaged tree are no basis for a rewrite.
        EXPECT_TRUE(scan.texts.empty()) << c.source;
        EXPECT_EQ(scan.errorLine, c.line) << c.source;
        EXPECT_EQ(scan.errorColumn, c.column) << c.source;
    }
}

// Two control characters in place of a dot send tree-sitter's error recovery on for minutes (with
// Debian's runtime; the one built for Windows recovers at once): the scan gives up after its time
// limit, and either way reports the file as one it cannot read.
TEST(CodeScan, GivesUpOnASourceThatTakesTooLong) {
    // Opened in binary so that the parser gets the bytes of the fixture unchanged on every
    // platform.
    std::ifstream in(std::string(TESSALY_CODE_FIXTURE_DIR) +
                         "/app/src/main/java/com/example/app/MainActivity.kt",
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string source = bytes.str();
    const std::size_t dot = source.find(".setMessage");
    // This also catches a fixture that could not be opened, since source is then empty and nothing
    // is found in it.
    ASSERT_NE(dot, std::string::npos);
    // One byte is replaced by two, which leaves the call after it without its dot.
    source.replace(dot, 1, "\x01\x08");
    // A steady clock does not jump when the system time is set, so the measured span can be
    // compared with the limits below.
    const auto start = std::chrono::steady_clock::now();
    const CodeScan scan = ScanCode(source, SourceLanguage::Kotlin);
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start);
    EXPECT_TRUE(scan.hasError);
    // The flag must agree with the clock: a scan of five seconds or more has given up, and a
    // shorter one has found the error by itself. Changing the scan's time limit means changing
    // this number.
    EXPECT_EQ(scan.parserGaveUp, seconds.count() >= 5.0);
    EXPECT_TRUE(scan.texts.empty());
    // Looser than the five seconds above, so a slow machine does not fail the test but a scan
    // without a working limit does.
    EXPECT_LT(seconds.count(), 30.0);
}

}  // namespace
}  // namespace tessaly::code
