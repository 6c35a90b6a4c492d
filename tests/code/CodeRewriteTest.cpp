// The rewrite: only the literal, its call's overload and the imports change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "code/CodeScan.h"
#include "engine/AndroidRules.h"
#include "tests/engine/TestSupport.h"

namespace tessaly::code {
namespace {

using tessaly::testing::Printable;

// The source rewritten with every text named name1, name2 … (blocked ones too: the rewrite must
// leave them alone).
std::string Rewrite(const std::string& source, SourceLanguage language,
                    std::string_view resourceNamespace) {
    // The scan and the rewrite must be given the same source string, because the scan's texts
    // carry offsets into it that the rewrite uses to find each literal.
    const CodeScan scan = ScanCode(source, language);
    // A source with a syntax error has no texts and comes back unchanged, so a mistyped test
    // source would otherwise show up only as a confusing mismatch.
    EXPECT_FALSE(scan.hasError) << source;
    std::vector<std::string> names;
    // Names go by position in scan.texts, so a text that cannot convert still uses up its number.
    // That is why the expected outputs have gaps, such as name6 followed by name9.
    for (std::size_t i = 0; i < scan.texts.size(); ++i) {
        names.push_back("name" + std::to_string(i + 1));
    }
    // The file's own package comes from the scan and resourceNamespace from the caller. The two
    // are compared to decide whether R needs an import.
    return RewriteCode(source, language, scan, names, scan.package, resourceNamespace);
}

// Runs one Kotlin and one Java file through the rewrite and compares the whole result, so a stray
// change to spacing, comments or untouched lines fails as well.
TEST(CodeRewrite, Overloads) {
    // The scan finds ten texts here. The seventh (a template set on a view) and the eighth (a
    // content description set on a view) are blocked and must come back as written.
    const std::string kotlin =
        "package com.example.app\n"
        "\n"
        "import androidx.compose.material3.Text\n"
        "\n"
        "@Composable\n"
        "fun Screen(name: String) {\n"
        "    Text(\"Hello\") // greeting\n"
        "    Text(text = \"Hi $name, ${name.length}%\")\n"
        "    Icon(icon, contentDescription = \"Close\".uppercase())\n"
        "    Button(onClick = { Toast.makeText(ctx, \"Saved\", Toast.LENGTH_SHORT).show() }) {}\n"
        "}\n"
        "\n"
        "fun bind(tv: TextView?) {\n"
        "    tv?.text = \"Plain\"\n"
        "    tv!!.hint  =  \"Hint\"\n"
        "    tv.text = \"Hi $x\"\n"
        "    tv.contentDescription = \"Desc\"\n"
        "    AlertDialog.Builder(ctx).setTitle(\"T\").setPositiveButton(\"OK\") { _, _ -> }\n"
        "}\n";
    // Compose calls get stringResource, while Views calls take the bare id. An assigned property
    // becomes its setter, since only the setter has an int overload: tv?.text = "Plain" turns into
    // tv?.setText(R.string.name5), with ?. and !! kept. The % after the second placeholder
    // disappears from the code because it belongs to the resource's format text. No R import
    // appears, as the file's package equals the namespace.
    EXPECT_EQ(Rewrite(kotlin, SourceLanguage::Kotlin, "com.example.app"),
              "package com.example.app\n"
              "\n"
              "import androidx.compose.material3.Text\n"
              "import androidx.compose.ui.res.stringResource\n"
              "\n"
              "@Composable\n"
              "fun Screen(name: String) {\n"
              "    Text(stringResource(R.string.name1)) // greeting\n"
              "    Text(text = stringResource(R.string.name2, name, name.length))\n"
              "    Icon(icon, contentDescription = stringResource(R.string.name3).uppercase())\n"
              "    Button(onClick = { Toast.makeText(ctx, R.string.name4, Toast.LENGTH_SHORT)"
              ".show() }) {}\n"
              "}\n"
              "\n"
              "fun bind(tv: TextView?) {\n"
              "    tv?.setText(R.string.name5)\n"
              "    tv!!.setHint(R.string.name6)\n"
              "    tv.text = \"Hi $x\"\n"
              "    tv.contentDescription = \"Desc\"\n"
              "    AlertDialog.Builder(ctx).setTitle(R.string.name9).setPositiveButton("
              "R.string.name10) { _, _ -> }\n"
              "}\n");

    // The package is a subpackage of the namespace, so R is not visible without an import. The
    // source also ends without a line break, which the result must keep.
    const std::string java =
        "package com.example.app.settings;\n"
        "\n"
        "import android.widget.Toast;\n"
        "\n"
        "class A {\n"
        "    void f() {\n"
        "        tv.setText(/* why */ \"Plain\");\n"
        "        tv.setText(\"Count: \" + n);\n"
        "        Snackbar.make(v, \"Gone\", Snackbar.LENGTH_LONG).show();\n"
        "    }\n"
        "}";
    // The concatenation is the second text and stays, so the Snackbar message gets name3. The
    // comment inside the argument list survives because the literal alone is replaced.
    EXPECT_EQ(Rewrite(java, SourceLanguage::Java, "com.example.app"),
              "package com.example.app.settings;\n"
              "\n"
              "import android.widget.Toast;\n"
              "import com.example.app.R;\n"
              "\n"
              "class A {\n"
              "    void f() {\n"
              "        tv.setText(/* why */ R.string.name1);\n"
              "        tv.setText(\"Count: \" + n);\n"
              "        Snackbar.make(v, R.string.name3, Snackbar.LENGTH_LONG).show();\n"
              "    }\n"
              "}");
}

// How R and stringResource are reached: an import that is there already (under any name), the
// file's own package, a wildcard; else a new import, or the qualified name where another R is
// imported.
TEST(CodeRewrite, Imports) {
    struct ImportCase {
        // Printed when a case fails, since the headers look much alike.
        const char* name;
        const char* header;
        const char* expectedHeader;
        // The full expression expected in place of the literal, including whatever alias or
        // qualifier the header calls for.
        const char* reference;
    };
    // Each header imports something from androidx.compose; without that the scan would not count
    // Text("Hi") at all. Where expectedHeader equals header, no import may be added. In the last
    // case a second import of R would clash with the one present, so the reference is written as
    // com.example.app.R.string.name1 and the header stays.
    const ImportCase cases[] = {
        {"missing",
         "package com.example.app.ui\n\nimport androidx.compose.material3.Text\n",
         "package com.example.app.ui\n\nimport androidx.compose.material3.Text\n"
         "import androidx.compose.ui.res.stringResource\nimport com.example.app.R\n",
         "stringResource(R.string.name1)"},
        {"present",
         "package com.example.app.ui\n\nimport com.example.app.R\n"
         "import androidx.compose.ui.res.stringResource\n",
         "package com.example.app.ui\n\nimport com.example.app.R\n"
         "import androidx.compose.ui.res.stringResource\n",
         "stringResource(R.string.name1)"},
        {"aliased",
         "package com.example.app.ui\n\nimport com.example.app.R as AppR\n"
         "import androidx.compose.ui.res.stringResource as res\n",
         "package com.example.app.ui\n\nimport com.example.app.R as AppR\n"
         "import androidx.compose.ui.res.stringResource as res\n",
         "res(AppR.string.name1)"},
        {"package is the namespace",
         "package com.example.app\n\nimport androidx.compose.material3.Text\n",
         "package com.example.app\n\nimport androidx.compose.material3.Text\n"
         "import androidx.compose.ui.res.stringResource\n",
         "stringResource(R.string.name1)"},
        {"wildcards",
         "package com.example.app.ui\n\nimport com.example.app.*\nimport androidx.compose.ui.res.*\n",
         "package com.example.app.ui\n\nimport com.example.app.*\nimport androidx.compose.ui.res.*\n",
         "stringResource(R.string.name1)"},
        {"another R imported",
         "package com.example.app\n\nimport com.google.android.material.R\n"
         "import androidx.compose.ui.res.stringResource\n",
         "package com.example.app\n\nimport com.google.android.material.R\n"
         "import androidx.compose.ui.res.stringResource\n",
         "stringResource(com.example.app.R.string.name1)"},
    };
    // A Compose text needs both stringResource and R, so this one body tests how both names are
    // reached. Its leading line break makes the blank line after the header.
    const std::string body = "\n@Composable fun A() { Text(\"Hi\") }\n";
    for (const ImportCase& c : cases) {
        const std::string source = std::string(c.header) + body;
        const CodeScan scan = ScanCode(source, SourceLanguage::Kotlin);
        // One name is passed below, so there must be exactly one text for it to belong to.
        ASSERT_EQ(scan.texts.size(), 1u) << c.name;
        EXPECT_EQ(RewriteCode(source, SourceLanguage::Kotlin, scan, {"name1"}, scan.package,
                              "com.example.app"),
                  std::string(c.expectedHeader) + "\n@Composable fun A() { Text(" + c.reference +
                      ") }\n")
            << c.name;
    }
    // Without any import, the new ones go after the package line, or at the top.
    const std::string views = "fun f() { Toast.makeText(c, \"Hi\", 0) }\n";
    // Toast takes the id itself, so R is the only import needed. A blank line is put between the
    // package line and the new import, and the blank line already there then separates the import
    // from the code.
    EXPECT_EQ(Rewrite("package com.example.app.ui\n\n" + views, SourceLanguage::Kotlin,
                      "com.example.app"),
              "package com.example.app.ui\n\nimport com.example.app.R\n\n"
              "fun f() { Toast.makeText(c, R.string.name1, 0) }\n");
    // With neither package nor import to follow, the import becomes the first line and gets a
    // blank line after it.
    EXPECT_EQ(Rewrite(views, SourceLanguage::Kotlin, "com.example.app"),
              "import com.example.app.R\n\nfun f() { Toast.makeText(c, R.string.name1, 0) }\n");
    // The class follows the package line directly, and no blank line is added between the new
    // import and the class.
    EXPECT_EQ(Rewrite("package com.example.app.ui;\nclass A { void f() { setTitle(\"T\"); } }",
                      SourceLanguage::Java, "com.example.app"),
              "package com.example.app.ui;\n\nimport com.example.app.R;\n"
              "class A { void f() { setTitle(R.string.name1); } }");
}

// New lines take the file's own line ending; a missing final line break stays missing.
TEST(CodeRewrite, LineEndingsAndFinalBreak) {
    // Every break here is CRLF and the last brace has none after it. A bare LF after the new
    // import, or a break added at the end, would fail the comparison.
    const std::string crlf =
        "package com.example.app.ui\r\n\r\nimport android.widget.Toast\r\n\r\n"
        "fun f() {\r\n    Toast.makeText(c, \"Hi\", 0).show()\r\n}";
    EXPECT_EQ(Rewrite(crlf, SourceLanguage::Kotlin, "com.example.app"),
              "package com.example.app.ui\r\n\r\nimport android.widget.Toast\r\n"
              "import com.example.app.R\r\n\r\n"
              "fun f() {\r\n    Toast.makeText(c, R.string.name1, 0).show()\r\n}");
    // The namespace is a and the package a.b, so an R import is needed, and it has to go after an
    // import that shares its line with code.
    const std::string lastLine = "package a.b;\nimport c.D;";
    const std::string java = lastLine + " class A { void f() { setTitle(\"T\"); } }";
    // The rest of the line moves below the new import with its leading space, which explains the
    // indent before class.
    EXPECT_EQ(Rewrite(java, SourceLanguage::Java, "a"),
              "package a.b;\nimport c.D;\nimport a.R;\n class A { void f() { setTitle(R.string.name1); } }")
        << "code after the last import on its line";
    // A comment at the end of the import's line stays with that import, and the new one starts on
    // the next line.
    EXPECT_EQ(Rewrite("package a.b\nimport c.D // last\nfun f() = setTitle(\"T\")",
                      SourceLanguage::Kotlin, "a"),
              "package a.b\nimport c.D // last\nimport a.R\nfun f() = setTitle(R.string.name1)");
    // Without a converted text no import is added, and the unfinished last line gets no break.
    EXPECT_EQ(Rewrite("package a.b\nimport c.D", SourceLanguage::Kotlin, "a"),
              "package a.b\nimport c.D")
        << "nothing to convert";
}

// Nothing changes without names, for texts that cannot convert, or for a file with errors.
TEST(CodeRewrite, LeavesSourceAlone) {
    // The first text can convert and the second is a template on a view, which cannot. The mixed
    // line endings would also show any rewriting of breaks.
    const std::string source = "package a\r\nfun f() { tv.text = \"T\"; tv.text = \"$x\" }";
    const CodeScan scan = ScanCode(source, SourceLanguage::Kotlin);
    // The list of names may be shorter than the list of texts; a text without an entry is left
    // alone.
    EXPECT_EQ(RewriteCode(source, SourceLanguage::Kotlin, scan, {}, "a", "a"), source);
    // An empty name means the same as none: leave this text as it is.
    EXPECT_EQ(RewriteCode(source, SourceLanguage::Kotlin, scan, {"", ""}, "a", "a"), source);
    // The first text has a name and could convert, so it is the empty namespace that stops the
    // rewrite here.
    EXPECT_EQ(RewriteCode(source, SourceLanguage::Kotlin, scan, {"n"}, "a", ""), source)
        << "no namespace known";
    // The function's closing brace is missing, so the scan reports an error and gives no texts,
    // though a name is supplied.
    const std::string broken = "fun f() { tv.text = \"T\" ";
    EXPECT_EQ(RewriteCode(broken, SourceLanguage::Kotlin, ScanCode(broken, SourceLanguage::Kotlin),
                          {"n"}, "a", "a"),
              broken);
}

// What a <string> holds for a code text: the engine's rule applied to the text written as an
// attribute value, so that Android shows what the literal showed.
TEST(CodeRewrite, StringResourceContent) {
    struct ContentCase {
        const char* literal;
        // The escaped XML content, before any reader undoes the escapes. In the table a C++ \\'
        // therefore stands for the two characters \' in the file.
        std::u16string content;
    };
    // A percent sign is doubled only where the text has arguments: "100% sure" stays, while "Hi
    // $name, 100% ${n}" becomes Hi %1$s, 100%% %2$s. Outer spaces need quotes or Android would
    // trim them, and a leading @ needs a backslash or it would be read as a reference. Of the
    // markup characters, < and & are escaped and > is not.
    const ContentCase cases[] = {
        {R"("Plain text")", u"Plain text"},
        {R"("It's \"quoted\"\nnext\tline")", u"It\\'s \\\"quoted\\\"\\nnext\\tline"},
        {R"("Back\\slash <b> & more")", u"Back\\\\slash &lt;b> &amp; more"},
        {R"("100% sure")", u"100% sure"},
        {R"("Hi $name, 100% ${n}")", u"Hi %1$s, 100%% %2$s"},
        {R"(" spaced ")", u"\" spaced \""},
        {R"("@home")", u"\\@home"},
    };
    for (const ContentCase& c : cases) {
        // The import and the composable make the literal count as a convertible text.
        const std::string source = std::string("import androidx.compose.material3.Text\n") +
                                   "@Composable fun A() { Text(" + c.literal + ") }";
        const CodeScan scan = ScanCode(source, SourceLanguage::Kotlin);
        ASSERT_EQ(scan.texts.size(), 1u) << c.literal;
        // AttributeFormOf must come first, since EscapeForStringResource works on the attribute
        // form and not on the text as scanned. Printable on both sides keeps control characters
        // visible in a failure message.
        EXPECT_EQ(Printable(EscapeForStringResource(AttributeFormOf(scan.texts[0]))),
                  Printable(c.content))
            << c.literal;
    }
}

}  // namespace
}  // namespace tessaly::code
