// The files a res folder's unit converts besides its layouts and menus: its preference screens,
// and its source set's manifest and Kotlin and Java code, whose texts go into the same
// values/strings.xml. A source set with several res folders gives its manifest and code to the
// first of them.
#pragma once

#include <QString>
#include <QStringList>

#include "gradle/GradleProject.h"

namespace tessaly::core {

struct UnitSources {
    QStringList preferences;    // res/xml*/ files whose root element is a preference screen
    QString manifest;           // the source set's AndroidManifest.xml; empty when it has none
    QStringList code;           // the .kt and .java files of its code folders, sorted
    QString sourceSetFolder;    // src/<set> of its module, for the list's file names
    QString resourceNamespace;  // the module's namespace, else its main manifest's package
};

// Whether the source set is one of tests (test, androidTest, testDebug …), whose code the app
// never shows.
bool IsTestSourceSet(const QString& name);

// The unit's other files, as the project `build` places the res folder (a res folder in none of
// its modules: src/<set>/res of the module folder around it, read on its own, else its preference
// screens alone).
UnitSources FindUnitSources(const QString& resFolder, const gradle::Project& build);

// The package a manifest declares; empty when it declares none or cannot be read.
QString ManifestPackage(const QString& manifest);

}  // namespace tessaly::core
