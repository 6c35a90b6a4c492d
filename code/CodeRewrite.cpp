// RewriteCode: each converted literal (or property assignment) replaced by its resource
// reference, and the imports that reference needs, with every other byte kept.
#include <tree_sitter/api.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "code/CodeScan.h"
#include "code/CodeSyntax.h"

namespace tessaly::code {
namespace {

constexpr std::string_view kStringResource = "androidx.compose.ui.res.stringResource";

// One import line: the imported path (a.b.R, a.b.*), the name it is used by (R, or AppR for
// "import a.b.R as AppR"), and where the line ends.
struct Import {
    std::string path;
    std::string name;
    std::size_t end = 0;
};

struct FileHeader {
    std::vector<Import> imports;
    // Where the package line ends (0 when there is none) and where file annotations end.
    std::size_t packageEnd = 0;
    std::size_t annotationsEnd = 0;
};

FileHeader ReadHeader(std::string_view source, TSNode root) {
    FileHeader header;
    for (TSNode child : NamedChildren(root)) {
        const std::string_view type = ts_node_type(child);
        const std::size_t end = ts_node_end_byte(child);
        if (type == "package_header" || type == "package_declaration") {
            header.packageEnd = end;
        } else if (type == "file_annotation") {
            header.annotationsEnd = end;
        } else if (type == "import" || type == "import_declaration") {
            std::string text = WithoutSpaces(NodeText(source, child));  // importa.b.RasAppR;
            if (text.starts_with("importstatic")) {
                continue;
            }
            text = text.substr(std::string_view("import").size());
            if (text.ends_with(";")) {
                text.pop_back();
            }
            Import import;
            // "as" joins path and alias once the spaces are gone: find it from the tree.
            const std::vector<TSNode> parts = NamedChildren(child);
            if (type == "import" && parts.size() == 2) {
                import.path = WithoutSpaces(NodeText(source, parts[0]));
                import.name = std::string(NodeText(source, parts[1]));
            } else {
                import.path = text;
                const std::size_t dot = text.rfind('.');
                import.name = dot == text.npos ? text : text.substr(dot + 1);
            }
            import.end = end;
            header.imports.push_back(std::move(import));
        }
    }
    return header;
}

// The name code uses for the class at path: an import's name for it, or the plain name when a
// wildcard import or the same package brings it; nothing when it must be imported.
std::optional<std::string> VisibleName(const FileHeader& header, std::string_view path,
                                       std::string_view filePackage) {
    const std::size_t dot = path.rfind('.');
    const std::string_view package = path.substr(0, dot);
    const std::string_view simple = path.substr(dot + 1);
    for (const Import& import : header.imports) {
        if (import.path == path) {
            return import.name;
        }
    }
    for (const Import& import : header.imports) {
        if (import.path == std::string(package) + ".*") {
            return std::string(simple);
        }
    }
    if (package == filePackage) {
        return std::string(simple);
    }
    return std::nullopt;
}

bool SimpleNameTaken(const FileHeader& header, std::string_view simple) {
    return std::any_of(header.imports.begin(), header.imports.end(),
                       [&](const Import& import) { return import.name == simple; });
}

bool IsCompose(CodeTextKind kind) {
    return kind == CodeTextKind::ComposeText || kind == CodeTextKind::ComposeContentDescription;
}

std::string_view SetterOf(CodeTextKind kind) {
    switch (kind) {
        case CodeTextKind::TextProperty: return "setText";
        case CodeTextKind::HintProperty: return "setHint";
        case CodeTextKind::TitleProperty: return "setTitle";
        default: return {};
    }
}

// New import lines go after the line of the last import, else after the package line (with an
// empty line between), else after the file's annotations, else at the top; where code follows
// on that line, right after the import (or package) and its semicolon.
std::string InsertImports(std::string_view source, const FileHeader& header,
                          const std::vector<std::string>& lines, std::string_view eol) {
    if (lines.empty()) {
        return std::string(source);
    }
    std::string block;
    for (const std::string& line : lines) {
        block += line;
        block += eol;
    }
    std::size_t after = 0;
    bool emptyLineBefore = true;
    if (!header.imports.empty()) {
        after = header.imports.back().end;
        emptyLineBefore = false;
    } else if (header.packageEnd > 0) {
        after = header.packageEnd;
    } else if (header.annotationsEnd > 0) {
        after = header.annotationsEnd;
    } else {
        const std::size_t at = source.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        return std::string(source.substr(0, at)) + block + std::string(eol) +
               std::string(source.substr(at));
    }
    // A semicolon that ends the line counts with it.
    std::size_t next = after;
    while (next < source.size() && (source[next] == ' ' || source[next] == '\t')) {
        ++next;
    }
    if (next < source.size() && source[next] == ';') {
        after = next + 1;
    }
    const std::size_t lineEnd = source.find('\n', after);
    const std::string_view rest = Trim(
        source.substr(after, lineEnd == source.npos ? source.npos : lineEnd - after));
    const std::string before = emptyLineBefore ? std::string(eol) : std::string();
    std::size_t at = 0;
    if (!rest.empty() && !rest.starts_with("//")) {
        // Code goes on after the line's last import: the new lines come between.
        at = after;
        block = std::string(eol) + before + block;
    } else if (lineEnd == source.npos) {
        // The line is the last and has no line break: the new lines come after one, and the
        // file still ends without.
        block.erase(block.size() - eol.size());
        return std::string(source) + std::string(eol) + before + block;
    } else {
        at = lineEnd + 1;
        block = before + block;
    }
    return std::string(source.substr(0, at)) + block + std::string(source.substr(at));
}

}  // namespace

std::string RewriteCode(std::string_view source, SourceLanguage language, const CodeScan& scan,
                        const std::vector<std::string>& names, std::string_view filePackage,
                        std::string_view resourceNamespace) {
    std::vector<std::size_t> converted;
    for (std::size_t i = 0; i < scan.texts.size() && i < names.size(); ++i) {
        if (!names[i].empty() && scan.texts[i].blocker == Blocker::None &&
            scan.texts[i].replaceEnd <= source.size()) {
            converted.push_back(i);
        }
    }
    if (scan.hasError || converted.empty() || resourceNamespace.empty()) {
        return std::string(source);
    }
    const Tree tree = ParseSource(source, language);
    if (!tree) {
        return std::string(source);
    }
    const FileHeader header = ReadHeader(source, ts_tree_root_node(tree.get()));
    const bool java = language == SourceLanguage::Java;
    const std::string semicolon = java ? ";" : "";

    // R: as the file already names it; else imported, unless another R is imported, when the
    // qualified name avoids the clash.
    std::vector<std::string> newImports;
    const std::string rPath = std::string(resourceNamespace) + ".R";
    std::string r;
    if (const auto visible = VisibleName(header, rPath, filePackage)) {
        r = *visible;
        if (r == "R" && SimpleNameTaken(header, "R") &&
            std::none_of(header.imports.begin(), header.imports.end(),
                         [&](const Import& i) { return i.path == rPath; })) {
            r = rPath;  // the same package's R, shadowed by an imported one
        }
    } else if (SimpleNameTaken(header, "R")) {
        r = rPath;
    } else {
        r = "R";
        newImports.push_back("import " + rPath + semicolon);
    }
    std::string stringResource = "stringResource";
    const bool anyCompose = std::any_of(converted.begin(), converted.end(), [&](std::size_t i) {
        return IsCompose(scan.texts[i].kind);
    });
    if (anyCompose) {
        if (const auto visible = VisibleName(header, kStringResource, filePackage)) {
            stringResource = *visible;
        } else {
            newImports.push_back("import " + std::string(kStringResource) + semicolon);
        }
    }
    std::sort(newImports.begin(), newImports.end());

    std::string out;
    std::size_t at = 0;
    std::sort(converted.begin(), converted.end(), [&](std::size_t a, std::size_t b) {
        return scan.texts[a].replaceBegin < scan.texts[b].replaceBegin;
    });
    for (const std::size_t i : converted) {
        const CodeText& text = scan.texts[i];
        if (text.replaceBegin < at) {
            continue;  // overlapping records cannot come from one scan; keep the first
        }
        const std::string reference = r + ".string." + names[i];
        std::string replacement;
        if (IsCompose(text.kind)) {
            replacement = stringResource + "(" + reference;
            for (const std::string& argument : text.arguments) {
                replacement += ", " + argument;
            }
            replacement += ")";
        } else if (!SetterOf(text.kind).empty() && text.replaceBegin != text.begin) {
            replacement = std::string(SetterOf(text.kind)) + "(" + reference + ")";
        } else {
            replacement = reference;
        }
        out += source.substr(at, text.replaceBegin - at);
        out += replacement;
        at = text.replaceEnd;
    }
    out += source.substr(at);

    // New import lines take the file's own line ending. They go in the header, before any
    // replaced text, so the header read from the source still stands in the output.
    const std::size_t firstBreak = source.find('\n');
    const std::string_view eol =
        firstBreak != source.npos && firstBreak > 0 && source[firstBreak - 1] == '\r' ? "\r\n"
                                                                                       : "\n";
    return InsertImports(out, header, newImports, eol);
}

std::u16string AttributeFormOf(const CodeText& text) {
    const std::u16string& shown = text.arguments.empty() ? text.text : text.formatText;
    std::u16string out;
    for (const char16_t c : shown) {
        switch (c) {
            case u'\\': out += u"\\\\"; break;
            case u'\n': out += u"\\n"; break;
            case u'\t': out += u"\\t"; break;
            case u'\r': out += u"&#13;"; break;
            case u'&': out += u"&amp;"; break;
            case u'<': out += u"&lt;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace tessaly::code
