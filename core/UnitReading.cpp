/*
 * Loads the files of one unit, from a res folder or a single layout file, into memory for a
 * conversion or a mere listing. Both unit readers first empty the unit and the failure list, then
 * send each file through ReadLayout, which appends a file only once it has passed its checks. The
 * strings file comes last, and only for a conversion. The unit readers ignore the bool results of
 * these steps: success means that the shared failure list is still empty, so a new refusal must
 * add an entry there to count.
 */
#include "core/UnitReading.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>

#include "core/Messages.h"
#include "core/ResFolders.h"
#include "core/StringsDocument.h"
#include "core/UnitSources.h"

namespace tessaly::core {

QString WellFormedProblem(const QString& text) {
    QXmlStreamReader reader(text);
    // Well-formed as XML reads it; an undeclared prefix (android: in a copied element) is the
    // resource compiler's business, and the scan reads attributes by their written names.
    reader.setNamespaceProcessing(false);
    // atEnd() also turns true once the reader has met an error, so malformed text ends the loop
    // and leaves its position for the reason below.
    while (!reader.atEnd()) {
        reader.readNext();
    }
    return reader.hasError() ? NotWellFormedReason(reader.lineNumber(), reader.columnNumber())
                             : QString();
}

QString FragmentWellFormedProblem(const QString& text) {
    const QString trimmed = text.trimmed();
    // An XML declaration may stand only at the very start of a document, so wrapping such text
    // would make it malformed. The untrimmed text is passed on, which keeps the reported line and
    // column true to what the user gave.
    if (trimmed.startsWith(u"<?xml") || trimmed.startsWith(u"\uFEFF")) {
        return WellFormedProblem(text);
    }
    // Inside an element of its own the fragment keeps its lines; only the first line's columns
    // move by the opening tag.
    static const QString kOpen = QStringLiteral("<fragment>");
    // XML allows a single root element; the wrapper lets several elements side by side, or bare
    // text, pass.
    QXmlStreamReader reader(kOpen + text + QStringLiteral("</fragment>"));
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        reader.readNext();
    }
    if (!reader.hasError()) {
        return {};
    }
    const qint64 line = reader.lineNumber();
    const qint64 column = reader.columnNumber();
    return NotWellFormedReason(line, line == 1 ? std::max<qint64>(1, column - kOpen.size()) : column);
}

namespace {

void AddReadFailure(const QString& path, const FileResult& result, UnitFailures& failures) {
    //: The system's own words after the reason a file could not be read.
    const QString detail = QCoreApplication::translate("UnitReading", "（%1）");
    // The bracketed detail is left out when the system gave none, so that no empty brackets follow
    // the reason.
    failures.push_back(
        {path, ReadErrorReason(result) +
                   (result.detail.isEmpty() ? QString() : detail.arg(result.detail))});
}

// A file only listed, never written: read and decoded as strictly as for a conversion, but
// kept as it is (its lines not joined, no identity or form), which is all a listing needs.
FileResult ReadListed(const QString& path, QString& text) {
    QByteArray bytes;
    FileResult result = ReadFileBytes(path, bytes);
    return result.ok() ? DecodeFileBytes(bytes, text) : result;
}

bool ReadForListing(const QString& path, QString& text, UnitFailures& failures) {
    const FileResult result = ReadListed(path, text);
    if (!result.ok()) {
        AddReadFailure(path, result, failures);
        return false;
    }
    return true;
}

// Returns true when the text is well-formed, so that it can end a chain of checks; otherwise
// exactly one failure is added.
bool AddWellFormedProblem(const QString& path, const QString& text, UnitFailures& failures) {
    const QString problem = WellFormedProblem(text);
    if (!problem.isEmpty()) {
        failures.push_back({path, problem});
    }
    return problem.isEmpty();
}

// On the listing path `identity` and `form` keep the values they came with. A file that could not
// be read is not parsed as well, so it gets one failure and not a second one about its empty text.
bool ReadChecked(const QString& path, bool forConversion, QString& text, FileIdentity& identity,
                 FileForm& form, UnitFailures& failures) {
    if (!forConversion) {
        return ReadForListing(path, text, failures) && AddWellFormedProblem(path, text, failures);
    }
    const FileResult result = ReadTextFile(path, text, &identity);
    if (!result.ok()) {
        AddReadFailure(path, result, failures);
        return false;
    }
    // By now the text's lines are joined with CR LF, so the file's own line ending can be found
    // only in the raw bytes.
    form = FindFileForm(identity.bytes);
    return AddWellFormedProblem(path, text, failures);
}

bool ReadLayout(const QString& path, const QString& resPath, bool forConversion,
                UnitInputs& unit, UnitFailures& failures, FileKind kind = FileKind::Layout,
                const QString& resourceNamespace = QString()) {
    LayoutInput layout;
    layout.path = path;
    layout.resPath = resPath;
    layout.kind = kind;
    layout.resourceNamespace = resourceNamespace;
    // Java and Kotlin are not XML, so they must not reach the well-formedness check in
    // ReadChecked, which would refuse them.
    if (IsCode(kind)) {
        // Code is read as strictly as any file; whether it parses is the code scan's word.
        const FileResult result = forConversion ? ReadTextFile(path, layout.text, &layout.identity)
                                                : ReadListed(path, layout.text);
        if (!result.ok()) {
            AddReadFailure(path, result, failures);
            return false;
        }
        // A listing leaves the identity without bytes, so there is nothing to find a form from and
        // the default one stands.
        layout.form = forConversion ? FindFileForm(layout.identity.bytes) : FileForm{};
    } else if (!ReadChecked(path, forConversion, layout.text, layout.identity, layout.form,
                            failures)) {
        return false;
    }
    unit.layouts.push_back(std::move(layout));
    return true;
}

// The unit's files beside its layouts and menus: preference screens, then its source set's
// manifest and code, each named in the list from its source set's folder.
void ReadOtherFiles(const UnitSources& sources, const QDir& res, bool forConversion,
                    UnitInputs& unit, UnitFailures& failures) {
    for (const QString& path : sources.preferences) {
        ReadLayout(path, res.relativeFilePath(path), forConversion, unit, failures,
                   FileKind::Preferences);
    }
    const QDir set(sources.sourceSetFolder);
    if (!sources.manifest.isEmpty()) {
        ReadLayout(sources.manifest, set.relativeFilePath(sources.manifest), forConversion, unit,
                   failures, FileKind::Manifest);
    }
    // Only the exact ending ".java" selects Java; every other path in the list is read as Kotlin.
    // The resource namespace goes with code files alone, and the other kinds keep it empty.
    for (const QString& path : sources.code) {
        ReadLayout(path, set.relativeFilePath(path), forConversion, unit, failures,
                   path.endsWith(QLatin1String(".java")) ? FileKind::Java : FileKind::Kotlin,
                   sources.resourceNamespace);
    }
}

bool ReadStrings(const QString& path, UnitInputs& unit, UnitFailures& failures) {
    StringsInput& strings = unit.strings;
    strings.path = path;
    // exists() follows links and is false for a link whose target is gone. Such a link is not
    // taken for a strings file yet to be made: it goes on to be read like an existing file. A path
    // with nothing at it is no failure.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        strings.exists = false;
        return true;
    }
    if (!ReadChecked(path, true, strings.text, strings.identity, strings.form, failures)) {
        return false;
    }
    // The check runs on a copy, so a file holding just <resources/> is accepted while the unit
    // keeps its text as read.
    QString opened = strings.text;
    OpenEmptyResourcesElement(opened);
    if (!HasResourcesEndTag(opened)) {
        failures.push_back({path, MissingResourcesEndReason()});
        return false;
    }
    return true;
}

}  // namespace

bool ReadResFolderUnit(const QString& resFolder, bool forConversion, UnitInputs& unit,
                       UnitFailures& failures, const QString& stringsPath,
                       std::shared_ptr<const ProjectStrings> project,
                       const gradle::Project* build) {
    unit = {};
    failures.clear();
    unit.resFolder = resFolder;
    unit.strings.project = std::move(project);
    unit.strings.resFolder = resFolder;
    const QDir res(resFolder);
    // Every file is read, also after a refusal, so that one run names every file to mend.
    for (const QString& path : FindLayoutFiles(resFolder)) {
        ReadLayout(path, res.relativeFilePath(path), forConversion, unit, failures);
    }
    const gradle::Project found = project || build ? gradle::Project() : gradle::ReadProject(resFolder);
    ReadOtherFiles(FindUnitSources(QDir::cleanPath(QFileInfo(resFolder).absoluteFilePath()),
                                   project ? project->build : build ? *build : found),
                   res, forConversion, unit, failures);
    const QString strings =
        stringsPath.isEmpty() ? resFolder + QStringLiteral("/values/strings.xml") : stringsPath;
    // A listing leaves `unit.strings.path` empty, since only ReadStrings sets it.
    if (forConversion) {
        ReadStrings(strings, unit, failures);
    }
    return failures.empty();
}

bool ReadLayoutFileUnit(const QString& layoutPath, const QString& stringsPath, bool forConversion,
                        UnitInputs& unit, UnitFailures& failures,
                        std::shared_ptr<const ProjectStrings> project) {
    unit = {};
    failures.clear();
    const QFileInfo info(layoutPath);
    const QString folder = info.path();
    // Names the layout by its folder and file, such as "layout-land/main.xml", the same form a
    // path relative to the res folder has in ReadResFolderUnit.
    ReadLayout(layoutPath, QFileInfo(folder).fileName() + u'/' + info.fileName(), forConversion,
               unit, failures);
    // For res/layout/main.xml the default is res/layout/../values/strings.xml, cleaned to
    // res/values/strings.xml.
    const QString strings = stringsPath.isEmpty()
                                ? QDir::cleanPath(folder + QStringLiteral("/../values/strings.xml"))
                                : stringsPath;
    unit.strings.project = std::move(project);
    // Taken from the strings file and not from the layout, so a given `stringsPath` in another res
    // folder decides which one the unit belongs to.
    unit.strings.resFolder = ResFolderOfStrings(strings);
    if (forConversion) {
        ReadStrings(strings, unit, failures);
    }
    return failures.empty();
}

QString ResFolderOfStrings(const QString& stringsPath) {
    // For res/values-de/strings.xml the inner path is res/values-de; its last part starts with
    // "values", so the result is res. Only the path's text is examined, so the file need not exist
    // yet.
    const QFileInfo values(QFileInfo(stringsPath).path());
    return values.fileName().startsWith(QLatin1String("values")) ? values.path() : QString();
}

std::shared_ptr<ProjectStrings> ReadProjectOf(const QString& named, const QStringList& resFolders,
                                              UnitFailures& failures) {
    // Filled here while it can still be changed; the unit readers take it as const, so one project
    // can be shared by many units.
    auto project = std::make_shared<ProjectStrings>();
    if (!ReadProjectStrings(FindProjectRoot(named), resFolders, *project, failures)) {
        return nullptr;
    }
    return project;
}

}  // namespace tessaly::core
