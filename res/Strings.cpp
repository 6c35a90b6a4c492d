// The string table. Its texts are the program's Japanese source texts, marked for Qt's
// translation tools; LoadString gives each in the program's language.
#include <QCoreApplication>
#include <QHash>

#include "res/Resources.h"

namespace tessaly::res {
namespace {

QHash<int, QString>& Table() {
    static QHash<int, QString> table = {
        {IDS_ABOUTBOX,
         QString::fromUtf8(QT_TRANSLATE_NOOP("StringTable", "バージョン情報 Tessaly(&A)..."))},
    };
    return table;
}

}  // namespace

QString ApplicationVersion() {
    return QStringLiteral(TESSALY_VERSION);
}

QString LoadString(int id) {
    const QString text = Table().value(id);
    return text.isEmpty() ? text : QCoreApplication::translate("StringTable", text.toUtf8());
}

QString& StringSlot(int id) {
    return Table()[id];
}

}  // namespace tessaly::res
