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

void AddReadFailure(const QString& path, const FileResult& result, UnitFailures& failures) {
    failures.push_back({path, ReadErrorReason(result) + (result.detail.isEmpty()
                                                    ? QString()
                                                    : QStringLiteral("（%1）").arg(result.detail))});
}

// A layout only listed, never written: read and decoded as strictly as for a conversion, but
// kept as it is (its lines not joined, no identity or form), which is all a listing needs.
bool ReadForListing(const QString& path, QString& text, UnitFailures& failures) {
    QByteArray bytes;
    FileResult result = ReadFileBytes(path, bytes);
    if (result.ok()) {
        result = DecodeFileBytes(bytes, text);
    }
    if (!result.ok()) {
        AddReadFailure(path, result, failures);
        return false;
    }
    return true;
}

bool ReadChecked(const QString& path, bool wellFormed, QString& text, FileIdentity& identity,
                 FileForm& form, UnitFailures& failures) {
    if (!wellFormed) {
        return ReadForListing(path, text, failures);
    }
    const FileResult result = ReadTextFile(path, text, &identity);
    if (!result.ok()) {
        AddReadFailure(path, result, failures);
        return false;
    }
    form = FindFileForm(identity.bytes);
    const QString problem = wellFormed ? WellFormedProblem(text) : QString();
    if (!problem.isEmpty()) {
        failures.push_back({path, problem});
        return false;
    }
    return true;
}

bool ReadLayout(const QString& path, const QString& resPath, bool wellFormed, UnitInputs& unit,
                UnitFailures& failures) {
    LayoutInput layout;
    layout.path = path;
    layout.resPath = resPath;
    if (!ReadChecked(path, wellFormed, layout.text, layout.identity, layout.form, failures)) {
        return false;
    }
    unit.layouts.push_back(std::move(layout));
    return true;
}

bool ReadStrings(const QString& path, UnitInputs& unit, UnitFailures& failures) {
    StringsInput& strings = unit.strings;
    strings.path = path;
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        strings.exists = false;
        return true;
    }
    if (!ReadChecked(path, true, strings.text, strings.identity, strings.form, failures)) {
        return false;
    }
    QString opened = strings.text;
    OpenEmptyResourcesElement(opened);
    if (!opened.contains(u"</resources>")) {
        failures.push_back({path, MissingResourcesEndReason()});
        return false;
    }
    return true;
}

}  // namespace

bool ReadResFolderUnit(const QString& resFolder, bool forConversion, UnitInputs& unit,
                       UnitFailures& failures, const QString& stringsPath) {
    unit = {};
    failures.clear();
    unit.resFolder = resFolder;
    const QDir res(resFolder);
    // Every file is read, also after a refusal, so that one run names every file to mend.
    for (const QString& path : FindLayoutFiles(resFolder)) {
        ReadLayout(path, res.relativeFilePath(path), forConversion, unit, failures);
    }
    const QString strings =
        stringsPath.isEmpty() ? resFolder + QStringLiteral("/values/strings.xml") : stringsPath;
    if (forConversion) {
        ReadStrings(strings, unit, failures);
    }
    return failures.empty();
}

bool ReadLayoutFileUnit(const QString& layoutPath, const QString& stringsPath, bool forConversion,
                        UnitInputs& unit, UnitFailures& failures) {
    unit = {};
    failures.clear();
    const QFileInfo info(layoutPath);
    const QString folder = info.path();
    ReadLayout(layoutPath, QFileInfo(folder).fileName() + u'/' + info.fileName(), forConversion,
               unit, failures);
    const QString strings = stringsPath.isEmpty()
                                ? QDir::cleanPath(folder + QStringLiteral("/../values/strings.xml"))
                                : stringsPath;
    if (forConversion) {
        ReadStrings(strings, unit, failures);
    }
    return failures.empty();
}

}  // namespace tessaly::core
