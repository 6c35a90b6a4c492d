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
// file that is not well-formed XML, a strings file without "</resources>". Without
// `forConversion` (listing literals only) no strings file is read and the XML is not checked:
// the literals are found by the scan's own rules on any text.
bool ReadResFolderUnit(const QString& resFolder, bool forConversion, UnitInputs& unit,
                       UnitFailures& failures, const QString& stringsPath = QString());

// One layout file with its strings file (stringsPath empty: ../values/strings.xml from the
// layout's folder).
bool ReadLayoutFileUnit(const QString& layoutPath, const QString& stringsPath, bool forConversion,
                        UnitInputs& unit, UnitFailures& failures);

}  // namespace tessaly::core
