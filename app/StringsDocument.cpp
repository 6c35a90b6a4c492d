/*
 * Uses the XML reader only to find a self-closed root tag, then edits the text itself.
 */
#include "app/StringsDocument.h"

#include <QXmlStreamReader>

bool OpenEmptyResourcesElement(QString& strings) {
    if (strings.contains(u"</resources>")) {
        return false;
    }
    QXmlStreamReader reader(strings);
    while (!reader.atEnd() && reader.readNext() != QXmlStreamReader::StartElement) {
    }
    if (!reader.isStartElement() || reader.name() != u"resources") {
        return false;
    }
    // Read as a start tag, an empty element ends right where its start tag does: after "/>".
    const qint64 tagEnd = reader.characterOffset();
    if (reader.readNext() != QXmlStreamReader::EndElement || reader.characterOffset() != tagEnd ||
        !QStringView(strings).first(tagEnd).endsWith(u"/>")) {
        return false;
    }
    // With one space before the slash, no attributes and nothing ahead of the tag, tagEnd is 13,
    // cut goes from 11 to 10, and three characters are replaced.
    qsizetype cut = tagEnd - 2;
    while (cut > 0 && strings[cut - 1].isSpace()) {
        --cut;
    }
    strings.replace(cut, tagEnd - cut, QStringLiteral(">\r\n</resources>"));
    return true;
}
