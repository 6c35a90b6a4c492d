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

ScopedStringOverride::ScopedStringOverride(int id, const QString& text)
    : m_id(id), m_hadPrevious(Table().contains(id)), m_previous(Table().value(id)) {
    Table().insert(id, text);
}

ScopedStringOverride::~ScopedStringOverride() {
    if (m_hadPrevious) {
        Table().insert(m_id, m_previous);
    } else {
        Table().remove(m_id);
    }
}

}  // namespace tessaly::res
