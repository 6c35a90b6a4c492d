// Reading one unit of conversion from the disk: the layouts and the strings file they share,
// every file read completely and checked before anything of the unit is converted.
#pragma once

#include <QString>

#include <vector>

#include "core/Conversion.h"

namespace tessaly::core {

struct UnitInputs {
    QString resFolder;  // empty for a single layout file
    std::vector<LayoutInput> layouts;
    StringsInput strings;
};

// Empty when the text is well-formed XML, else why not (with its line and column).
QString WellFormedProblem(const QString& text);
// The same for text that may be a fragment of a layout (elements copied from one, several at
// the top, prefixes declared elsewhere), unless it starts with an XML declaration.
QString FragmentWellFormedProblem(const QString& text);

// A file that stops a unit, and why.
struct UnitFailure {
    QString path;
    QString reason;
};
using UnitFailures = std::vector<UnitFailure>;

// Reads every layout of the res folder and its values/strings.xml, or `stringsPath` when given
// (which may not exist yet).
// Every file is read; each refused one is added to `failures` with its reason, and the unit is
// usable (true) only when there is none. The layouts read are in `unit` either way. Refused: one that cannot be read or decoded (as the window refuses it), a
// file that is not well-formed XML, a strings file without "</resources>" (or with a translation
// that is refused). Without `forConversion` (listing literals only) no strings file is read, and a
// layout is kept as decoded (its lines not joined, no identity or form).
bool ReadResFolderUnit(const QString& resFolder, bool forConversion, UnitInputs& unit,
                       UnitFailures& failures, const QString& stringsPath = QString());

// The entries of every values-*/strings.xml beside the strings file's own values folder (its
// translations), each read and checked as the strings file is; each refused one is added to
// `failures`, and the result is true only when there is none.
bool ReadTranslations(const QString& stringsPath, std::vector<ExistingStrings>& translations,
                      UnitFailures& failures);

// One layout file with its strings file (stringsPath empty: ../values/strings.xml from the
// layout's folder).
bool ReadLayoutFileUnit(const QString& layoutPath, const QString& stringsPath, bool forConversion,
                        UnitInputs& unit, UnitFailures& failures);

}  // namespace tessaly::core
