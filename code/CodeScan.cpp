// ScanCode: one walk over tree-sitter's tree of a Kotlin or Java source, carrying what encloses
// each node (the function, whether it is composable scope, whether a suppression covers it), and
// one record for each call or assignment of the table with a string literal where the text goes.
#include "code/CodeScan.h"

#include <tree_sitter/api.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>

#include "code/CodeSyntax.h"

namespace tessaly::code {
namespace {

// What encloses the node being visited.
struct Context {
    bool composable = false;  // composable scope
    bool suppressed = false;  // @SuppressLint / @Suppress of HardcodedText or SetTextI18n
    std::string function;
};

// A string literal read as the compiler reads it.
struct ReadLiteral {
    std::u16string text;
    std::u16string formatText;
    std::vector<std::string> arguments;
};

// The method names of the Views calls, each with its kind, the number of arguments it takes
// and which of them is the text.
struct ViewsCall {
    std::string_view name;
    CodeTextKind kind;
    std::size_t arguments;
    std::size_t textArgument;
};
constexpr ViewsCall kViewsCalls[] = {
    {"setText", CodeTextKind::SetText, 1, 0},
    {"setHint", CodeTextKind::SetHint, 1, 0},
    {"setTitle", CodeTextKind::SetTitle, 1, 0},
    {"setMessage", CodeTextKind::SetMessage, 1, 0},
    {"setPositiveButton", CodeTextKind::SetPositiveButton, 2, 0},
    {"setNegativeButton", CodeTextKind::SetNegativeButton, 2, 0},
    {"setNeutralButton", CodeTextKind::SetNeutralButton, 2, 0},
    {"setContentDescription", CodeTextKind::SetContentDescription, 1, 0},
};

// The properties that Kotlin code assigns a text to, with the kind.
struct ViewsProperty {
    std::string_view name;
    CodeTextKind kind;
};
constexpr ViewsProperty kViewsProperties[] = {
    {"text", CodeTextKind::TextProperty},
    {"hint", CodeTextKind::HintProperty},
    {"title", CodeTextKind::TitleProperty},
    {"contentDescription", CodeTextKind::ContentDescriptionProperty},
};

class Scanner {
public:
    Scanner(std::string_view source, SourceLanguage language)
        : m_source(source), m_lines(source), m_language(language) {}

    void Run(TSNode root, CodeScan& scan) {
        m_scan = &scan;
        scan.package = PackageOf(root);
        if (m_language == SourceLanguage::Kotlin) {
            m_compose = ImportsCompose(root);
            CollectComposableNames(root);
        }
        Context top;
        top.suppressed = FileSuppressed(root);
        Visit(root, top);
        // A chain of calls is visited from its last call: give the texts in source order.
        std::stable_sort(scan.texts.begin(), scan.texts.end(),
                         [](const CodeText& a, const CodeText& b) { return a.begin < b.begin; });
    }

private:
    std::string_view Text(TSNode node) const { return NodeText(m_source, node); }

    std::string PackageOf(TSNode root) const {
        for (TSNode child : NamedChildren(root)) {
            const std::string_view type = ts_node_type(child);
            if (type == "package_header" || type == "package_declaration") {
                for (TSNode name : NamedChildren(child)) {
                    const std::string_view nameType = ts_node_type(name);
                    if (nameType == "qualified_identifier" || nameType == "scoped_identifier" ||
                        nameType == "identifier") {
                        return WithoutSpaces(Text(name));
                    }
                }
            }
        }
        return {};
    }

    // Compose texts are looked for only in files that use Compose: elsewhere a Text(…) call is
    // some other class's constructor.
    bool ImportsCompose(TSNode root) const {
        for (TSNode child : NamedChildren(root)) {
            if (std::string_view(ts_node_type(child)) == "import" &&
                WithoutSpaces(Text(child)).find("importandroidx.compose.") == 0) {
                return true;
            }
        }
        return false;
    }

    // The names of the file's own composable functions, whose lambdas are composable content
    // whatever their case.
    void CollectComposableNames(TSNode node) {
        if (std::string_view(ts_node_type(node)) == "function_declaration" &&
            HasAnnotation(node, "Composable")) {
            m_composableNames.insert(std::string(Text(ts_node_child_by_field_name(node, "name", 4))));
        }
        for (TSNode child : NamedChildren(node)) {
            CollectComposableNames(child);
        }
    }

    bool FileSuppressed(TSNode root) const {
        for (TSNode child : NamedChildren(root)) {
            if (std::string_view(ts_node_type(child)) == "file_annotation" &&
                AnnotationSuppresses(child)) {
                return true;
            }
        }
        return false;
    }

    void Visit(TSNode node, Context context) {
        const std::string_view type = ts_node_type(node);
        if (type == "function_declaration" || type == "method_declaration" ||
            type == "constructor_declaration") {
            if (HasPreviewAnnotation(node)) {
                return;
            }
            context.function = std::string(Text(ts_node_child_by_field_name(node, "name", 4)));
            context.composable = HasAnnotation(node, "Composable");
            context.suppressed = context.suppressed || Suppresses(node);
        } else if (type == "class_declaration" || type == "object_declaration" ||
                   type == "companion_object" || type == "interface_declaration" ||
                   type == "enum_declaration" || type == "record_declaration") {
            context.function.clear();
            context.composable = false;
            context.suppressed = context.suppressed || Suppresses(node);
        } else if (type == "anonymous_function" || type == "object_literal") {
            // An anonymous function's or object's body runs when something calls it, not where it
            // stands.
            context.composable = false;
        } else if (type == "annotated_expression") {
            // The Kotlin grammar reads some annotated declarations as annotated expressions
            // ("@Preview @Composable private fun A() { … }" after a function ending in a when,
            // whose body becomes a trailing lambda): their annotations apply all the same.
            const std::vector<TSNode> annotations = ExpressionAnnotations(node);
            for (TSNode annotation : annotations) {
                const std::string_view name = AnnotationName(annotation);
                if (name.ends_with("Preview") || name.ends_with("Previews")) {
                    return;
                }
                context.suppressed = context.suppressed || AnnotationSuppresses(annotation);
            }
            const std::string_view parentType = ts_node_type(ts_node_parent(node));
            const std::string_view text = Text(node);
            const std::size_t fun = text.find("fun ");
            if ((parentType == "source_file" || parentType == "class_body") &&
                fun != text.npos) {
                context.composable = std::any_of(annotations.begin(), annotations.end(), [&](TSNode a) {
                    return AnnotationName(a) == "Composable";
                });
                const std::string_view rest = Trim(text.substr(fun + 4));
                context.function = std::string(rest.substr(0, rest.find_first_of("(<{ \t\r\n")));
            }
        } else if (type == "lambda_literal") {
            context.composable = IsComposableLambda(node, context.composable);
        } else if (type == "call_expression") {
            ScanKotlinCall(node, context);
        } else if (type == "assignment") {
            ScanKotlinAssignment(node, context);
        } else if (type == "method_invocation") {
            ScanJavaCall(node, context);
        }
        for (TSNode child : NamedChildren(node)) {
            Visit(child, context);
        }
    }

    // The annotations in a declaration's modifiers (Kotlin and Java alike).
    std::vector<TSNode> Annotations(TSNode declaration) const {
        std::vector<TSNode> annotations;
        for (TSNode child : NamedChildren(declaration)) {
            if (std::string_view(ts_node_type(child)) != "modifiers") {
                continue;
            }
            for (TSNode modifier : NamedChildren(child)) {
                const std::string_view type = ts_node_type(modifier);
                if (type == "annotation" || type == "marker_annotation") {
                    annotations.push_back(modifier);
                }
            }
        }
        // The Kotlin grammar does not always give a declaration its annotations: after a
        // function's closing brace it may read "@Preview" as an annotated expression holding the
        // declaration, and an annotation with arguments on the line right after an import as an
        // annotated expression of its own, its arguments a parenthesized expression, ahead of the
        // declaration it belongs to.
        for (TSNode parent = ts_node_parent(declaration);
             !ts_node_is_null(parent) &&
             std::string_view(ts_node_type(parent)) == "annotated_expression";
             parent = ts_node_parent(parent)) {
            for (TSNode child : NamedChildren(parent)) {
                if (std::string_view(ts_node_type(child)) == "annotation") {
                    annotations.push_back(child);
                }
            }
        }
        TSNode previous = ts_node_prev_named_sibling(declaration);
        if (!ts_node_is_null(previous) &&
            std::string_view(ts_node_type(previous)) == "annotated_expression" &&
            std::string_view(ts_node_type(NamedChild(previous, 0))) == "annotation" &&
            std::string_view(ts_node_type(NamedChild(previous, NamedChildCount(previous) - 1))) ==
                "parenthesized_expression") {
            annotations.push_back(previous);
        }
        return annotations;
    }

    // The annotations of an annotated expression and of those nested in it.
    std::vector<TSNode> ExpressionAnnotations(TSNode expression) const {
        std::vector<TSNode> annotations;
        while (std::string_view(ts_node_type(expression)) == "annotated_expression") {
            TSNode content{};
            for (TSNode child : NamedChildren(expression)) {
                if (std::string_view(ts_node_type(child)) == "annotation") {
                    annotations.push_back(child);
                } else {
                    content = child;
                }
            }
            if (ts_node_is_null(content)) {
                break;
            }
            expression = content;
        }
        return annotations;
    }

    // The annotation's simple name: Composable for @Composable,
    // @androidx.compose.runtime.Composable and @SuppressLint("…")'s SuppressLint.
    std::string_view AnnotationName(TSNode annotation) const {
        std::string_view text = Text(annotation);
        text.remove_prefix(std::min<std::size_t>(1, text.size()));  // the @
        const std::size_t end = text.find_first_of("( \t\r\n");
        text = text.substr(0, end);
        const std::size_t colon = text.rfind(':');  // @file:Suppress
        if (colon != text.npos) {
            text.remove_prefix(colon + 1);
        }
        const std::size_t dot = text.rfind('.');
        return dot == text.npos ? text : text.substr(dot + 1);
    }

    bool HasAnnotation(TSNode declaration, std::string_view name) const {
        const auto annotations = Annotations(declaration);
        return std::any_of(annotations.begin(), annotations.end(),
                           [&](TSNode a) { return AnnotationName(a) == name; });
    }

    // @Preview and the multipreview annotations, which by custom end in Preview or Previews.
    bool HasPreviewAnnotation(TSNode declaration) const {
        for (TSNode annotation : Annotations(declaration)) {
            const std::string_view name = AnnotationName(annotation);
            if (name.ends_with("Preview") || name.ends_with("Previews")) {
                return true;
            }
        }
        return false;
    }

    bool Suppresses(TSNode declaration) const {
        const auto annotations = Annotations(declaration);
        return std::any_of(annotations.begin(), annotations.end(),
                           [&](TSNode a) { return AnnotationSuppresses(a); });
    }

    // @SuppressLint or @Suppress naming lint's check of hard-coded texts, among other names.
    bool AnnotationSuppresses(TSNode annotation) const {
        const std::string_view name = AnnotationName(annotation);
        if (name != "SuppressLint" && name != "Suppress") {
            return false;
        }
        const std::string_view text = Text(annotation);
        return text.find("\"HardcodedText\"") != text.npos ||
               text.find("\"SetTextI18n\"") != text.npos;
    }

    // The name a call is known by: Column for Column { }, clickable for Modifier.clickable { },
    // Button for Button(onClick = …) { } (whose trailing lambda wraps the call with arguments).
    std::string_view CalleeName(TSNode call) const {
        TSNode callee = NamedChild(call, 0);
        while (std::string_view(ts_node_type(callee)) == "call_expression") {
            callee = NamedChild(callee, 0);
        }
        const std::string_view type = ts_node_type(callee);
        if (type == "identifier") {
            return Text(callee);
        }
        if (type == "navigation_expression") {
            const uint32_t count = NamedChildCount(callee);
            TSNode last = NamedChild(callee, count - 1);
            if (std::string_view(ts_node_type(last)) == "identifier") {
                return Text(last);
            }
        }
        return {};
    }

    // The lazy lists' item builders, whose content lambda is composable wherever the builder is
    // called (often in an extension of LazyListScope, itself no composable).
    static bool IsLazyItemBuilder(std::string_view name) {
        return name == "item" || name == "items" || name == "itemsIndexed" ||
               name == "stickyHeader";
    }

    // A call in composable scope whose content lambdas are composable: one of the file's
    // composables, key, or by Compose's custom a PascalCase name (Column, Scaffold, LazyColumn …),
    // but not the effects, whose lambdas run outside the composition.
    bool IsComposableCall(std::string_view name) const {
        if (name.empty() || name == "LaunchedEffect" || name == "DisposableEffect" ||
            name == "SideEffect") {
            return false;
        }
        if (m_composableNames.contains(std::string(name)) || name == "key") {
            return true;
        }
        return name.front() >= 'A' && name.front() <= 'Z';
    }

    // A lambda is composable when it is passed to a composable call in composable scope (as its
    // trailing lambda or as an argument not named on…), or to an item builder; anything else is
    // not shown composable.
    bool IsComposableLambda(TSNode lambda, bool inComposableScope) const {
        TSNode parent = ts_node_parent(lambda);
        const std::string_view parentType = ts_node_type(parent);
        TSNode call{};
        if (parentType == "annotated_lambda") {
            call = ts_node_parent(parent);
        } else if (parentType == "value_argument") {
            const std::string_view name = ArgumentName(parent);
            if (name.size() > 2 && name.starts_with("on") && name[2] >= 'A' && name[2] <= 'Z') {
                return false;
            }
            call = ts_node_parent(ts_node_parent(parent));
        }
        if (ts_node_is_null(call) || std::string_view(ts_node_type(call)) != "call_expression") {
            return false;
        }
        const std::string_view name = CalleeName(call);
        return IsLazyItemBuilder(name) || (inComposableScope && IsComposableCall(name));
    }

    // The name of a named argument (text of text = "…"), else empty.
    std::string_view ArgumentName(TSNode argument) const {
        bool named = false;
        for (uint32_t i = 0; i < ts_node_child_count(argument); ++i) {
            if (std::string_view(ts_node_type(ts_node_child(argument, i))) == "=") {
                named = true;
            }
        }
        return named ? Text(NamedChild(argument, 0)) : std::string_view{};
    }

    // The expression of a value argument (after its name, if named).
    TSNode ArgumentValue(TSNode argument) const {
        const uint32_t count = NamedChildCount(argument);
        return NamedChild(argument, count - 1);
    }

    void ScanKotlinCall(TSNode call, const Context& context) {
        TSNode callee = NamedChild(call, 0);
        TSNode arguments = NamedChild(call, 1);
        if (ts_node_is_null(arguments) ||
            std::string_view(ts_node_type(arguments)) != "value_arguments") {
            return;
        }
        const std::vector<TSNode> values = NamedChildren(arguments);
        const std::string_view name = CalleeName(call);
        const std::string_view calleeType = ts_node_type(callee);
        if (calleeType != "identifier" && calleeType != "navigation_expression") {
            return;
        }
        if (m_compose) {
            // contentDescription = "…" of any call, and Text's text.
            for (std::size_t i = 0; i < values.size(); ++i) {
                const std::string_view argumentName = ArgumentName(values[i]);
                const bool isText = name == "Text" && calleeType == "identifier" &&
                                    (argumentName == "text" || (argumentName.empty() && i == 0));
                if (argumentName == "contentDescription" || isText) {
                    AddCompose(ArgumentValue(values[i]),
                               isText ? CodeTextKind::ComposeText
                                      : CodeTextKind::ComposeContentDescription,
                               context);
                }
            }
        }
        // A trailing lambda stands for one more argument: setPositiveButton("OK") { _, _ -> }.
        std::size_t count = values.size();
        TSNode parent = ts_node_parent(call);
        if (std::string_view(ts_node_type(parent)) == "call_expression" &&
            ts_node_eq(NamedChild(parent, 0), call)) {
            ++count;
        }
        const bool positional = std::none_of(values.begin(), values.end(), [&](TSNode v) {
            return !ArgumentName(v).empty();
        });
        if (!positional) {
            return;
        }
        if (name == "makeText" || name == "make") {
            const bool toast = name == "makeText" && ReceiverIs(callee, "Toast");
            const bool snackbar = name == "make" && ReceiverIs(callee, "Snackbar");
            if ((toast || snackbar) && count == 3 && values.size() >= 2) {
                AddViews(ArgumentValue(values[1]),
                         toast ? CodeTextKind::ToastMakeText : CodeTextKind::SnackbarMake,
                         context);
            }
            return;
        }
        for (const ViewsCall& views : kViewsCalls) {
            if (views.name == name && views.arguments == count &&
                views.textArgument < values.size()) {
                AddViews(ArgumentValue(values[views.textArgument]), views.kind, context);
            }
        }
    }

    // True when the navigation expression's receiver is the plain name (Toast of Toast.makeText).
    bool ReceiverIs(TSNode navigation, std::string_view name) const {
        if (std::string_view(ts_node_type(navigation)) != "navigation_expression") {
            return false;
        }
        TSNode receiver = NamedChild(navigation, 0);
        return std::string_view(ts_node_type(receiver)) == "identifier" && Text(receiver) == name;
    }

    // x.text = "…", x?.hint = "…"
    void ScanKotlinAssignment(TSNode assignment, const Context& context) {
        TSNode left = ts_node_child_by_field_name(assignment, "left", 4);
        TSNode right = ts_node_child_by_field_name(assignment, "right", 5);
        TSNode op = ts_node_child_by_field_name(assignment, "operator", 8);
        if (ts_node_is_null(left) || ts_node_is_null(right) || Text(op) != "=" ||
            std::string_view(ts_node_type(left)) != "navigation_expression") {
            return;
        }
        const uint32_t count = NamedChildCount(left);
        TSNode property = NamedChild(left, count - 1);
        if (count < 2 || std::string_view(ts_node_type(property)) != "identifier") {
            return;
        }
        for (const ViewsProperty& views : kViewsProperties) {
            if (views.name == Text(property)) {
                AddViews(right, views.kind, context, ts_node_start_byte(property));
            }
        }
    }

    void ScanJavaCall(TSNode call, const Context& context) {
        TSNode name = ts_node_child_by_field_name(call, "name", 4);
        TSNode arguments = ts_node_child_by_field_name(call, "arguments", 9);
        if (ts_node_is_null(name) || ts_node_is_null(arguments)) {
            return;
        }
        const std::vector<TSNode> values = NamedChildren(arguments);
        const std::string_view method = Text(name);
        TSNode object = ts_node_child_by_field_name(call, "object", 6);
        const bool onToast = !ts_node_is_null(object) &&
                             std::string_view(ts_node_type(object)) == "identifier" &&
                             Text(object) == "Toast";
        const bool onSnackbar = !ts_node_is_null(object) &&
                                std::string_view(ts_node_type(object)) == "identifier" &&
                                Text(object) == "Snackbar";
        if (((method == "makeText" && onToast) || (method == "make" && onSnackbar)) &&
            values.size() == 3) {
            AddViews(values[1], onToast ? CodeTextKind::ToastMakeText : CodeTextKind::SnackbarMake,
                     context);
            return;
        }
        for (const ViewsCall& views : kViewsCalls) {
            if (views.name == method && views.arguments == values.size()) {
                AddViews(values[views.textArgument], views.kind, context);
            }
        }
    }

    // The literal an argument is, or the first literal of a concatenation ("Hi " + name);
    // nothing for any other expression.
    // A literal as the receiver of calls ("Topic".uppercase(), """…""".trimIndent()) is found
    // too: Compose converts it (stringResource(…).uppercase()), a Views call cannot.
    struct Found {
        TSNode literal;
        bool concatenation = false;
        bool calledOn = false;
    };
    std::optional<Found> FindLiteral(TSNode expression) const {
        const std::string_view type = ts_node_type(expression);
        if (IsStringLiteral(type)) {
            return Found{expression};
        }
        TSNode receiver{};
        if (type == "call_expression") {
            TSNode callee = NamedChild(expression, 0);
            if (std::string_view(ts_node_type(callee)) == "navigation_expression") {
                receiver = NamedChild(callee, 0);
            }
        } else if (type == "method_invocation") {
            receiver = ts_node_child_by_field_name(expression, "object", 6);
        }
        if (!ts_node_is_null(receiver)) {
            const std::string_view receiverType = ts_node_type(receiver);
            if (IsStringLiteral(receiverType) || receiverType == "call_expression" ||
                receiverType == "method_invocation") {
                auto found = FindLiteral(receiver);
                if (found && !found->concatenation) {
                    found->calledOn = true;
                    return found;
                }
            }
            return std::nullopt;
        }
        if (type == "binary_expression" || type == "additive_expression") {
            TSNode op = ts_node_child_by_field_name(expression, "operator", 8);
            if (ts_node_is_null(op) || Text(op) != "+") {
                return std::nullopt;
            }
            for (const char* side : {"left", "right"}) {
                TSNode operand = ts_node_child_by_field_name(
                    expression, side, static_cast<uint32_t>(std::string_view(side).size()));
                if (ts_node_is_null(operand)) {
                    continue;
                }
                if (auto found = FindLiteral(operand)) {
                    found->concatenation = true;
                    return found;
                }
            }
        }
        return std::nullopt;
    }

    static bool IsStringLiteral(std::string_view type) {
        return type == "string_literal" || type == "multiline_string_literal";
    }

    void AddCompose(TSNode expression, CodeTextKind kind, const Context& context) {
        const auto found = FindLiteral(expression);
        if (!found || context.suppressed) {
            return;
        }
        CodeText text = MakeText(found->literal, kind, context);
        if (text.text.empty()) {
            return;
        }
        text.blocker = found->concatenation ? Blocker::Concatenation
                       : !context.composable ? Blocker::OutsideComposableScope
                                             : Blocker::None;
        m_scan->texts.push_back(std::move(text));
    }

    // replaceBegin: where a property assignment's replaced part starts (its property name).
    void AddViews(TSNode expression, CodeTextKind kind, const Context& context,
                  std::optional<uint32_t> replaceBegin = std::nullopt) {
        const auto found = FindLiteral(expression);
        if (!found || context.suppressed) {
            return;
        }
        CodeText text = MakeText(found->literal, kind, context);
        if (text.text.empty()) {
            return;
        }
        if (replaceBegin) {
            text.replaceBegin = *replaceBegin;
        }
        const bool needsContext = kind == CodeTextKind::SetContentDescription ||
                                  kind == CodeTextKind::ContentDescriptionProperty;
        text.blocker = found->concatenation    ? Blocker::Concatenation
                       : !text.arguments.empty() ? Blocker::Template
                       : found->calledOn         ? Blocker::CallOnText
                       : needsContext            ? Blocker::NeedsContext
                                                 : Blocker::None;
        m_scan->texts.push_back(std::move(text));
    }

    CodeText MakeText(TSNode literal, CodeTextKind kind, const Context& context) const {
        CodeText text;
        text.begin = ts_node_start_byte(literal);
        text.end = ts_node_end_byte(literal);
        text.replaceBegin = text.begin;
        text.replaceEnd = text.end;
        ReadLiteral read = m_language == SourceLanguage::Kotlin ? ReadKotlinLiteral(literal)
                                                                : ReadJavaLiteral(literal);
        text.text = std::move(read.text);
        text.formatText = std::move(read.formatText);
        text.arguments = std::move(read.arguments);
        text.kind = kind;
        text.function = context.function;
        const std::size_t quotes = Text(literal).starts_with("\"\"\"") ? 3 : 1;
        const Position position = m_lines.PositionOf(text.begin + quotes);
        text.line = position.line;
        text.column = position.column;
        return text;
    }

    // A Kotlin string: the tree gives its ${…} templates (whose expressions may hold strings of
    // their own); the text between them is decoded here, escapes and $name templates included,
    // since the grammar reads "$name" in a one-line string as text.
    ReadLiteral ReadKotlinLiteral(TSNode literal) const {
        const bool raw = std::string_view(ts_node_type(literal)) == "multiline_string_literal";
        const std::size_t quotes = raw ? 3 : 1;
        ReadLiteral read;
        KotlinTemplate decoded;
        std::size_t at = ts_node_start_byte(literal) + quotes;
        for (TSNode part : NamedChildren(literal)) {
            if (std::string_view(ts_node_type(part)) != "interpolation") {
                continue;
            }
            const std::size_t begin = ts_node_start_byte(part);
            DecodeKotlinText(m_source.substr(at, begin - at), raw, decoded);
            std::string_view written = Text(part);
            std::string_view expression = written.substr(1);
            if (expression.starts_with("{") && expression.ends_with("}")) {
                expression = expression.substr(1, expression.size() - 2);
            }
            decoded.AddArgument(written, Trim(expression));
            at = ts_node_end_byte(part);
        }
        const std::size_t end = ts_node_end_byte(literal);
        if (end >= at + quotes) {
            // A raw string may end in more quotes than three: the last three close it.
            DecodeKotlinText(m_source.substr(at, end - quotes - at), raw, decoded);
        }
        read.text = std::move(decoded.text);
        if (!decoded.arguments.empty()) {
            read.formatText = std::move(decoded.formatText);
            read.arguments = std::move(decoded.arguments);
        }
        return read;
    }

    ReadLiteral ReadJavaLiteral(TSNode literal) const {
        std::string_view written = Text(literal);
        ReadLiteral read;
        if (written.starts_with("\"\"\"") && written.size() >= 6) {
            read.text = DecodeJavaTextBlock(written.substr(3, written.size() - 6));
        } else if (written.size() >= 2) {
            read.text = DecodeJavaText(written.substr(1, written.size() - 2));
        }
        return read;
    }

    std::string_view m_source;
    Lines m_lines;
    SourceLanguage m_language;
    CodeScan* m_scan = nullptr;
    bool m_compose = false;
    std::set<std::string, std::less<>> m_composableNames;
};

// The first ERROR or MISSING node in the order of the source.
TSNode FirstError(TSNode node) {
    if (ts_node_is_missing(node) || std::string_view(ts_node_type(node)) == "ERROR") {
        return node;
    }
    for (uint32_t i = 0; i < ts_node_child_count(node); ++i) {
        TSNode child = ts_node_child(node, i);
        if (ts_node_has_error(child)) {
            return FirstError(child);
        }
    }
    return node;
}

}  // namespace

CodeScan ScanCode(std::string_view source, SourceLanguage language) {
    CodeScan scan;
    const Tree tree = ParseSource(source, language);
    if (!tree) {
        scan.hasError = true;
        scan.parserGaveUp = true;
        scan.errorLine = 1;
        scan.errorColumn = 1;
        return scan;
    }
    const TSNode root = ts_tree_root_node(tree.get());
    if (ts_node_has_error(root)) {
        scan.hasError = true;
        const Position position = Lines(source).PositionOf(ts_node_start_byte(FirstError(root)));
        scan.errorLine = position.line;
        scan.errorColumn = position.column;
        return scan;
    }
    Scanner(source, language).Run(root, scan);
    return scan;
}

}  // namespace tessaly::code
