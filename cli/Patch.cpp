// The patch of --dry-run. The line diff itself is the dtl library's (Debian's libdtl-dev); the
// hunks are grouped and printed here, as git diff groups and prints them, because dtl's own
// unified format knows no file without a final line break (the "\ No newline at end of file"
// line that patch and git apply need) and starts a new file at line 1 instead of 0.
#include "cli/Patch.h"

#include <QDir>
#include <QFileInfo>

#include <dtl/dtl.hpp>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tessaly::cli {
namespace {

// Lines of context around a change, and the most unchanged lines that still join two changes
// into one hunk: git diff's numbers.
constexpr std::size_t kContext = 3;
constexpr std::size_t kJoin = 2 * kContext;

// The lines of a file, each with its own line break (LF, or CR LF as two bytes of it), so that
// a changed line break or a missing final one is a changed line. A lone CR ends no line, as for
// git and patch.
std::vector<std::string_view> Lines(const QByteArray& bytes) {
    std::vector<std::string_view> lines;
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size() - 1) + 1;
        lines.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return lines;
}

// One line of the edit script: ' ' kept, '-' removed, '+' added.
struct Edit {
    char kind;
    std::string_view line;
};

// The edit script, with the removed lines of each change before its added ones, as git shows
// them.
std::vector<Edit> Edits(const std::vector<std::string_view>& before,
                        const std::vector<std::string_view>& after) {
    dtl::Diff<std::string_view, std::vector<std::string_view>> diff(before, after);
    diff.onHuge();
    diff.compose();
    std::vector<Edit> edits;
    std::vector<Edit> added;
    for (const auto& [line, info] : diff.getSes().getSequence()) {
        if (info.type == dtl::SES_ADD) {
            added.push_back({'+', line});
            continue;
        }
        if (info.type == dtl::SES_COMMON) {
            edits.insert(edits.end(), added.begin(), added.end());
            added.clear();
        }
        edits.push_back({info.type == dtl::SES_DELETE ? '-' : ' ', line});
    }
    edits.insert(edits.end(), added.begin(), added.end());
    return edits;
}

// "-3,4": where a side's range begins and how many lines it has; an empty range names the line
// before it, and a single line goes without its count.
std::string Range(char side, std::size_t first, std::size_t count) {
    std::string range(1, side);
    range += std::to_string(count == 0 ? first - 1 : first);
    if (count != 1) {
        range += ',' + std::to_string(count);
    }
    return range;
}

// Appends the hunk of edits [begin, end); `oldLine` and `newLine` are the 1-based lines of each
// side where it begins.
void AppendHunk(std::string& patch, const std::vector<Edit>& edits, std::size_t begin,
                std::size_t end, std::size_t oldLine, std::size_t newLine) {
    std::size_t oldCount = 0;
    std::size_t newCount = 0;
    for (std::size_t i = begin; i < end; ++i) {
        oldCount += edits[i].kind != '+' ? 1 : 0;
        newCount += edits[i].kind != '-' ? 1 : 0;
    }
    patch += "@@ " + Range('-', oldLine, oldCount) + ' ' + Range('+', newLine, newCount) + " @@\n";
    for (std::size_t i = begin; i < end; ++i) {
        patch += edits[i].kind;
        patch += edits[i].line;
        if (!edits[i].line.ends_with('\n')) {
            patch += "\n\\ No newline at end of file\n";
        }
    }
}

// Where the hunk that holds the change at `at` ends: past its last change, which is followed by
// more than kJoin kept lines or by the end.
std::size_t ChangesEnd(const std::vector<Edit>& edits, std::size_t at) {
    std::size_t end = at;
    for (;;) {
        while (end < edits.size() && edits[end].kind != ' ') {
            ++end;
        }
        std::size_t next = end;
        while (next < edits.size() && edits[next].kind == ' ') {
            ++next;
        }
        if (next == edits.size() || next - end > kJoin) {
            return end;
        }
        end = next;
    }
}

// A header's name, as git diff writes it: in C quotes when it holds a quote, a backslash, a tab
// or a line break; with a tab after it when it holds a space, where patch would end it.
std::string HeaderName(const std::string& name) {
    if (name.find_first_of("\"\\\t\n") != std::string::npos) {
        std::string quoted = "\"";
        for (const char c : name) {
            if (c == '\t' || c == '\n') {
                quoted += c == '\t' ? "\\t" : "\\n";
                continue;
            }
            if (c == '"' || c == '\\') {
                quoted += '\\';
            }
            quoted += c;
        }
        return quoted + '"';
    }
    return name.find(' ') != std::string::npos ? name + '\t' : name;
}

}  // namespace

QByteArray FilePatch(const QString& path, const QByteArray& oldBytes, const QByteArray& newBytes,
                     bool isNew) {
    if (!isNew && oldBytes == newBytes) {
        return {};
    }
    const std::vector<Edit> edits = Edits(Lines(oldBytes), Lines(newBytes));
    const std::string name = path.toStdString();
    std::string patch = (isNew ? "--- /dev/null" : "--- " + HeaderName("a/" + name)) + "\n+++ " +
                        HeaderName("b/" + name) + '\n';
    std::size_t oldLine = 1;  // the lines of each side before edits[at]
    std::size_t newLine = 1;
    std::size_t at = 0;
    while (at < edits.size()) {
        if (edits[at].kind == ' ') {
            ++oldLine;
            ++newLine;
            ++at;
            continue;
        }
        const std::size_t lead = std::min(at, kContext);
        const std::size_t end = ChangesEnd(edits, at);
        AppendHunk(patch, edits, at - lead, std::min(edits.size(), end + kContext), oldLine - lead,
                   newLine - lead);
        for (; at < end; ++at) {
            oldLine += edits[at].kind != '+' ? 1 : 0;
            newLine += edits[at].kind != '-' ? 1 : 0;
        }
    }
    return QByteArray::fromStdString(patch);
}

QString PatchPath(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString relative = QDir::current().relativeFilePath(absolute);
    if (!relative.startsWith(QLatin1String("../")) && relative != QLatin1String("..") &&
        !QDir::isAbsolutePath(relative)) {
        return relative;
    }
    // "/home/x/res/values/strings.xml" as "home/x/res/…", so that "a/" and "b/" stand before it
    // with one slash; a Windows drive's colon stays ("a/C:/…"), as git writes it.
    QString written = absolute;
    while (written.startsWith(u'/')) {
        written.remove(0, 1);
    }
    return written;
}

}  // namespace tessaly::cli
