/*
 * Decides whether lint would report an issue for a given file and text. Reports finds the file's
 * module, lets the build's lint options answer first, then walks the lint.xml files from the top
 * folder down to the file's own, where nearer severities override farther ones and a matching
 * ignore ends the search. Parsed files and the chain for each folder are cached in m_configs and
 * m_chains, so a lint.xml changed after its first use is not read again.
 */
#include "gradle/LintSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <optional>

namespace tessaly::gradle {
namespace {

bool AtOrBelow(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// Zero means that no severity was given, which leaves the decision to other entries; any value
// other than `ignore` counts as reported.
int Severity(QStringView severity) {
    return severity == u"ignore" ? -1 : severity.isEmpty() ? 0 : 1;
}

// A lint.xml path pattern as a regular expression: '**' any folders, '*' and '?' within one.
QRegularExpression Glob(const QString& pattern) {
    QString expression;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern.mid(i, 3) == u"**/") {
            expression += QStringLiteral("(?:.*/)?");
            i += 2;
        } else if (pattern.mid(i, 2) == u"**") {
            expression += QStringLiteral(".*");
            ++i;
        } else if (pattern[i] == u'*') {
            expression += QStringLiteral("[^/]*");
        } else if (pattern[i] == u'?') {
            expression += QStringLiteral("[^/]");
        } else {
            expression += QRegularExpression::escape(pattern.mid(i, 1));
        }
    }
    return QRegularExpression(QRegularExpression::anchoredPattern(expression));
}

bool PathMatches(const QString& pattern, const QString& relative) {
    // The file lies outside the folder the path is relative to, so no pattern applies.
    if (relative.startsWith(QLatin1String("../"))) {
        return false;
    }
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(pattern));
    if (cleaned.contains(u'*') || cleaned.contains(u'?')) {
        return Glob(cleaned).match(relative).hasMatch();
    }
    // Without wildcards a pattern covers a file or a whole folder: `src/main/res` matches
    // src/main/res/values/strings.xml.
    return AtOrBelow(relative, cleaned);
}

}  // namespace

const LintSettings::Config* LintSettings::ConfigAt(const QString& path) {
    if (const auto found = m_configs.find(path); found != m_configs.end()) {
        return found->second.folder.isEmpty() ? nullptr : &found->second;
    }
    // The entry is made before the file is opened, and its empty folder marks a file that could
    // not be read, so later calls return null without trying again. Chains keep pointers to these
    // entries, which must therefore stay in place.
    Config& config = m_configs[path];
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    config.folder = QFileInfo(path).absolutePath();
    QXmlStreamReader reader(&file);
    QStringList ids;  // of the <issue> open
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == u"issue") {
            // An <ignore> outside any <issue> then finds no ids and adds nothing.
            ids.clear();
        }
        if (!reader.isStartElement()) {
            continue;
        }
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == u"issue") {
            const int severity = Severity(attributes.value("severity"));
            ids.clear();
            for (const QString& id : attributes.value("id").toString().split(u',')) {
                ids << id.trimmed();
                if (severity != 0) {
                    config.severity[id.trimmed()] = severity;
                }
            }
        } else if (reader.name() == u"ignore") {
            for (const QString& id : ids) {
                config.ignores.push_back({id, attributes.value("path").toString(),
                                          attributes.value("regexp").toString()});
            }
        }
    }
    // What was read before the error stays in force. Caching keeps the warning from being
    // repeated.
    if (reader.hasError()) {
        m_warnings.push_back({path, static_cast<int>(reader.lineNumber()),
                              static_cast<int>(reader.columnNumber()), QString()});
    }
    return &config;
}

const Module* LintSettings::ModuleOf(const QString& file) const {
    const Module* best = nullptr;
    // The longest matching folder is the innermost module: with modules in /w and /w/app, a file
    // below /w/app belongs to the latter.
    for (const Module& module : m_project.modules) {
        if (AtOrBelow(file, module.folder) &&
            (best == nullptr || module.folder.size() > best->folder.size())) {
            best = &module;
        }
    }
    return best;
}

const std::vector<const LintSettings::Config*>& LintSettings::ConfigsFor(const QString& folder,
                                                                      const Module* module) {
    const auto [found, added] = m_chains.try_emplace(folder);
    if (!added) {
        return found->second;
    }
    // The folders from the top down to the file's own.
    const QString top = AtOrBelow(folder, m_project.root) || module == nullptr ? m_project.root
                                                                               : module->folder;
    QStringList folders;
    // Prepending puts the top folder first, the order in which Reports lets nearer files override.
    for (QString f = folder; AtOrBelow(f, top); f = QFileInfo(f).absolutePath()) {
        folders.prepend(f);
        // Needed when the top is the filesystem root, whose parent is itself: the loop's own
        // condition would hold forever.
        if (f == top) {
            break;
        }
    }
    for (const QString& f : folders) {
        // A file named by lintConfig takes the place of the lint.xml in the module's own folder;
        // other folders in the chain keep theirs.
        const bool moduleConfig =
            module != nullptr && f == module->folder && !module->lint.lintConfig.isEmpty();
        if (const Config* config =
                ConfigAt(moduleConfig ? module->lint.lintConfig : f + QStringLiteral("/lint.xml"))) {
            found->second.push_back(config);
        }
    }
    return found->second;
}

bool LintSettings::Reports(const QString& id, const QString& file, const QString& text) {
    const Module* module = ModuleOf(file);
    std::optional<bool> byBuild;  // the build's word, which wins over lint.xml's severity
    if (module != nullptr) {
        const LintOptions& options = module->lint;
        if (options.ignoreWarnings || (options.checkOnly && !options.checkOnly->contains(id))) {
            return false;
        }
        if (const auto said = options.issues.find(id); said != options.issues.end()) {
            if (!said->second) {
                return false;
            }
            byBuild = true;  // enabled: lint.xml's ignored paths still count
        }
    }
    int severity = 0;
    for (const Config* config : ConfigsFor(QFileInfo(file).absolutePath(), module)) {
        const auto own = config->severity.find(id);
        const auto all = config->severity.find(QStringLiteral("all"));
        // Within one file the issue's own entry beats `all`, but a nearer `all` beats a farther
        // entry for the issue: 1 from the root and then -1 from the module's `all` gives -1.
        severity = own != config->severity.end()   ? own->second
                   : all != config->severity.end() ? all->second
                                                   : severity;
        for (const Ignore& ignore : config->ignores) {
            if (ignore.id != id && ignore.id != u"all") {
                continue;
            }
            // Paths are tried from both folders because lintConfig may name a file elsewhere. From
            // /w/config, the file /w/app/src/a.xml is ../app/src/a.xml and cannot match, but from
            // the module it is src/a.xml.
            const QString fromConfig = QDir(config->folder).relativeFilePath(file);
            const QString fromModule =
                module != nullptr ? QDir(module->folder).relativeFilePath(file) : fromConfig;
            if (!ignore.path.isEmpty() &&
                (PathMatches(ignore.path, fromConfig) || PathMatches(ignore.path, fromModule))) {
                return false;
            }
            // An empty expression would match every text, so a missing attribute must be skipped.
            if (!ignore.regexp.isEmpty()) {
                const QRegularExpression regexp(ignore.regexp);
                if (regexp.match(fromConfig).hasMatch() || regexp.match(text).hasMatch()) {
                    return false;
                }
            }
        }
    }
    // With no word from the build, only -1 silences the issue; 0, where no file mentions it, still
    // reports.
    return byBuild.value_or(severity >= 0);
}

}  // namespace tessaly::gradle
