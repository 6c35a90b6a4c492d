// tessaly check: every literal that convert would move, one line each in the format compilers
// and CI annotators read.
#include <QCoreApplication>

#include "cli/CommandSupport.h"
#include "core/UnitReading.h"
#include "engine/Engine.h"

namespace tessaly::cli {
namespace {

// Writes the lines of one layout; returns how many.
int ReportLayout(const core::LayoutInput& layout, QTextStream& out) {
    // The engine reads the layout's own characters; QChar and char16_t are the same UTF-16 unit.
    const std::u16string_view text(reinterpret_cast<const char16_t*>(layout.text.utf16()),
                                   static_cast<std::size_t>(layout.text.size()));
    const QString path = DisplayPath(layout.path);
    // In English, the words of Android lint's own report.
    const QString warning =
        QCoreApplication::translate("CommandLine", "文字列リソースになっていない文字列 \"%1\"");
    int count = 0;
    for (const LiteralRecord& literal : ExtractStringResources(text, LiteralSet::Lint)) {
        if (literal.ignored) {
            continue;
        }
        // One line per literal: a line break in the value shows as the space the app shows.
        const QString value =
            layout.text
                .mid(static_cast<qsizetype>(literal.span.begin),
                     static_cast<qsizetype>(literal.span.end - literal.span.begin))
                .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                .replace(u'\n', u' ');
        out << path << ':' << literal.line << ':' << literal.column
            << ": warning: " << warning.arg(value) << " [HardcodedText]\n";
        ++count;
    }
    return count;
}

}  // namespace

int RunCheckCommand(const QStringList& arguments, QTextStream& out, QTextStream& err) {
    QCommandLineParser parser;
    AddHelpOption(parser);
    const int parsed = ParseVerbLine(parser, arguments, out, err);
    if (parsed >= 0) {
        return parsed;
    }
    bool failed = false;
    int found = 0;
    for (const UnitPath& path : UnitsOf(parser.positionalArguments().mid(1), err, failed)) {
        core::UnitInputs unit;
        // The layouts that could be read are listed all the same; each one that could not is
        // named, and the exit status says so.
        failed = !ReadUnit(path, QString(), false, unit, err) || failed;
        for (const core::LayoutInput& layout : unit.layouts) {
            found += ReportLayout(layout, out);
        }
    }
    return failed ? kExitFailure : found > 0 ? 1 : 0;
}

}  // namespace tessaly::cli
