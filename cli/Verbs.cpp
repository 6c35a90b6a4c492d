#include "cli/Verbs.h"

#include <QCoreApplication>

#include "cli/CommandSupport.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>
#include <vector>

namespace tessaly::cli {
namespace {

const Verb kVerbs[] = {
    {u"convert",
     QT_TRANSLATE_NOOP("CommandLine",
                       "res フォルダーごとに、すべてのレイアウト XML のリテラル文字列を "
                       "values/strings.xml の String リソースに移します。"),
     RunConvertCommand},
    {u"check",
     QT_TRANSLATE_NOOP(
         "CommandLine",
         "String リソースになっていないリテラル文字列を 1 行ずつ表示します。見つかった"
         "ときの終了コードは 1、なければ 0、読めないファイルがあれば 2 です。"),
     RunCheckCommand},
};

// How many characters must be inserted, removed or replaced to make one word the other
// (Levenshtein's distance), by rows of the usual table.
qsizetype EditDistance(QStringView a, QStringView b) {
    std::vector<qsizetype> row(static_cast<std::size_t>(b.size()) + 1);
    std::iota(row.begin(), row.end(), 0);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        qsizetype diagonal = row[0];
        row[0] = i;
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const qsizetype above = row[static_cast<std::size_t>(j)];
            row[static_cast<std::size_t>(j)] =
                std::min({above + 1, row[static_cast<std::size_t>(j - 1)] + 1,
                          diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row.back();
}

}  // namespace

std::span<const Verb> Verbs() {
    return kVerbs;
}

const Verb* VerbOf(const QStringList& arguments) {
    for (const Verb& verb : kVerbs) {
        if (arguments.size() > 1 && arguments.at(1) == verb.name) {
            return &verb;
        }
    }
    return nullptr;
}

QString UnknownVerbOf(const QStringList& arguments) {
    if (arguments.size() < 2 || VerbOf(arguments) || arguments.at(1).startsWith(u'-') ||
        QFileInfo::exists(arguments.at(1))) {
        return {};
    }
    // A word with a dot or a folder separator is a path the window was meant to open.
    const QString& word = arguments.at(1);
    return word.contains(u'.') || word.contains(u'/') || word.contains(u'\\') ? QString() : word;
}

int AnswerUnknownVerb(const QString& word, QTextStream& err) {
    err << "tessaly: unknown command \"" << word << "\"\n";
    const Verb* nearest = &kVerbs[0];
    for (const Verb& verb : kVerbs) {
        if (EditDistance(word, verb.name) < EditDistance(word, nearest->name)) {
            nearest = &verb;
        }
    }
    // A word nearer to no verb than half its letters is no typing mistake of one.
    if (2 * EditDistance(word, nearest->name) <= nearest->name.size()) {
        err << "did you mean \"" << nearest->name.toString() << "\"?\n";
    } else {
        err << QCoreApplication::translate(
                   "CommandLine",
                   "tessaly: 使い方: "
                   "%1、またはファイルかフォルダーを指定してウィンドウを開きます。\n")
                   .arg(VerbUsages());
    }
    return kExitFailure;
}

QString Description(const Verb& verb) {
    return QCoreApplication::translate("CommandLine", verb.description);
}

QString VerbUsages() {
    QStringList usages;
    for (const Verb& verb : kVerbs) {
        usages.append(QStringLiteral("tessaly %1 PATH...").arg(verb.name));
    }
    //: Separates the verbs' usages in the program's help.
    return usages.join(QCoreApplication::translate("CommandLine", "、"));
}

}  // namespace tessaly::cli
