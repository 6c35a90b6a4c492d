// What the code scan and the rewrite share: reading tree-sitter's nodes, places in the source,
// and the decoding of Kotlin and Java string literals as their compilers decode them.
#pragma once

#include <tree_sitter/api.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::code {

enum class SourceLanguage;

struct TreeDeleter {
    void operator()(TSTree* tree) const { ts_tree_delete(tree); }
};
using Tree = std::unique_ptr<TSTree, TreeDeleter>;

// The source's tree, or none when the parser gives up: tree-sitter's error recovery can take
// minutes on a short text that is far from the language (found by fuzzing), so a parse may take
// at most 5 seconds and 1 more for every 10 KB.
Tree ParseSource(std::string_view source, SourceLanguage language);

std::string_view NodeText(std::string_view source, TSNode node);

// The named children of a node, comments left out (the grammars give them as nodes anywhere).
std::vector<TSNode> NamedChildren(TSNode node);
uint32_t NamedChildCount(TSNode node);
// The index-th of NamedChildren, or a null node.
TSNode NamedChild(TSNode node, uint32_t index);

std::string WithoutSpaces(std::string_view text);
std::string_view Trim(std::string_view text);

// 1-based line and column of a byte offset: lines end at LF, columns count characters (a UTF-8
// sequence counts one, as a character outside the BMP does); a leading byte-order mark is no
// character.
struct Position {
    int line = 1;
    int column = 1;
};
// The places of one source, found by a binary search over its line starts, so that a file with
// many texts is read once for them.
class Lines {
public:
    explicit Lines(std::string_view source);
    Position PositionOf(std::size_t offset) const;

private:
    std::string_view m_source;
    std::vector<std::size_t> m_starts;
};

// Appends the UTF-16 of UTF-8 bytes (an invalid byte becomes U+FFFD).
void AppendUtf8(std::string_view bytes, std::u16string& out);

// A Kotlin string being read: the shown text (each argument as written), the format text
// (% doubled, each argument %N$s) and the arguments' expressions.
struct KotlinTemplate {
    std::u16string text;
    std::u16string formatText;
    std::vector<std::string> arguments;

    void AddText(std::u16string_view shown);
    void AddArgument(std::string_view written, std::string_view expression);
};

// The text of a Kotlin string between templates given by the tree: escapes decoded (none in a raw
// string, whose line breaks become LF), and each $name a template of its own.
void DecodeKotlinText(std::string_view written, bool raw, KotlinTemplate& out);

// A Java string literal's content between its quotes, escapes decoded.
std::u16string DecodeJavaText(std::string_view written);
// A Java text block's content between its """ delimiters: the incidental indentation and each
// line's trailing spaces removed, line breaks as LF, then escapes decoded.
std::u16string DecodeJavaTextBlock(std::string_view written);

}  // namespace tessaly::code
