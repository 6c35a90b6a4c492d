#include "core/UnitReading.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include "core/Messages.h"
#include "core/ResFolders.h"
#include "core/StringsDocument.h"

namespace tessaly::core {
namespace {

// Empty when the text is well-formed XML, else why not.
QString WellFormedProblem(const QString& text) {
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        reader.readNext();
    }
    return reader.hasError() ? NotWellFormedReason(reader.lineNumber(), reader.columnNumber())
                             : QString();
}

void SetReadFailure(const QString& path, const FileResult& result, UnitFailure& failure) {
    failure = {path, ReadErrorReason(result) + (result.detail.isEmpty()
                                                    ? QString()
                                                    : QStringLiteral("（%1）").arg(result.detail))};
}

// A layout only listed, never written: read and decoded as strictly as for a conversion, but
// kept as it is (its lines not joined, no identity or form), which is all a listing needs.
bool ReadForListing(const QString& path, QString& text, UnitFailure& failure) {
    QByteArray bytes;
    FileResult result = ReadFileBytes(path, bytes);
    if (result.ok()) {
        result = DecodeFileBytes(bytes, text);
    }
    if (!result.ok()) {
        SetReadFailure(path, result, failure);
        return false;
    }
    return true;
}

bool ReadChecked(const QString& path, bool wellFormed, QString& text, FileIdentity& identity,
                 FileForm& form, UnitFailure& failure) {
    if (!wellFormed) {
        return ReadForListing(path, text, failure);
    }
    const FileResult result = ReadTextFile(path, text, &identity);
    if (!result.ok()) {
        SetReadFailure(path, result, failure);
        return false;
    }
    form = FindFileForm(identity.bytes);
    const QString problem = wellFormed ? WellFormedProblem(text) : QString();
    if (!problem.isEmpty()) {
        failure = {path, problem};
        return false;
    }
    return true;
}

bool ReadLayout(const QString& path, const QString& resPath, bool wellFormed, UnitInputs& unit,
                UnitFailure& failure) {
    LayoutInput layout;
    layout.path = path;
    layout.resPath = resPath;
    if (!ReadChecked(path, wellFormed, layout.text, layout.identity, layout.form, failure)) {
        return false;
    }
    unit.layouts.push_back(std::move(layout));
    return true;
}

bool ReadStrings(const QString& path, UnitInputs& unit, UnitFailure& failure) {
    StringsInput& strings = unit.strings;
    strings.path = path;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        strings.exists = false;
        return true;
    }
    if (!ReadChecked(path, true, strings.text, strings.identity, strings.form, failure)) {
        return false;
    }
    QString opened = strings.text;
    OpenEmptyResourcesElement(opened);
    if (!opened.contains(u"</resources>")) {
        failure = {path, MissingResourcesEndReason()};
        return false;
    }
    return true;
}

}  // namespace

bool ReadResFolderUnit(const QString& resFolder, bool forConversion, UnitInputs& unit,
                       UnitFailure& failure, const QString& stringsPath) {
    unit = {};
    unit.resFolder = resFolder;
    const QDir res(resFolder);
    for (const QString& path : FindLayoutFiles(resFolder)) {
        if (!ReadLayout(path, res.relativeFilePath(path), forConversion, unit, failure)) {
            return false;
        }
    }
    const QString strings =
        stringsPath.isEmpty() ? resFolder + QStringLiteral("/values/strings.xml") : stringsPath;
    return !forConversion || ReadStrings(strings, unit, failure);
}

bool ReadLayoutFileUnit(const QString& layoutPath, const QString& stringsPath, bool forConversion,
                        UnitInputs& unit, UnitFailure& failure) {
    unit = {};
    const QFileInfo info(layoutPath);
    const QString folder = info.path();
    if (!ReadLayout(layoutPath, QFileInfo(folder).fileName() + u'/' + info.fileName(),
                    forConversion, unit, failure)) {
        return false;
    }
    const QString strings = stringsPath.isEmpty()
                                ? QDir::cleanPath(folder + QStringLiteral("/../values/strings.xml"))
                                : stringsPath;
    return !forConversion || ReadStrings(strings, unit, failure);
}

}  // namespace tessaly::core
