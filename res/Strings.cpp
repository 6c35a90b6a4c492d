// The string table.
#include <QHash>

#include "res/Resources.h"

namespace tessaly::res {
namespace {

QHash<int, QString>& Table() {
    static QHash<int, QString> table = {
        {IDS_ABOUTBOX, QStringLiteral("バージョン情報 Tessaly(&A)...")},
    };
    return table;
}

}  // namespace

QString ApplicationVersion() {
    return QStringLiteral(TESSALY_VERSION);
}

QString LoadString(int id) {
    return Table().value(id);
}

QString& StringSlot(int id) {
    return Table()[id];
}

}  // namespace tessaly::res
