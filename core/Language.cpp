#include "core/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tessaly::core {
namespace {

// The translators this file installs carry this name, so that a later choice replaces them.
constexpr char kTranslatorName[] = "tessalyLanguage";

}  // namespace

Language ChooseLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        const QString language = name.section(u'-', 0, 0).section(u'_', 0, 0);
        if (language.compare(QLatin1String("ja"), Qt::CaseInsensitive) == 0) {
            return Language::Japanese;
        }
        if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0 ||
            name == QLatin1String("C") || name == QLatin1String("POSIX")) {
            return Language::English;
        }
    }
    return Language::English;
}

void InstallLanguage(Language language) {
    QCoreApplication* application = QCoreApplication::instance();
    for (QTranslator* old : application->findChildren<QTranslator*>(QLatin1String(kTranslatorName),
                                                                    Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(old);
        delete old;
    }
    auto* translator = new QTranslator(application);
    translator->setObjectName(QLatin1String(kTranslatorName));
    // Without Qt's Japanese translation (a machine without Debian's qt6-translations-l10n) Qt's
    // own texts stay English and the program works on.
    const bool loaded = language == Language::English
                            ? translator->load(QStringLiteral(":/i18n/tessaly_en.qm"))
                            : translator->load(QStringLiteral("qtbase_ja"),
                                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (loaded) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

Language InstallSystemLanguage() {
    // As gettext reads the environment: under the C or POSIX locale (LC_ALL, else LC_MESSAGES,
    // else LANG) the list of languages in LANGUAGE is not read, and the program speaks English.
    QString messages = qEnvironmentVariable("LC_ALL");
    if (messages.isEmpty()) {
        messages = qEnvironmentVariable("LC_MESSAGES");
    }
    if (messages.isEmpty()) {
        messages = qEnvironmentVariable("LANG");
    }
    const QString name = messages.section(u'.', 0, 0);
    const Language language = name == QLatin1String("C") || name == QLatin1String("POSIX")
                                  ? Language::English
                                  : ChooseLanguage(QLocale::system().uiLanguages());
    InstallLanguage(language);
    return language;
}

}  // namespace tessaly::core
