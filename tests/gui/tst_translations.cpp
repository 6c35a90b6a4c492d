// The English translation against the code: every text of ours marked for translation is in
// translations/tessaly_en.ts, translated, with the same placeholders and mnemonic as its Japanese
// source, and the program carries it as built from that file. And how the language is chosen.
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

#include "core/Language.h"

using tessaly::core::ChooseLanguage;
using tessaly::core::Language;

namespace {

struct Message {
    QString context;
    QString source;
    QString comment;           // the translator's comment, where the code gives one
    QString type;              // "unfinished", "vanished", "obsolete", or empty when finished
    QStringList translations;  // one, or one per plural form
    bool numerus = false;
};

QList<Message> ReadTs(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QList<Message> messages;
    QString context;
    QXmlStreamReader reader(&file);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = reader.name();
        if (name == u"name") {
            context = reader.readElementText();
        } else if (name == u"message") {
            messages.append(
                {context, {}, {}, {}, {}, reader.attributes().value("numerus") == u"yes"});
        } else if (name == u"source") {
            messages.back().source = reader.readElementText();
        } else if (name == u"extracomment") {
            messages.back().comment = reader.readElementText();
        } else if (name == u"translation") {
            messages.back().type = reader.attributes().value("type").toString();
            if (!messages.back().numerus) {
                messages.back().translations.append(reader.readElementText());
            }
        } else if (name == u"numerusform") {
            messages.back().translations.append(reader.readElementText());
        }
    }
    return reader.hasError() ? QList<Message>{} : messages;
}

const QString kTs = QStringLiteral(TESSALY_SOURCE_DIR "/translations/tessaly_en.ts");

// The placeholders of a text, in order of their numbers: %1 … %99, %L1 …, %n.
QStringList Placeholders(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%L?(?:\\d{1,2}|n)"));
    QStringList found;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        found.append(match.captured());
    }
    found.sort();
    return found;
}

// How many mnemonic marks a text has: '&' before a character other than '&'.
qsizetype Mnemonics(const QString& text) {
    static const QRegularExpression mark(QStringLiteral("&[^&\\s]"));
    return QString(text).remove(QStringLiteral("&&")).count(mark);
}

}  // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void everyEntryIsTranslatedAlike_data();
    void everyEntryIsTranslatedAlike();
    void everyMarkedTextOfTheCodeIsInTheFile();
    void theProgramCarriesTheFile();
    void languageChoice_data();
    void languageChoice();
};

void TestTranslations::everyEntryIsTranslatedAlike_data() {
    QTest::addColumn<Message>("message");
    const QList<Message> messages = ReadTs(kTs);
    QVERIFY2(messages.size() > 100, qPrintable(kTs));
    for (const Message& m : messages) {
        QTest::newRow(
            qPrintable(m.context + u'|' + QString(m.source).replace(u'\n', QStringLiteral("\\n"))))
            << m;
    }
}

void TestTranslations::everyEntryIsTranslatedAlike() {
    QFETCH(Message, message);
    // "unfinished" is a text added to the code and not translated yet; "vanished" and
    // "obsolete" are texts the code no longer has.
    QVERIFY2(
        message.type.isEmpty(),
        qPrintable(message.type + QStringLiteral(": translate it in translations/"
                                                 "tessaly_en.ts (scripts/update-translations)")));
    QCOMPARE(message.translations.size(), message.numerus ? 2 : 1);
    for (const QString& translation : message.translations) {
        QVERIFY(!translation.trimmed().isEmpty());
        QCOMPARE(Placeholders(translation), Placeholders(message.source));
        QCOMPARE(Mnemonics(translation), Mnemonics(message.source));
        // Texts that are pieces of a message keep the line breaks they are joined with.
        QCOMPARE(translation.startsWith(u'\n'), message.source.startsWith(u'\n'));
        QCOMPARE(translation.endsWith(u'\n'), message.source.endsWith(u'\n'));
    }
}

// lupdate over the code, into a copy of the file, finds no text the file lacks and none it has
// too many: a text wrapped in the code and not yet gathered fails here.
void TestTranslations::everyMarkedTextOfTheCodeIsInTheFile() {
#ifndef TESSALY_LUPDATE
    QSKIP("lupdate runs on the build machine, not under Wine");
#else
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("tessaly_en.ts"));
    QVERIFY(QFile::copy(kTs, copy));
    QProcess lupdate;
    lupdate.setWorkingDirectory(QStringLiteral(TESSALY_SOURCE_DIR));
    lupdate.start(QStringLiteral(TESSALY_LUPDATE),
                  {"-silent", "-no-obsolete", "-locations", "none", "-source-language", "ja",
                   "-target-language", "en", "app", "cli", "controls", "core", "panels", "platform",
                   "res", "-ts", copy});
    QVERIFY(lupdate.waitForFinished(120000));
    QCOMPARE(lupdate.exitCode(), 0);
    const auto keys = [](const QList<Message>& messages) {
        QStringList list;
        for (const Message& m : messages) {
            list.append(m.context + u'|' + m.source + u'|' + m.type);
        }
        list.sort();
        return list;
    };
    const QStringList inFile = keys(ReadTs(kTs));
    const QStringList inCode = keys(ReadTs(copy));
    QStringList differ;
    for (const QString& key : inCode) {
        if (!inFile.contains(key)) {
            differ.append(QStringLiteral("new in the code: ") + key);
        }
    }
    for (const QString& key : inFile) {
        if (!inCode.contains(key)) {
            differ.append(QStringLiteral("gone from the code: ") + key);
        }
    }
    QVERIFY2(differ.isEmpty(),
             qPrintable(QStringLiteral("run scripts/update-translations:\n") + differ.join(u'\n')));
#endif
}

// The program's English is the file as it is now, built into the program.
void TestTranslations::theProgramCarriesTheFile() {
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/i18n/tessaly_en.qm")));
    QVERIFY(QCoreApplication::installTranslator(&translator));
    for (const Message& m : ReadTs(kTs)) {
        const QByteArray context = m.context.toUtf8();
        const QByteArray source = m.source.toUtf8();
        if (m.numerus) {
            QCOMPARE(QCoreApplication::translate(context, source, nullptr, 1),
                     QString(m.translations[0]).replace(QStringLiteral("%n"), QStringLiteral("1")));
            QCOMPARE(QCoreApplication::translate(context, source, nullptr, 2),
                     QString(m.translations[1]).replace(QStringLiteral("%n"), QStringLiteral("2")));
        } else {
            QCOMPARE(QCoreApplication::translate(context, source), m.translations[0]);
        }
    }
    QCoreApplication::removeTranslator(&translator);
}

void TestTranslations::languageChoice_data() {
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<Language>("expected");
    QTest::newRow("Japanese") << QStringList{"ja-JP", "ja"} << Language::Japanese;
    QTest::newRow("Japanese, underscore") << QStringList{"ja_JP"} << Language::Japanese;
    QTest::newRow("English") << QStringList{"en-US", "en"} << Language::English;
    QTest::newRow("C") << QStringList{"C"} << Language::English;
    QTest::newRow("POSIX") << QStringList{"POSIX"} << Language::English;
    QTest::newRow("none") << QStringList{} << Language::English;
    QTest::newRow("another language alone") << QStringList{"de-DE", "de"} << Language::English;
    QTest::newRow("another, then Japanese") << QStringList{"fr-FR", "ja-JP"} << Language::Japanese;
    QTest::newRow("English, then Japanese") << QStringList{"en-GB", "ja-JP"} << Language::English;
    QTest::newRow("Chinese, then English") << QStringList{"zh-CN", "en"} << Language::English;
}

void TestTranslations::languageChoice() {
    QFETCH(QStringList, uiLanguages);
    QFETCH(Language, expected);
    QCOMPARE(ChooseLanguage(uiLanguages), expected);
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
