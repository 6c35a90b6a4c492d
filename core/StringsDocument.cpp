#include "core/StringsDocument.h"

#include <QXmlStreamReader>

#include "engine/Engine.h"

namespace tessaly::core {

bool HasResourcesEndTag(const QString& strings) {
    return FindResourcesEndTag(std::u16string_view(
               reinterpret_cast<const char16_t*>(strings.utf16()),
               static_cast<std::size_t>(strings.size()))) != std::u16string_view::npos;
}

bool OpenEmptyResourcesElement(QString& strings) {
    if (HasResourcesEndTag(strings)) {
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
    qsizetype cut = tagEnd - 2;
    while (cut > 0 && strings[cut - 1].isSpace()) {
        --cut;
    }
    strings.replace(cut, tagEnd - cut, QStringLiteral(">\r\n</resources>"));
    return true;
}

tessaly::ExistingStrings ReadExistingStrings(const QString& strings) {
    tessaly::ExistingStrings existing;
    QXmlStreamReader reader(strings);
    if (!reader.readNextStartElement() || reader.name() != u"resources") {
        return existing;
    }
    while (reader.readNextStartElement()) {
        // <item type="string"> is a string resource as much as <string> is.
        if (reader.name() != u"string" &&
            (reader.name() != u"item" ||
             reader.attributes().value(QStringLiteral("type")) != u"string")) {
            reader.skipCurrentElement();
            continue;
        }
        const QString name = reader.attributes().value(QStringLiteral("name")).toString();
        const qint64 contentStart = reader.characterOffset();
        reader.skipCurrentElement();
        if (reader.hasError()) {
            break;
        }
        // The end tag "</string>" (with any white space before its ">") ends at the offset.
        // An empty element <string …/> ends where it starts and holds nothing.
        const qint64 end = reader.characterOffset();
        const qsizetype endTag = end == contentStart ? end : strings.lastIndexOf(u'<', end - 1);
        if (!name.isEmpty() && endTag >= contentStart) {
            existing.emplace(name.toStdU16String(),
                             strings.mid(contentStart, endTag - contentStart).toStdU16String());
        }
    }
    return existing;
}

}  // namespace tessaly::core
