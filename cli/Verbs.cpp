#include "cli/Verbs.h"

#include "cli/CommandSupport.h"

namespace tessaly::cli {
namespace {

const Verb kVerbs[] = {
    {u"convert",
     u"res フォルダーごとに、すべてのレイアウト XML のリテラル文字列を values/strings.xml の "
     u"String リソースに移します。",
     RunConvertCommand},
    {u"check",
     u"String リソースになっていないリテラル文字列を 1 行ずつ表示します。見つかったときの終了"
     u"コードは 1、なければ 0、読めないファイルがあれば 2 です。",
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

QString VerbUsages() {
    QStringList usages;
    for (const Verb& verb : kVerbs) {
        usages.append(QStringLiteral("tessaly %1 PATH...").arg(verb.name));
    }
    return usages.join(u'、');
}

}  // namespace tessaly::cli
