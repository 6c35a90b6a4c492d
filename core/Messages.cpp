/*
 * Builds the sentences shown for failed files, doubtful names, unconverted texts and questions
 * before a save. The functions keep no state: each works from its arguments and looks its wording
 * up with QCoreApplication::translate in the "Messages" context during the call, so a translator
 * has to be installed before the call to have an effect. Longer messages are assembled from
 * shorter ones: DescribeSaveFailure picks a reason, passes it through DescribeFailure and appends
 * DescribeSaveState. Quoted values first go through ShownValue, OneLineValue or OneLine, which
 * replace line breaks so that a value does not split its warning line.
 */
#include "core/Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QXmlStreamReader>

#include "engine/ConversionRules.h"

#include <algorithm>
#include <utility>

namespace tessaly::core {

namespace {

// Shared by ReadErrorReason and WriteErrorReason, so that both give the same advice under one
// translation.
QString PathTooLongReason() {
    return QCoreApplication::translate(
        "Messages", "パスが長すぎます。短いパスのフォルダーに移してから、もう一度お試しください。");
}

}  // namespace

// Expects a failed result: FileError::None also ends in the general "cannot open" sentence after
// the switch. The switch has no default, which lets a compiler that checks enum switches point out
// an enumerator added later.
QString ReadErrorReason(const FileResult& result) {
    switch (result.error) {
        case FileError::AccessDenied:
            return QCoreApplication::translate("Messages", "ファイルを読み取る権限がありません。");
        case FileError::ReadFailed:
            return QCoreApplication::translate("Messages",
                                               "ファイルの読み込み中にエラーが発生しました。");
        case FileError::BigEndianUtf16:
            return QCoreApplication::translate(
                "Messages",
                "UTF-16 ビッグエンディアン（FE FF で始まるファイル）には対応していません。");
        case FileError::InvalidUtf8:
            return QCoreApplication::translate("Messages",
                                               "UTF-8 として正しくないバイトが含まれています。");
        case FileError::InvalidUtf16:
            return QCoreApplication::translate("Messages",
                                               "UTF-16 として正しくないデータが含まれています。");
        case FileError::NotRegularFile:
            return QCoreApplication::translate(
                "Messages", "通常のファイルではありません（名前付きパイプ、デバイスなど）。");
        // %L1 and %L2 write the numbers with the default locale's digit grouping, for example
        // 70,000,000 in English. The limit appears twice, as kMaxTextFileSize and as the words "64
        // MiB", so a change to the constant needs a change to the wording and its translation.
        case FileError::TooLarge:
            return QCoreApplication::translate(
                       "Messages",
                       "ファイルが大きすぎます（%L1 バイト）。読み込めるのは %L2 "
                       "バイト（64 MiB）までです。")
                .arg(result.size)
                .arg(kMaxTextFileSize);
        case FileError::Utf32:
            return QCoreApplication::translate("Messages",
                                               "UTF-32 のファイルには対応していません。");
        case FileError::NulCharacter:
            return QCoreApplication::translate(
                "Messages", "XML で使えない文字 U+0000（NUL）が含まれています。");
        case FileError::InUse:
            return QCoreApplication::translate(
                "Messages", "ほかのプログラムがファイルを開いているため、読み取れません。");
        case FileError::PathTooLong:
            return PathTooLongReason();
        // These kinds have no wording of their own for reading and leave the switch for the
        // general sentence below.
        case FileError::OpenFailed:
        case FileError::WriteFailed:
        case FileError::ReadOnly:
        case FileError::DiskFull:
        case FileError::SystemError:
        case FileError::None:
            break;
    }
    return QCoreApplication::translate("Messages", "ファイルを開けません。");
}

QString WriteErrorReason(const FileResult& result) {
    switch (result.error) {
        case FileError::AccessDenied:
            return QCoreApplication::translate(
                "Messages", "ファイルまたはフォルダーに書き込む権限がありません。");
        case FileError::WriteFailed:
            return QCoreApplication::translate(
                "Messages",
                "書き込み中にエラーが発生しました。ディスクの空き容量を確認してください。");
        case FileError::NotRegularFile:
            return QCoreApplication::translate(
                "Messages", "通常のファイルではありません（名前付きパイプ、デバイスなど）。");
        // During a write these two concern the old content, which is read to be kept as a backup,
        // so the wording differs from the one ReadErrorReason gives for the same codes.
        case FileError::TooLarge:
        case FileError::ReadFailed:
            return QCoreApplication::translate("Messages", "元の内容を控えとして読み込めません。");
        case FileError::InUse:
            return QCoreApplication::translate(
                "Messages",
                "ほかのプログラムがファイルを開いているため、書き込めません。そのプログラムで"
                "ファイルを閉じてから保存してください。");
        case FileError::ReadOnly:
            return QCoreApplication::translate(
                "Messages",
                "読み取り専用のファイルです。読み取り専用の属性を外してから保存してください。");
        case FileError::DiskFull:
            return QCoreApplication::translate(
                "Messages",
                "ディスクの空き容量が足りません。空き容量を増やしてから保存してください。");
        case FileError::PathTooLong:
            return PathTooLongReason();
        case FileError::SystemError:
            return QCoreApplication::translate("Messages", "書き込み中にエラーが発生しました。");
        // Takes the remaining kinds, OpenFailed among them. Unlike in ReadErrorReason, an
        // enumerator added later lands here without a compiler's notice.
        default:
            return QCoreApplication::translate("Messages", "ファイルを書き込み用に開けません。");
    }
}

QString DescribeFailure(const QString& headline, const QString& path, const QString& reason,
                        const FileResult& result) {
    QString text = headline + u'\n' + path + u'\n' + reason;
    // The system's own words get a fourth line in brackets; with an empty detail the message ends
    // after three lines. The line break is part of the translated text, so a translation has to
    // keep it.
    if (!result.detail.isEmpty()) {
        text += QCoreApplication::translate("Messages", "\n（%1）").arg(result.detail);
    }
    return text;
}

namespace {

// The literal's value as written, on one line: a line break shows as the space the app shows.
QString OneLineValue(const QString& layoutText, const LiteralRecord& literal) {
    // The span counts UTF-16 units of layoutText, begin included and end excluded. The pair CR LF
    // is replaced before the single LF so that it gives one space: "a\r\nb" becomes "a b", while
    // the other order would leave the CR in the text. Entities stay as written.
    return layoutText
        .mid(static_cast<qsizetype>(literal.span.begin),
             static_cast<qsizetype>(literal.span.end - literal.span.begin))
        .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(u'\n', u' ');
}

}  // namespace

// Lets QXmlStreamReader decode the value instead of decoding entities by hand, and falls back to
// OneLineValue when the reader refuses it. The span must lie within layoutText and cover the value
// without its quotes, because the character before it is read as the opening quote.
QString ShownValue(const QString& layoutText, const LiteralRecord& literal) {
    const QString written = layoutText.mid(
        static_cast<qsizetype>(literal.span.begin),
        static_cast<qsizetype>(literal.span.end - literal.span.begin));
    // Most values read as they are written.
    if (std::none_of(written.begin(), written.end(), [](QChar c) {
            // Only these characters can make the parsed value differ from the written one: "&"
            // starts a reference, and XML turns literal tabs and line breaks in an attribute into
            // spaces.
            return c == u'&' || c == u'\n' || c == u'\r' || c == u'\t';
        })) {
        return written;
    }
    // The value alone in an element of its own, in the quotes it never holds unescaped.
    const bool apostrophes = literal.span.begin > 0 &&
                             layoutText[static_cast<qsizetype>(literal.span.begin) - 1] == u'\'';
    // A value in apostrophes may hold bare double quotes, which would end a double-quoted
    // attribute early, so the original quote is used again. For example, 5 &lt; 6 is wrapped as <a
    // v="5 &lt; 6"/> and read back as 5 < 6. Both arguments go into one arg call, which fills the
    // markers in a single pass, so a "%1" inside the value itself is left alone.
    QXmlStreamReader reader(QStringLiteral("<a v=%1%2%1/>")
                                .arg(apostrophes ? QChar(u'\'') : QChar(u'"'), written));
    // Attributes can be read only while the reader stands on the start element. atEnd is also true
    // after an error, so a value that cannot be parsed ends the loop too.
    while (!reader.atEnd() && !reader.isStartElement()) {
        reader.readNext();
    }
    // An entity declared in the layout's own DOCTYPE is unknown to this small document and raises
    // an error here. The value is then shown undecoded.
    if (reader.hasError()) {
        return OneLineValue(layoutText, literal);
    }
    // A line break written as a character reference stays on the warning's one line.
    QString shown = reader.attributes().value(QStringLiteral("v")).toString();
    // The reader has already turned literal line breaks into spaces, but a&#10;b decodes to a real
    // line break and becomes "a b" only here.
    for (QChar& c : shown) {
        c = c == u'\n' || c == u'\r' ? QChar(u' ') : c;
    }
    return shown;
}

QString HardcodedTextWarning(const QString& layoutText, const LiteralRecord& literal) {
    //: In English, the words of Android lint's own report.
    return QCoreApplication::translate("Messages", "文字列リソースになっていない文字列 \"%1\"")
        .arg(ShownValue(layoutText, literal));
}

// Quotes the value through OneLineValue and not ShownValue, because the declaration that gives the
// entity its meaning is not part of the value: &app; 2 is shown as &app; 2.
QString OwnEntityWarning(const QString& layoutText, const LiteralRecord& literal) {
    return QCoreApplication::translate(
               "Messages", "文書型で宣言された実体を使っているため変換しない文字列 \"%1\"")
        .arg(OneLineValue(layoutText, literal));
}

QString OwnEntityNotice(const QStringList& places) {
    return QCoreApplication::translate(
               "Messages",
               "次の文字列は、レイアウトの文書型（DOCTYPE）で宣言された実体を使っているため、"
               "変換せずにそのまま残しました。\n") +
           places.join(u'\n');
}

namespace {

// Replaces character by character, so the length stays the same and CR LF gives two spaces, where
// OneLineValue gives one.
QString OneLine(const std::u16string& text) {
    QString line = QString::fromStdU16String(text);
    for (QChar& c : line) {
        c = c == u'\n' || c == u'\r' ? QChar(u' ') : c;
    }
    return line;
}

// The reasons are phrases without a full stop because LeftCodeTextWarning puts them in brackets
// after the text. None gives an empty string, which would leave those brackets empty.
QString CodeBlockerReason(code::Blocker blocker) {
    switch (blocker) {
        case code::Blocker::NeedsContext:
            return QCoreApplication::translate(
                "Messages", "リソース ID を受け取る形がなく、getString に Context が必要です");
        case code::Blocker::Template:
            return QCoreApplication::translate(
                "Messages", "文字列テンプレートですが、この呼び出しは書式の引数を受け取りません");
        case code::Blocker::Concatenation:
            return QCoreApplication::translate("Messages",
                                               "連結した文字列で、実行時に作られます");
        case code::Blocker::CallOnText:
            return QCoreApplication::translate(
                "Messages", "文字列に呼び出しが続くため、リソース ID を受け取る形にできません");
        case code::Blocker::OutsideComposableScope:
            return QCoreApplication::translate(
                "Messages", "stringResource を呼べる Composable の中か確かめられません");
        case code::Blocker::None:
            break;
    }
    return {};
}

}  // namespace

// Uses the same source text and context as HardcodedTextWarning, so one translation serves both
// layouts and code. A change to one wording has to be made in the other as well.
QString CodeTextWarning(const code::CodeText& text) {
    return QCoreApplication::translate("Messages", "文字列リソースになっていない文字列 \"%1\"")
        .arg(OneLine(text.text));
}

// Unreadable concerns the whole file and quotes no text. The other two reasons quote the text, and
// only Blocked looks at its blocker.
QString LeftCodeTextWarning(const LeftCodeText& left) {
    switch (left.reason) {
        case LeftCodeText::Reason::Unreadable:
            return QCoreApplication::translate(
                "Messages", "Kotlin または Java として読めないため、このファイルの文字列は変換しません");
        case LeftCodeText::Reason::NoNamespace:
            return QCoreApplication::translate(
                       "Messages",
                       "変換しない文字列 \"%1\"（モジュールの namespace がわからず、R "
                       "クラスを参照できません）")
                .arg(OneLine(left.text.text));
        case LeftCodeText::Reason::Blocked:
            break;
    }
    // Both values go into one arg call. With two chained calls, a text that itself contains "%2"
    // would have the reason inserted into it.
    return QCoreApplication::translate("Messages", "変換しない文字列 \"%1\"（%2）")
        .arg(OneLine(left.text.text), CodeBlockerReason(left.text.blocker));
}

QString UnreadDeclarationWarning(const QString& written) {
    if (written.isEmpty()) {
        return QCoreApplication::translate(
            "Messages", "整形式の XML ではないため、lint の設定として読めません。");
    }
    return QCoreApplication::translate("Messages",
                                       "%1 の値を読めません。ほかのフォルダーのモジュールや res "
                                       "フォルダーを見落とすことがあります。")
        .arg(written);
}

// The flags are independent bits, so one name can collect several reasons: kNameInvalid with
// kNameForTwoTexts gives two lines. Without a known flag the result is empty, which
// DescribePlaceholder relies on to leave out its last part.
QString DescribeNameProblems(unsigned flags, const QString& where) {
    QStringList reasons;
    if (flags & kNameInvalid) {
        reasons.append(QCoreApplication::translate(
            "Messages",
            "リソース名として使えない名前です。英字・数字・「_」・「.」だけを使い、数字や"
            "「.」で始めず、Java の予約語にしないでください。"));
    }
    if (flags & kNameForTwoTexts) {
        reasons.append(
            QCoreApplication::translate("Messages",
                                        "ほかの行でも別の値に使われている名前です。ビルドで"
                                        "リソースの重複エラーになります。"));
    }
    // One flag has two wordings. With an empty `where` the other definition is in the strings file
    // itself and the build reports a duplicate. With a path, the definition is elsewhere, and the
    // outcome may instead be a different text for some build types or languages.
    if ((flags & kNameDefinedWithOtherText) && where.isEmpty()) {
        reasons.append(
            QCoreApplication::translate("Messages",
                                        "String XMLに別の値で定義済みの名前です。ビルドで"
                                        "リソースの重複エラーになります。"));
    } else if (flags & kNameDefinedWithOtherText) {
        reasons.append(
            QCoreApplication::translate("Messages",
                                        "%1 に別の値で定義済みの名前です。ビルドでリソースの重複"
                                        "エラーになるか、ビルドの種類や言語によって別の文字列が"
                                        "表示されます。")
                .arg(QDir::toNativeSeparators(where)));
    }
    return reasons.join(u'\n');
}

QString DescribePlaceholder(unsigned flags, const QString& where) {
    QString text = QCoreApplication::translate(
        "Messages",
        "仮の名前です。「値から名前を付ける」（Ctrl+R）で値から名前を付けるか、名前を入力して"
        "ください。");
    if (flags & kNameInvalid) {
        text += QCoreApplication::translate(
            "Messages", "\n仮の名前のまま保存すると、Android のビルドが失敗します。");
    }
    // kNameInvalid is cleared because the lines above have already put it in words that fit a
    // placeholder. With kNameInvalid and kNameForTwoTexts set, DescribeNameProblems adds only the
    // reason about the two texts.
    const QString others = DescribeNameProblems(flags & ~kNameInvalid, where);
    return others.isEmpty() ? text : text + u'\n' + others;
}

// Counts of zero are left out. With attention 2 and placeholders 3 the caption is "編集(&E)（要確認
// 2・仮の名前 3）"; with attention 0 the separator goes too. The count is passed to translate, which
// fills %n and lets a translation choose its plural form.
QString EditTabText(const NameCounts& counts) {
    QStringList parts;
    if (counts.attention > 0) {
        //: In the list's tab: rows whose names need attention.
        parts.append(
            QCoreApplication::translate("Messages", "要確認 %n", nullptr, counts.attention));
    }
    if (counts.placeholders > 0) {
        //: In the list's tab: rows still carrying their placeholder name.
        parts.append(
            QCoreApplication::translate("Messages", "仮の名前 %n", nullptr, counts.placeholders));
    }
    if (parts.isEmpty()) {
        //: The tab of the name/value list.
        return QCoreApplication::translate("Messages", "編集(&E)");
    }
    //: Separates the counts in the list's tab.
    const QString separator = QCoreApplication::translate("Messages", "・");
    //: The tab of the name/value list with its counts.
    return QCoreApplication::translate("Messages", "編集(&E)（%1）").arg(parts.join(separator));
}

// Both captions keep the mnemonic C, so the shortcut does not change with the result.
QString ConvertTabText(bool nothingConverted) {
    //: The tab of the converted layouts and strings.xml.
    return nothingConverted
               ? QCoreApplication::translate("Messages", "変換(&C)（変換する文字列なし）")
               : QCoreApplication::translate("Messages", "変換(&C)");
}

// Puts together a sentence with the counts, a line for each kind of problem, a hint for
// placeholders and the closing question. Attention 2 and placeholders 1 start it with "要確認の名前が 2
// 行、仮の名前のままの行が 1 行あります". At least one of the two must be above zero, or the sentence consists of
// its ending alone.
QString MarkedNamesQuestion(const NameCounts& counts) {
    QString text;
    if (counts.attention > 0) {
        text = QCoreApplication::translate("Messages", "要確認の名前が %n 行", nullptr,
                                           counts.attention);
    }
    if (counts.placeholders > 0) {
        text += (text.isEmpty() ? QString() : QCoreApplication::translate("Messages", "、")) +
                QCoreApplication::translate("Messages", "仮の名前のままの行が %n 行", nullptr,
                                            counts.placeholders);
    }
    //: Ends the sentence that counts the marked rows ("… rows need attention").
    text += QCoreApplication::translate("Messages", "あります");
    // A row with several problems can count under several kinds, so these numbers may add up to
    // more than counts.attention.
    const std::pair<int, QString> kinds[] = {
        {counts.invalid, QCoreApplication::translate("Messages", "リソース名として使えない名前")},
        {counts.forTwoTexts,
         QCoreApplication::translate("Messages", "ほかの行で別の値に使われている名前")},
        {counts.definedWithOtherText,
         QCoreApplication::translate("Messages", "String XMLに別の値で定義済みの名前")},
    };
    for (const auto& [count, kind] : kinds) {
        if (count > 0) {
            // The first arg fills %1 and the second %2. Chaining them works as long as the text of
            // a kind holds no marker of its own.
            text += QCoreApplication::translate("Messages", "\n・%1：%2 行").arg(kind).arg(count);
        }
    }
    if (counts.placeholders > 0) {
        text += QCoreApplication::translate(
            "Messages", "\n仮の名前には「値から名前を付ける」（Ctrl+R）で名前を付けられます。");
    }
    // A placeholder breaks the build only when its name is one the build rejects.
    if (counts.attention > 0 || counts.invalidPlaceholders > 0) {
        return text + QCoreApplication::translate(
                          "Messages",
                          "\nこのまま保存すると、Android のビルドが失敗します。保存しますか？");
    }
    // Reached when no name is known to break the build, for example with attention 0, placeholders
    // 3 and invalidPlaceholders 0. The question then gives no warning of a failed build.
    return text + QCoreApplication::translate("Messages", "\n仮の名前のまま保存しますか？");
}

// The phrase for the occasion is joined between two translated pieces, so a translation has to
// read correctly in the same order: statement, occasion, question.
QString UnsavedListQuestion(ListLoss loss) {
    const QString before = loss == ListLoss::Close
                               ? QCoreApplication::translate("Messages", "閉じる前に")
                               : QCoreApplication::translate("Messages", "解析し直す前に");
    return QCoreApplication::translate("Messages", "一覧の変更を保存していません\n") + before +
           QCoreApplication::translate(
               "Messages",
               "保存しますか？保存しないと、解析または保存の後に一覧で行った変更は"
               "失われます。");
}

// Prints the numbers as they come; a caller whose positions count from 0 has to add 1 first.
QString NotWellFormedReason(qint64 line, qint64 column) {
    return QCoreApplication::translate("Messages", "整形式の XML ではありません（%1 行 %2 列）。")
        .arg(line)
        .arg(column);
}

QString MissingResourcesEndReason() {
    return QCoreApplication::translate(
        "Messages", "</resources> がないため、新しい項目を入れる場所がありません。");
}

QString ChangedOnDiskReason() {
    return QCoreApplication::translate(
        "Messages", "読み込んだ後で、ほかのプログラムがファイルを変更しています。");
}

// The index ties everything together: paths must be in the order that result.changed and
// result.failed refer to. With paths a, b, c, changed {true, false, false} and an empty
// newContentPath, a is listed as new and b and c as unchanged.
QString DescribeSaveState(const std::vector<QString>& paths, const SaveResult& result) {
    QStringList newContent;
    QStringList oldContent;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // A file that holds neither content is told of apart, below.
        if (!result.newContentPath.isEmpty() && static_cast<int>(i) == result.failed) {
            // Only a non-empty newContentPath takes the failed file out of the lists. Otherwise it
            // is listed by its entry in changed, and an index beyond the end of changed counts as
            // unchanged.
            continue;
        }
        (i < result.changed.size() && result.changed[i] ? newContent : oldContent)
            .append(QStringLiteral("  ") + paths[i]);
    }
    QString text;
    if (!newContent.isEmpty()) {
        text += QCoreApplication::translate("Messages", "新しい内容になったファイル：\n") +
                newContent.join(u'\n');
    }
    // join puts no line break after the last path, so the second group brings its own when a first
    // group precedes it.
    if (!oldContent.isEmpty()) {
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) +
                QCoreApplication::translate("Messages", "変更していないファイル：\n") +
                oldContent.join(u'\n');
    }
    // Tested before backupPath because this case uses both: the file at its own path is gone, and
    // its old and new contents lie in two other files. result.failed must be a valid index here.
    if (!result.newContentPath.isEmpty()) {
        text += QCoreApplication::translate(
                    "Messages",
                    "\n元の内容にも新しい内容にも戻せず、次のファイルがなくなっています：\n  %1"
                    "\n元の内容：\n  %2\n新しい内容：\n  %3")
                    .arg(paths[static_cast<std::size_t>(result.failed)], result.backupPath,
                         result.newContentPath);
    } else if (!result.backupPath.isEmpty()) {
        text +=
            QCoreApplication::translate(
                "Messages", "\n元に戻せなかったファイルの元の内容は次のファイルにあります：\n") +
            result.backupPath;
    }
    return text;
}

// Call it only when a file failed: result.failed is used as an index without a check, and a
// negative value would become a huge one. changedOnDisk takes precedence over the error code in
// choosing the reason, but result.error still supplies the detail line.
QString DescribeSaveFailure(const std::vector<QString>& paths, const SaveResult& result) {
    const QString reason =
        result.changedOnDisk ? ChangedOnDiskReason() : WriteErrorReason(result.error);
    return DescribeFailure(QCoreApplication::translate("Messages", "ファイルを保存できません"),
                           paths[static_cast<std::size_t>(result.failed)], reason, result.error) +
           u'\n' + DescribeSaveState(paths, result);
}

// The joined paths end without a line break, so the sentence after them starts with one;
// translations have to keep it. OtherFilesQuestion is built in the same way.
QString ChangedOnDiskQuestion(const QStringList& paths) {
    return QCoreApplication::translate("Messages",
                                       "解析の後で、ほかのプログラムがファイルを変更しています\n") +
           paths.join(u'\n') +
           QCoreApplication::translate("Messages",
                                       "\n保存すると、その変更は失われます。上書きしますか？");
}

// The order carries the meaning: first the files that saving will write, then those in the input
// fields, which it leaves alone.
QString OtherFilesQuestion(const QStringList& parsed, const QStringList& named) {
    return QCoreApplication::translate("Messages", "一覧は次のファイルから解析したものです\n") +
           parsed.join(u'\n') +
           QCoreApplication::translate("Messages", "\n入力欄には別のファイルが指定されています\n") +
           named.join(u'\n') +
           QCoreApplication::translate("Messages",
                                       "\n保存すると、解析したファイルに書き込みます（入力欄の"
                                       "ファイルには書き込みません）。保存しますか？");
}

}  // namespace tessaly::core
