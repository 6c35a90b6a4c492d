// The project as its Gradle files declare it, read from real files in a temporary folder: the
// forms of settings files, build files and lint settings that real projects write, in Groovy and
// in Kotlin, and the declarations that are named in a warning instead of guessed.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "gradle/GradleProject.h"
#include "gradle/LintSettings.h"

using Files = QMap<QString, QString>;

namespace {

// Builds small Gradle projects on disk, reads them with ReadProject and compares the modules,
// source sets, string values, warnings and lint answers with what the scripts declare. Write lays
// the files out in a fresh QTemporaryDir and has to run before ReadProject, which gets a path
// inside that folder. Relative and WarningPlaces cut the temporary path off results so that they
// can be compared with fixed text, and ModuleAt picks one module by its absolute folder. Table
// tests come in pairs: a function ending in _data fills named columns, and the slot of the same
// name fetches them once per row.
void Write(const QString& root, const Files& files) {
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString path = root + u'/' + it.key();
        // Keys may name folders that do not exist yet, so the parents are made first; mkpath also
        // succeeds when they are there already. A failed QVERIFY returns from Write alone, and the
        // calling test goes on with the failure recorded.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        // Opened without the Text flag, so "\n" reaches the disk unchanged on every platform.
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(it.value().toUtf8()) == it.value().toUtf8().size());
    }
}

// A path outside root comes back with leading "../" parts instead of failing.
QString Relative(const QString& root, const QString& path) {
    return QDir(root).relativeFilePath(path);
}

// Gives one text per warning in the order of project.warnings, such as "p/settings.gradle:3
// include": file, line and the declaration as the warning words it.
QStringList WarningPlaces(const QString& root, const tessaly::gradle::Project& project) {
    QStringList places;
    for (const tessaly::gradle::Warning& warning : project.warnings) {
        places << QStringLiteral("%1:%2 %3")
                      .arg(Relative(root, warning.file))
                      .arg(warning.line)
                      .arg(warning.written);
    }
    return places;
}

// Folders are compared as exact text, so callers pass the absolute path from tmp.filePath. The
// pointer leads into project.modules and holds only while that project lives unchanged; it is null
// when no module has the folder.
const tessaly::gradle::Module* ModuleAt(const tessaly::gradle::Project& project,
                                        const QString& folder) {
    for (const tessaly::gradle::Module& module : project.modules) {
        if (module.folder == folder) {
            return &module;
        }
    }
    return nullptr;
}

}  // namespace

// Qt Test calls the private slots by itself, each data function before its test. As Q_OBJECT
// stands in a .cpp file, the generated .moc file has to be included at the end.
class TestGradleProject : public QObject {
    Q_OBJECT

private slots:
    // Which settings file makes the project, and the modules it includes: each as Gradle places
    // it, wherever that is.
    void modulesWhereverTheyLive_data() {
        // Each row below must stream its values in the order of these columns, and QFETCH finds
        // them again by the names given here.
        QTest::addColumn<Files>("files");
        // The path handed to ReadProject, which may lie deep inside a module; the root column says
        // which folder must be found from it.
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("modules");  // folders, relative to the temporary folder
        // Written in the form WarningPlaces returns. An empty list means that the row must give no
        // warning at all.
        QTest::addColumn<QStringList>("warnings");
        // The root folder is itself a module and comes first. Colons become folders, so
        // ':feature:home' is p/feature/home, and the folder p/feature between them is not listed.
        QTest::newRow("Groovy includes")
            << Files{{"p/settings.gradle", "include ':app', ':lib'\ninclude ':feature:home'\n"}}
            << "p" << "p" << QStringList{"p", "p/app", "p/lib", "p/feature/home"}
            << QStringList{};
        // None of ":old", ":x" and ":no" may show up as a module: two stand in comments, the third
        // inside a string value.
        QTest::newRow("Kotlin includes, comments and a string that looks like one")
            << Files{{"p/settings.gradle.kts",
                      "/* include(\":old\") */\ninclude(\":app\") // include(\":x\")\n"
                      "include(\":core:ui\", \":core:data\")\nval s = \"include(':no')\"\n"}}
            << "p" << "p" << QStringList{"p", "p/app", "p/core/ui", "p/core/data"}
            << QStringList{};
        QTest::newRow("projectDir outside the root, from the root")
            << Files{{"App/settings.gradle",
                      "include ':app', ':shared'\n"
                      "project(':shared').projectDir = new File(settingsDir, '../shared')\n"}}
            << "App" << "App" << QStringList{"App", "App/app", "shared"} << QStringList{};
        // Nothing from shared/src/main/res up to the temporary folder holds a settings file. The
        // project has to be found in the neighbouring folder App, whose settings file claims
        // ../shared as a module.
        QTest::newRow("projectDir outside the root, from the module")
            << Files{{"App/settings.gradle.kts",
                      "include(\":app\", \":shared\")\n"
                      "project(\":shared\").projectDir = file(\"../shared\")\n"},
                     {"shared/src/main/res/values/strings.xml", "<resources/>"}}
            << "shared/src/main/res" << "App" << QStringList{"App", "App/app", "shared"}
            << QStringList{};
        // includeFlat places the module beside the root folder, so the result is shared and not
        // App/shared.
        QTest::newRow("includeFlat")
            << Files{{"App/settings.gradle", "includeFlat 'shared'\n"}} << "App" << "App"
            << QStringList{"App", "shared"} << QStringList{};
        QTest::newRow("projectDir from rootDir")
            << Files{{"App/settings.gradle.kts",
                      "include(\":shared\")\n"
                      "project(\":shared\").projectDir = File(rootDir, \"libs/shared\")\n"}}
            << "App" << "App" << QStringList{"App", "App/libs/shared"} << QStringList{};
        // The named folder has a settings file of its own, yet p is the root, because the outer
        // settings file includes a module below that folder. The nearest settings file does not
        // win by itself.
        QTest::newRow("a submodule with its own settings file")
            << Files{{"p/settings.gradle",
                      "include ':app'\ninclude ':extern:openpgp-api-lib:openpgp-api'\n"},
                     {"p/extern/openpgp-api-lib/settings.gradle", "include ':openpgp-api'\n"}}
            << "p/extern/openpgp-api-lib" << "p"
            << QStringList{"p", "p/app", "p/extern/openpgp-api-lib/openpgp-api"}
            << QStringList{};
        // An included build adds its own root and modules after those of the main build, with
        // ../kit taken from the folder of the settings file.
        QTest::newRow("an included build")
            << Files{{"p/settings.gradle", "include ':app'\nincludeBuild('../kit')\n"},
                     {"kit/settings.gradle", "include ':widgets'\n"}}
            << "p" << "p" << QStringList{"p", "p/app", "kit", "kit/widgets"} << QStringList{};
        // The same call inside pluginManagement adds nothing, in contrast to the row above.
        QTest::newRow("plugin builds are no modules")
            << Files{{"p/settings.gradle.kts",
                      "pluginManagement {\n    includeBuild(\"build-logic\")\n}\ninclude(\":app\")\n"}}
            << "p" << "p" << QStringList{"p", "p/app"} << QStringList{};
        // Three declarations depend on values known only when the script runs, and each gives a
        // warning with its line: 3, 4 and 5. The app module keeps its default place p/app, since
        // the folder assigned to it cannot be read.
        QTest::newRow("includes it cannot read")
            << Files{{"p/settings.gradle",
                      "include ':app'\ndef extra = ['x']\nextra.each { include it }\n"
                      "include(*modules)\n"
                      "project(':app').projectDir = file(appFolder)\n"}}
            << "p" << "p" << QStringList{"p", "p/app"}
            << QStringList{"p/settings.gradle:3 include", "p/settings.gradle:4 include",
                           "p/settings.gradle:5 project(\":app\").projectDir"};
        // Without a settings file the named folder itself becomes the root and the module list is
        // empty, not even holding that folder.
        QTest::newRow("no settings file")
            << Files{{"p/app/src/main/res/values/strings.xml", "<resources/>"}} << "p/app"
            << "p/app" << QStringList{} << QStringList{};
    }
    void modulesWhereverTheyLive() {
        QFETCH(Files, files);
        QFETCH(QString, named);
        QFETCH(QString, root);
        QFETCH(QStringList, modules);
        QFETCH(QStringList, warnings);
        QTemporaryDir tmp;
        Write(tmp.path(), files);
        // The result is a plain value with absolute paths, so what follows only makes them
        // relative to the temporary folder.
        const tessaly::gradle::Project project = tessaly::gradle::ReadProject(tmp.filePath(named));
        QCOMPARE(Relative(tmp.path(), project.root), root);
        QStringList found;
        for (const tessaly::gradle::Module& module : project.modules) {
            found << Relative(tmp.path(), module.folder);
        }
        // Compares order as well as content: a module in the wrong place fails just like a missing
        // or doubled one.
        QCOMPARE(found, modules);
        QCOMPARE(WarningPlaces(tmp.path(), project), warnings);
    }

    // A module's source sets as its build file declares them: res folders replaced or added to
    // in every form, a values-only folder among them, code folders, the namespace.
    void sourceSetsAsDeclared_data() {
        // The file name decides whether the script is read as Groovy or as Kotlin; the test puts
        // it in the app folder.
        QTest::addColumn<QString>("buildFile");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("mainRes");
        QTest::addColumn<QStringList>("mainCode");
        QTest::addColumn<QString>("ns");
        // Only the number of warnings is compared here, not their wording or place.
        QTest::addColumn<int>("warnings");
        // The default res folder and the extra one, in the order expected when the extra one is
        // added to the default.
        const QString both = "src/main/res,src/main/res-strings";
        const QStringList res = both.split(u',');
        const QStringList java{"src/main/java"};
        // With an empty script the defaults hold: src/main/res for resources, src/main/java for
        // code and an empty namespace.
        QTest::newRow("none") << "build.gradle" << "" << QStringList{"src/main/res"} << java << ""
                              << 0;
        // An assignment replaces the default list. This one names the default folder again, so the
        // outcome equals that of the rows that add.
        QTest::newRow("Groovy, assigned")
            << "build.gradle"
            << "android {\n    namespace 'com.example.a'\n    sourceSets {\n        main {\n"
               "            res.srcDirs = ['src/main/res', 'src/main/res-strings']\n"
               "        }\n    }\n}\n"
            << res << java << "com.example.a" << 0;
        QTest::newRow("Groovy, srcDir added")
            << "build.gradle"
            << "android { sourceSets { main { res.srcDir 'src/main/res-strings' } } }"
            << res << java << "" << 0;
        // Written as a call without "=", srcDirs adds, so src/main/res stays although the block
        // does not name it.
        QTest::newRow("Groovy, res block")
            << "build.gradle"
            << "android {\n  sourceSets {\n    main {\n      res {\n"
               "        srcDirs 'src/main/res-strings'\n      }\n    }\n  }\n}\n"
            << res << java << "" << 0;
        // $projectDir stands for the folder of the module, so the path comes out as
        // src/main/res-strings below app.
        QTest::newRow("Groovy, dotted, with $projectDir")
            << "build.gradle"
            << "android.sourceSets.main.res.srcDirs += \"$projectDir/src/main/res-strings\"\n"
            << res << java << "" << 0;
        // Here the assignment leaves src/main/res out, so it must vanish from the result even
        // though that folder exists on disk.
        QTest::newRow("Groovy, replaced by the old folder layout")
            << "build.gradle"
            << "android {\n  namespace = \"com.example.b\"\n  sourceSets.main {\n"
               "    res.srcDirs = ['src/main/res-strings']\n"
               "    java.srcDirs = ['src/main/java', 'src/main/extra-java']\n  }\n}\n"
            << QStringList{"src/main/res-strings"}
            << QStringList{"src/main/java", "src/main/extra-java"} << "com.example.b" << 0;
        QTest::newRow("Kotlin, getByName")
            << "build.gradle.kts"
            << "android {\n    namespace = \"com.example.c\"\n    sourceSets {\n"
               "        getByName(\"main\") {\n"
               "            res.srcDirs(\"src/main/res-strings\")\n        }\n    }\n}\n"
            << res << java << "com.example.c" << 0;
        // setSrcDirs replaces where srcDirs in the row above adds; mixing the two up would bring
        // src/main/res back.
        QTest::newRow("Kotlin, setSrcDirs replaces")
            << "build.gradle.kts"
            << "android { sourceSets { named(\"main\") {\n"
               "    res.setSrcDirs(listOf(\"src/main/res-strings\"))\n} } }\n"
            << QStringList{"src/main/res-strings"} << java << "" << 0;
        QTest::newRow("Kotlin, indexed, a file")
            << "build.gradle.kts"
            << "android.sourceSets[\"main\"].res.srcDir(file(\"src/main/res-strings\"))\n"
            << res << java << "" << 0;
        // Folders given to kotlin.srcDirs join the java ones in a single list of code folders,
        // after the default.
        QTest::newRow("Kotlin, directories and kotlin.srcDirs")
            << "build.gradle.kts"
            << "android {\n  sourceSets {\n    getByName(\"main\").apply {\n"
               "      res.directories += \"src/main/res-strings\"\n"
               "      kotlin.srcDirs(\"src/main/extra-java\")\n    }\n  }\n}\n"
            << res << QStringList{"src/main/java", "src/main/extra-java"} << "" << 0;
        // The typed configure block counts as the android block, for the namespace and for the
        // source sets.
        QTest::newRow("Kotlin, configure<ApplicationExtension>")
            << "build.gradle.kts"
            << "configure<ApplicationExtension> {\n    namespace = \"com.example.d\"\n"
               "    sourceSets { getByName(\"main\") { res.srcDir(\"src/main/res-strings\") } }\n}\n"
            << res << java << "com.example.d" << 0;
        // One warning is for the namespace, one for generatedRes. What cannot be read leaves the
        // default in place: an empty namespace and src/main/res.
        QTest::newRow("values it cannot read")
            << "build.gradle.kts"
            << "android {\n  namespace = libs.versions.ns.get()\n  sourceSets {\n"
               "    getByName(\"main\") { res.srcDirs(generatedRes) }\n  }\n}\n"
            << QStringList{"src/main/res"} << java << "" << 2;
    }
    void sourceSetsAsDeclared() {
        QFETCH(QString, buildFile);
        QFETCH(QString, script);
        QFETCH(QStringList, mainRes);
        QFETCH(QStringList, mainCode);
        QFETCH(QString, ns);
        QFETCH(int, warnings);
        QTemporaryDir tmp;
        // Every row gets the same files and differs only in the build file. The res-strings and
        // extra-java folders are always there, so a result without them comes from the script and
        // not from a missing folder.
        Write(tmp.path(), {{"settings.gradle", "include ':app'\n"},
                           {"app/" + buildFile, script},
                           {"app/src/main/res/layout/a.xml", "<TextView/>"},
                           {"app/src/main/res-strings/values/strings.xml", "<resources/>"},
                           {"app/src/main/java/A.java", "class A {}"},
                           {"app/src/main/extra-java/B.java", "class B {}"},
                           {"app/src/debug/res/values/strings.xml", "<resources/>"}});
        const tessaly::gradle::Project project = tessaly::gradle::ReadProject(tmp.path());
        const tessaly::gradle::Module* app = ModuleAt(project, tmp.filePath("app"));
        // Leaves the test on null, before app is used below.
        QVERIFY(app);
        QCOMPARE(app->ns, ns);
        // QCOMPARE wants both sides to have the same type, hence the cast of the size to int.
        QCOMPARE(static_cast<int>(project.warnings.size()), warnings);
        QStringList sets;
        for (const tessaly::gradle::SourceSet& set : app->sourceSets) {
            sets << set.name;
            QStringList resFolders;
            QStringList codeFolders;
            for (const QString& folder : set.resFolders) {
                // Relative to the module folder, matching the way the table writes its paths.
                resFolders << Relative(app->folder, folder);
            }
            for (const QString& folder : set.codeFolders) {
                codeFolders << Relative(app->folder, folder);
            }
            if (set.name == u"main") {
                QCOMPARE(resFolders, mainRes);
                QCOMPARE(codeFolders, mainCode);
            } else {
                QCOMPARE(resFolders, QStringList{"src/debug/res"});  // undeclared: the default
            }
        }
        // No script mentions debug; it is a source set because src/debug has files. This check
        // also catches a missing main set, which the loop above would pass over in silence. The
        // extra parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(sets, (QStringList{"debug", "main"}));
    }

    // The strings a build file defines for its builds, in Groovy and in Kotlin, in the default
    // config, a build type or a flavour; another type of value is no string.
    void stringsTheBuildDefines() {
        QTemporaryDir tmp;
        Write(tmp.path(),
              {{"settings.gradle", "include ':a', ':b'\n"},
               {"a/build.gradle",
                "android {\n  defaultConfig {\n    resValue 'string', 'app_name', 'App'\n"
                "    resValue 'bool', 'debug_menu', 'false'\n  }\n"
                "  buildTypes { debug { resValue('string', 'app_name', 'App (debug)') } }\n}\n"},
               {"b/build.gradle.kts",
                "android {\n  productFlavors {\n    create(\"free\") {\n"
                "      resValue(\"string\", \"edition\", \"Free\")\n    }\n  }\n}\n"}});
        const tessaly::gradle::Project project = tessaly::gradle::ReadProject(tmp.path());
        using Strings = std::vector<std::pair<QString, QString>>;
        // Both values of app_name are kept, default config first, since a build type may override
        // the text. That is why the values are a list of pairs and not a map. debug_menu is absent
        // because its type is bool.
        QCOMPARE(ModuleAt(project, tmp.filePath("a"))->resValues,
                 (Strings{{"app_name", "App"}, {"app_name", "App (debug)"}}));
        // The flavour is made with create("free"), and its value is found at that depth as well.
        QCOMPARE(ModuleAt(project, tmp.filePath("b"))->resValues, (Strings{{"edition", "Free"}}));
    }

    // Whether lint reports HardcodedText in two layouts of a module, as its build file and the
    // lint.xml files around it say.
    void lintSettings_data() {
        // Holds only what a row adds; the settings file is put in by the test itself.
        QTest::addColumn<Files>("files");
        // The answer expected for a.xml with the text "Debug panel".
        QTest::addColumn<bool>("reportsA");
        // The answer expected for b.xml with the text "Save". The two columns differ only in rows
        // that ignore by path or by text.
        QTest::addColumn<bool>("reportsB");
        // Switches the check off for whatever this file covers; used as the lint.xml of the
        // module, of the root and under another name.
        const QString ignore = "<lint><issue id=\"HardcodedText\" severity=\"ignore\"/></lint>";
        QTest::newRow("nothing said") << Files{} << true << true;
        QTest::newRow("Groovy lint, disable")
            << Files{{"app/build.gradle", "android {\n  lint {\n    disable 'HardcodedText'\n  }\n}\n"}}
            << false << false;
        QTest::newRow("Groovy lintOptions, a list")
            << Files{{"app/build.gradle",
                      "android { lintOptions { disable 'MissingTranslation', 'HardcodedText' } }"}}
            << false << false;
        QTest::newRow("Kotlin, disable +=")
            << Files{{"app/build.gradle.kts", "android {\n  lint {\n    disable += \"HardcodedText\"\n  }\n}\n"}}
            << false << false;
        QTest::newRow("Kotlin, disable.addAll")
            << Files{{"app/build.gradle.kts",
                      "android { lint { disable.addAll(listOf(\"X\", \"HardcodedText\")) } }"}}
            << false << false;
        // checkOnly limits lint to the checks it lists, so HardcodedText is off without being
        // disabled by name.
        QTest::newRow("Kotlin, checkOnly without it")
            << Files{{"app/build.gradle.kts", "android { lint { checkOnly += \"MissingTranslation\" } }"}}
            << false << false;
        QTest::newRow("Kotlin, checkOnly with it")
            << Files{{"app/build.gradle.kts", "android { lint { checkOnly += setOf(\"HardcodedText\") } }"}}
            << true << true;
        QTest::newRow("abortOnError false changes nothing")
            << Files{{"app/build.gradle.kts", "android { lint { abortOnError = false } }"}} << true
            << true;
        // HardcodedText is a warning by default, so ignoring warnings silences it.
        QTest::newRow("ignoreWarnings")
            << Files{{"app/build.gradle", "android { lintOptions { ignoreWarnings true } }"}}
            << false << false;
        QTest::newRow("lint.xml of the module") << Files{{"app/lint.xml", ignore}} << false << false;
        // The id "all" covers HardcodedText without naming it, and a file in the root folder
        // reaches down to the module.
        QTest::newRow("lint.xml of the root, all")
            << Files{{"lint.xml", "<lint>\n<issue id=\"all\" severity=\"ignore\"/>\n</lint>"}}
            << false << false;
        // The root file says ignore, the module's file says warning, and the module's file
        // decides. Its id attribute lists two checks, so it has to be split at the comma and
        // trimmed.
        QTest::newRow("the nearer lint.xml wins")
            << Files{{"lint.xml", ignore},
                     {"app/lint.xml",
                      "<lint><issue id=\"HardcodedText, Typos\" severity=\"warning\"/></lint>"}}
            << true << true;
        // The path is taken from the folder of the lint.xml, here app, and matches a.xml alone.
        QTest::newRow("ignored path")
            << Files{{"app/lint.xml", "<lint><issue id=\"HardcodedText\">"
                                      "<ignore path=\"src/main/res/layout/a.xml\"/></issue></lint>"}}
            << false << true;
        // The same check from the root needs app/ in front. Naming a folder covers the files in
        // it, so both layouts go quiet.
        QTest::newRow("ignored folder, from the root")
            << Files{{"lint.xml", "<lint><issue id=\"HardcodedText\">"
                                  "<ignore path=\"app/src/main/res/layout\"/></issue></lint>"}}
            << false << false;
        QTest::newRow("ignored by a glob")
            << Files{{"app/lint.xml", "<lint><issue id=\"all\">"
                                      "<ignore path=\"**/layout/a.*\"/></issue></lint>"}}
            << false << true;
        // The expression is tried on the text passed to Reports: "Debug panel" starts with Debug,
        // "Save" does not.
        QTest::newRow("ignored by a regexp of the text")
            << Files{{"app/lint.xml", "<lint><issue id=\"HardcodedText\">"
                                      "<ignore regexp=\"^Debug\"/></issue></lint>"}}
            << false << true;
        // The file name is resolved from the module folder, so config/lint.xml means
        // app/config/lint.xml.
        QTest::newRow("lintConfig names another file")
            << Files{{"app/build.gradle.kts", "android { lint { lintConfig = file(\"config/lint.xml\") } }"},
                     {"app/config/lint.xml", ignore}}
            << false << false;
        // Both places speak about the check and contradict each other; the build file outranks
        // lint.xml.
        QTest::newRow("enabled by the build over lint.xml")
            << Files{{"app/build.gradle", "android { lint { enable 'HardcodedText' } }"},
                     {"app/lint.xml", ignore}}
            << true << true;
    }
    void lintSettings() {
        QFETCH(Files, files);
        QFETCH(bool, reportsA);
        QFETCH(bool, reportsB);
        QTemporaryDir tmp;
        // Added to the fetched copy, so each row has a module app without writing it out. A row
        // that brought its own settings.gradle would lose it here.
        files.insert("settings.gradle", "include ':app'\n");
        Write(tmp.path(), files);
        const tessaly::gradle::Project project = tessaly::gradle::ReadProject(tmp.path());
        tessaly::gradle::LintSettings lint(project);
        // Neither layout is written to disk by the rows; the path and the text are what Reports
        // gets to decide on. One LintSettings answers both questions, so the first answer must not
        // colour the second.
        QCOMPARE(lint.Reports("HardcodedText", tmp.filePath("app/src/main/res/layout/a.xml"),
                                           "Debug panel"),
                 reportsA);
        QCOMPARE(lint.Reports("HardcodedText", tmp.filePath("app/src/main/res/layout/b.xml"), "Save"),
                 reportsB);
        // Holds for all rows: each setting in the table has to be understood, not merely lead to
        // the right answer.
        QVERIFY(lint.warnings().empty());
    }

    // Scripts no build would run are read to their end without harm: deep nesting, strings and
    // comments that never end, a lone brace; what they declare before is still read.
    void oddScriptsAreReadToTheirEnd_data() {
        // Appended after a sound first line that includes ':app', which is the declaration that
        // has to survive.
        QTest::addColumn<QString>("tail");
        // A reader that called itself once per bracket could run out of stack at a depth of
        // 100000.
        QTest::newRow("lists in lists") << QString("include ") + QString(100000, u'[');
        QTest::newRow("blocks in blocks") << QString(100000, u'{');
        // More blocks are closed than were opened. The test does not ask whether ':late' is found,
        // only that ':app' still is.
        QTest::newRow("closing braces") << QString(1000, u'}') + "\ninclude ':late'";
        // Two open ends at once: a quoted name without its closing quote, then triple quotes with
        // nothing after them.
        QTest::newRow("a string that never ends") << "include ':x\n\"\"\"";
        QTest::newRow("a comment that never ends") << "/* include ':x'";
        QTest::newRow("calls that never close") << QString("include(") + QString(1000, u'(');
    }
    void oddScriptsAreReadToTheirEnd() {
        QFETCH(QString, tail);
        QTemporaryDir tmp;
        Write(tmp.path(), {{"settings.gradle", "include ':app'\n" + tail}});
        // Coming back from this call is half of the test; a crash or an endless loop would show
        // here.
        const tessaly::gradle::Project project = tessaly::gradle::ReadProject(tmp.path());
        QVERIFY(ModuleAt(project, tmp.filePath("app")));
    }

    // A lint.xml that is not well-formed is named, with its place.
    void brokenLintXmlIsNamed() {
        QTemporaryDir tmp;
        Write(tmp.path(), {{"settings.gradle", "include ':app'\n"},
                           {"app/lint.xml", "<lint>\n<issue id=\"HardcodedText\"\n</lint>"}});
        const tessaly::gradle::Project project = tessaly::gradle::ReadProject(tmp.path());
        tessaly::gradle::LintSettings lint(project);
        // The answer does not matter here. The question is asked so that the settings for this
        // layout have been looked up before the warnings are read.
        lint.Reports("HardcodedText", tmp.filePath("app/src/main/res/layout/a.xml"), "x");
        // Checked before the lines below take element 0; on a mismatch QCOMPARE leaves the test.
        QCOMPARE(static_cast<int>(lint.warnings().size()), 1);
        QCOMPARE(lint.warnings()[0].file, tmp.filePath("app/lint.xml"));
        QCOMPARE(lint.warnings()[0].line, 3);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestGradleProject)
#include "tst_gradleproject.moc"
