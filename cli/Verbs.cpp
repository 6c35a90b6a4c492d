#include "cli/Verbs.h"

#include <QCoreApplication>

#include "cli/CommandSupport.h"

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
