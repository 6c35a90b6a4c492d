// The texts a Kotlin or Java source shows on screen, read with tree-sitter as the compiler reads
// them, and the rewrite that points them at string resources. C++ standard library and
// tree-sitter's C API only.
//
// Only these texts count (nothing else the code holds, such as logs, exceptions, keys, intents or
// tags): in Compose, Text("…") and contentDescription = "…" in composable scope; in Views code,
// the calls and properties of CodeTextKind. A text that cannot become a resource reference where
// it stands is still listed, with its Blocker.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::code {

enum class SourceLanguage { Kotlin, Java };

// Where a text stands: one value per row of what the scan looks for.
enum class CodeTextKind {
    ComposeText,                // Text("…"), Text(text = "…")
    ComposeContentDescription,  // contentDescription = "…", a named argument of any call
    SetText,                    // x.setText("…")
    TextProperty,               // x.text = "…"
    SetHint,                    // x.setHint("…")
    HintProperty,               // x.hint = "…"
    SetTitle,                   // setTitle("…") of an activity, toolbar, menu item or dialog
    TitleProperty,              // x.title = "…"
    SetMessage,                 // a dialog builder's setMessage("…")
    SetPositiveButton,          // a dialog builder's setPositiveButton("…", listener)
    SetNegativeButton,
    SetNeutralButton,
    ToastMakeText,              // Toast.makeText(c, "…", d)
    SnackbarMake,               // Snackbar.make(v, "…", d)
    SetContentDescription,      // x.setContentDescription("…"): no int overload
    ContentDescriptionProperty, // x.contentDescription = "…": no int overload
};

// Why a text is listed but not converted; None when it can be.
enum class Blocker {
    None,
    NeedsContext,            // the call takes only a CharSequence: getString would need a Context
    Template,                // a string template in a Views call, which takes no format arguments
    Concatenation,           // "Hi " + name: the text is made at run time
    CallOnText,              // "Hi".uppercase() in a Views call: the int overload takes no call
    OutsideComposableScope,  // Compose text where stringResource cannot be called (or where that
                             // cannot be shown: a lambda not known to be composable)
};

// One text of the source.
struct CodeText {
    // The literal's bytes, quotes included (for a concatenation, its first literal; for calls on
    // a literal, as "Topic".uppercase(), the literal, whose text is the literal's own).
    std::size_t begin = 0;
    std::size_t end = 0;
    // The bytes that a conversion replaces: the literal, or for a property assignment
    // (x.text = "…") the property name through the literal, which becomes x.setText(…).
    std::size_t replaceBegin = 0;
    std::size_t replaceEnd = 0;
    // 1-based line and column of the text's first character, just after the opening quotes;
    // columns count characters (a surrogate pair counts one).
    int line = 0;
    int column = 0;
    // The text as the program shows it, escapes decoded as the compiler decodes them (a raw
    // string as written, its line breaks as \n). In a template each argument stands as written
    // in the source ($name, ${user.name}).
    std::u16string text;
    // For a template, the format text that shows the same ("Hi %1$s", a literal % written %%)
    // and the source text of each argument's expression, in order; both empty otherwise.
    std::u16string formatText;
    std::vector<std::string> arguments;
    CodeTextKind kind = CodeTextKind::ComposeText;
    Blocker blocker = Blocker::None;
    // The name of the innermost function, method or constructor around the text; empty at the
    // top level of a file or class.
    std::string function;
};

struct CodeScan {
    // True when tree-sitter read the source with an ERROR or MISSING node: such a source has no
    // texts and is left unchanged. errorLine and errorColumn (1-based, characters) give the first.
    bool hasError = false;
    // True when the parser gave up on the source (after seconds of error recovery; the error's
    // place is then 1:1).
    bool parserGaveUp = false;
    int errorLine = 0;
    int errorColumn = 0;
    // The file's package ("" when it declares none).
    std::string package;
    std::vector<CodeText> texts;
};

// Reads one source file (UTF-8 bytes; a byte-order mark is allowed) and gives its texts in the
// order they stand. Texts under @SuppressLint("SetTextI18n"), @SuppressLint("HardcodedText") or
// @Suppress("HardcodedText") on an enclosing function or class (or the file), and texts in
// functions annotated as previews (@Preview, @PreviewLightDark, @DevicePreviews …), are left out.
CodeScan ScanCode(std::string_view source, SourceLanguage language);

// The source with each text that has a non-empty name in names (one per scan.texts, in order;
// texts with a Blocker are never changed) pointed at R.string.<name>: stringResource(R.string.n)
// or stringResource(R.string.n, arg …) in Compose, R.string.n in the int overloads of Views
// calls, x.setText(R.string.n) for x.text = "…". The imports these need are added after the last
// import (or after the package line when there is none): androidx.compose.ui.res.stringResource
// for Compose, and <resourceNamespace>.R when the file's package differs and R is not imported
// (an import of R under another name is used as it is). Everything else stays byte for byte,
// line endings (the file's own for new lines) and the final line break included. A scan with
// errors, or no names, gives the source unchanged.
std::string RewriteCode(std::string_view source, SourceLanguage language, const CodeScan& scan,
                        const std::vector<std::string>& names, std::string_view filePackage,
                        std::string_view resourceNamespace);

// The text a <string> holds for a text of the code, written as a layout attribute's value would
// be (the form the engine's EscapeForStringResource takes): backslashes, line breaks and tabs as
// backslash escapes, & and < as entities, a carriage return as a character reference. For a template, its format text (so % is doubled
// there); a text without arguments keeps its % as it is.
std::u16string AttributeFormOf(const CodeText& text);

}  // namespace tessaly::code
