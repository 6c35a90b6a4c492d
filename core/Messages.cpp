#include "core/Messages.h"

#include <QCoreApplication>
#include <QDir>

#include "engine/ConversionRules.h"

#include <utility>

namespace tessaly::core {

namespace {

QString PathTooLongReason() {
    return QCoreApplication::translate(
        "Messages", "パスが長すぎます。短いパスのフォルダーに移してから、もう一度お試しください。");
}

}  // namespace

QString ReadErrorReason(const FileResult& result) {
    switch (result.error) {
        case FileError::AccessDenied:
            return QStringLiteral("ファイルを読み取る権限がありません。");
        case FileError::ReadFailed:
            return QStringLiteral("ファイルの読み込み中にエラーが発生しました。");
        case FileError::BigEndianUtf16:
            return QStringLiteral(
                "UTF-16 ビッグエンディアン（FE FF で始まるファイル）には対応していません。");
        case FileError::InvalidUtf8:
            return QStringLiteral("UTF-8 として正しくないバイトが含まれています。");
        case FileError::InvalidUtf16:
            return QStringLiteral("UTF-16 として正しくないデータが含まれています。");
        case FileError::NotRegularFile:
            return QStringLiteral("通常のファイルではありません（名前付きパイプ、デバイスなど）。");
        case FileError::TooLarge:
            return QStringLiteral(
                       "ファイルが大きすぎます（%L1 バイト）。読み込めるのは %L2 "
                       "バイト（64 MiB）までです。")
                .arg(result.size)
                .arg(kMaxTextFileSize);
        case FileError::Utf32:
            return QStringLiteral("UTF-32 のファイルには対応していません。");
        case FileError::NulCharacter:
            return QStringLiteral("XML で使えない文字 U+0000（NUL）が含まれています。");
        case FileError::InUse:
            return QStringLiteral("ほかのプログラムがファイルを開いているため、読み取れません。");
        case FileError::PathTooLong:
            return PathTooLongReason();
        case FileError::OpenFailed:
        case FileError::WriteFailed:
        case FileError::ReadOnly:
        case FileError::DiskFull:
        case FileError::SystemError:
        case FileError::None:
            break;
    }
    return QStringLiteral("ファイルを開けません。");
}

QString WriteErrorReason(const FileResult& result) {
    switch (result.error) {
        case FileError::AccessDenied:
            return QStringLiteral("ファイルまたはフォルダーに書き込む権限がありません。");
        case FileError::WriteFailed:
            return QStringLiteral(
                "書き込み中にエラーが発生しました。ディスクの空き容量を確認してください。");
        case FileError::NotRegularFile:
            return QStringLiteral("通常のファイルではありません（名前付きパイプ、デバイスなど）。");
        case FileError::TooLarge:
        case FileError::ReadFailed:
            return QStringLiteral("元の内容を控えとして読み込めません。");
        case FileError::InUse:
            return QStringLiteral(
                "ほかのプログラムがファイルを開いているため、書き込めません。そのプログラムで"
                "ファイルを閉じてから保存してください。");
        case FileError::ReadOnly:
            return QStringLiteral(
                "読み取り専用のファイルです。読み取り専用の属性を外してから保存してください。");
        case FileError::DiskFull:
            return QCoreApplication::translate(
                "Messages",
                "ディスクの空き容量が足りません。空き容量を増やしてから保存してください。");
        case FileError::PathTooLong:
            return PathTooLongReason();
        case FileError::SystemError:
            return QCoreApplication::translate("Messages", "書き込み中にエラーが発生しました。");
        default:
            return QStringLiteral("ファイルを書き込み用に開けません。");
    }
}

QString DescribeFailure(const QString& headline, const QString& path, const QString& reason,
                        const FileResult& result) {
    QString text = headline + u'\n' + path + u'\n' + reason;
    if (!result.detail.isEmpty()) {
        text += QStringLiteral("\n（%1）").arg(result.detail);
    }
    return text;
}

namespace {

// The literal's value as written, on one line: a line break shows as the space the app shows.
QString OneLineValue(const QString& layoutText, const LiteralRecord& literal) {
    return layoutText
        .mid(static_cast<qsizetype>(literal.span.begin),
             static_cast<qsizetype>(literal.span.end - literal.span.begin))
        .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
        .replace(u'\n', u' ');
}

}  // namespace

QString HardcodedTextWarning(const QString& layoutText, const LiteralRecord& literal) {
    return QStringLiteral("文字列リソースになっていない文字列 \"%1\"")
        .arg(OneLineValue(layoutText, literal));
}

QString OwnEntityWarning(const QString& layoutText, const LiteralRecord& literal) {
    return QStringLiteral("文書型で宣言された実体を使っているため変換しない文字列 \"%1\"")
        .arg(OneLineValue(layoutText, literal));
}

QString OwnEntityNotice(const QStringList& places) {
    return QStringLiteral(
               "次の文字列は、レイアウトの文書型（DOCTYPE）で宣言された実体を使っているため、"
               "変換せずにそのまま残しました。\n") +
           places.join(u'\n');
}

QString DescribeNameProblems(unsigned flags, const QString& where) {
    QStringList reasons;
    if (flags & kNameInvalid) {
        reasons.append(QStringLiteral(
            "リソース名として使えない名前です。英字・数字・「_」・「.」だけを使い、数字や"
            "「.」で始めず、Java の予約語にしないでください。"));
    }
    if (flags & kNameForTwoTexts) {
        reasons.append(
            QStringLiteral("ほかの行でも別の値に使われている名前です。ビルドで"
                           "リソースの重複エラーになります。"));
    }
    if ((flags & kNameDefinedWithOtherText) && where.isEmpty()) {
        reasons.append(
            QStringLiteral("String XMLに別の値で定義済みの名前です。ビルドで"
                           "リソースの重複エラーになります。"));
    } else if (flags & kNameDefinedWithOtherText) {
        reasons.append(
            QStringLiteral("%1 に別の値で定義済みの名前です。ビルドでリソースの重複エラーになるか、"
                           "ビルドの種類や言語によって別の文字列が表示されます。")
                .arg(QDir::toNativeSeparators(where)));
    }
    return reasons.join(u'\n');
}

QString DescribePlaceholder(unsigned flags, const QString& where) {
    QString text = QStringLiteral(
        "仮の名前です。「値から名前を付ける」（Ctrl+R）で値から名前を付けるか、名前を入力して"
        "ください。");
    if (flags & kNameInvalid) {
        text += QStringLiteral("\n仮の名前のまま保存すると、Android のビルドが失敗します。");
    }
    const QString others = DescribeNameProblems(flags & ~kNameInvalid, where);
    return others.isEmpty() ? text : text + u'\n' + others;
}

QString EditTabText(const NameCounts& counts) {
    QStringList parts;
    if (counts.attention > 0) {
        parts.append(QStringLiteral("要確認 %1").arg(counts.attention));
    }
    if (counts.placeholders > 0) {
        parts.append(QStringLiteral("仮の名前 %1").arg(counts.placeholders));
    }
    return parts.isEmpty() ? QStringLiteral("編集(&E)")
                           : QStringLiteral("編集(&E)（%1）").arg(parts.join(u'・'));
}

QString ConvertTabText(bool nothingConverted) {
    return nothingConverted ? QStringLiteral("変換(&C)（変換する文字列なし）")
                            : QStringLiteral("変換(&C)");
}

QString MarkedNamesQuestion(const NameCounts& counts) {
    QString text;
    if (counts.attention > 0) {
        text = QStringLiteral("要確認の名前が %1 行").arg(counts.attention);
    }
    if (counts.placeholders > 0) {
        text += (text.isEmpty() ? QString() : QStringLiteral("、")) +
                QStringLiteral("仮の名前のままの行が %1 行").arg(counts.placeholders);
    }
    text += QStringLiteral("あります");
    const std::pair<int, QString> kinds[] = {
        {counts.invalid, QStringLiteral("リソース名として使えない名前")},
        {counts.forTwoTexts, QStringLiteral("ほかの行で別の値に使われている名前")},
        {counts.definedWithOtherText, QStringLiteral("String XMLに別の値で定義済みの名前")},
    };
    for (const auto& [count, kind] : kinds) {
        if (count > 0) {
            text += QStringLiteral("\n・%1：%2 行").arg(kind).arg(count);
        }
    }
    if (counts.placeholders > 0) {
        text +=
            QStringLiteral("\n仮の名前には「値から名前を付ける」（Ctrl+R）で名前を付けられます。");
    }
    // A placeholder breaks the build only when its name is one the build rejects.
    if (counts.attention > 0 || counts.invalidPlaceholders > 0) {
        return text +
               QStringLiteral("\nこのまま保存すると、Android のビルドが失敗します。保存しますか？");
    }
    return text + QStringLiteral("\n仮の名前のまま保存しますか？");
}

QString UnsavedListQuestion(ListLoss loss) {
    const QString before =
        loss == ListLoss::Close ? QStringLiteral("閉じる前に") : QStringLiteral("解析し直す前に");
    return QStringLiteral("一覧の変更を保存していません\n") + before +
           QStringLiteral(
               "保存しますか？保存しないと、解析または保存の後に一覧で行った変更は"
               "失われます。");
}

QString NotWellFormedReason(qint64 line, qint64 column) {
    return QStringLiteral("整形式の XML ではありません（%1 行 %2 列）。").arg(line).arg(column);
}

QString MissingResourcesEndReason() {
    return QStringLiteral("</resources> がないため、新しい項目を入れる場所がありません。");
}

QString ChangedOnDiskReason() {
    return QStringLiteral("読み込んだ後で、ほかのプログラムがファイルを変更しています。");
}

QString DescribeSaveState(const std::vector<QString>& paths, const SaveResult& result) {
    QStringList newContent;
    QStringList oldContent;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // A file that holds neither content is told of apart, below.
        if (!result.newContentPath.isEmpty() && static_cast<int>(i) == result.failed) {
            continue;
        }
        (i < result.changed.size() && result.changed[i] ? newContent : oldContent)
            .append(QStringLiteral("  ") + paths[i]);
    }
    QString text;
    if (!newContent.isEmpty()) {
        text += QStringLiteral("新しい内容になったファイル：\n") + newContent.join(u'\n');
    }
    if (!oldContent.isEmpty()) {
        text += (text.isEmpty() ? QString() : QStringLiteral("\n")) +
                QStringLiteral("変更していないファイル：\n") + oldContent.join(u'\n');
    }
    if (!result.newContentPath.isEmpty()) {
        text += QCoreApplication::translate(
                    "Messages",
                    "\n元の内容にも新しい内容にも戻せず、次のファイルがなくなっています：\n  %1"
                    "\n元の内容：\n  %2\n新しい内容：\n  %3")
                    .arg(paths[static_cast<std::size_t>(result.failed)], result.backupPath,
                         result.newContentPath);
    } else if (!result.backupPath.isEmpty()) {
        text += QStringLiteral("\n元に戻せなかったファイルの元の内容は次のファイルにあります：\n") +
                result.backupPath;
    }
    return text;
}

QString DescribeSaveFailure(const std::vector<QString>& paths, const SaveResult& result) {
    const QString reason =
        result.changedOnDisk ? ChangedOnDiskReason() : WriteErrorReason(result.error);
    return DescribeFailure(QStringLiteral("ファイルを保存できません"),
                           paths[static_cast<std::size_t>(result.failed)], reason, result.error) +
           u'\n' + DescribeSaveState(paths, result);
}

QString ChangedOnDiskQuestion(const QStringList& paths) {
    return QStringLiteral("解析の後で、ほかのプログラムがファイルを変更しています\n") +
           paths.join(u'\n') +
           QStringLiteral("\n保存すると、その変更は失われます。上書きしますか？");
}

QString OtherFilesQuestion(const QStringList& parsed, const QStringList& named) {
    return QStringLiteral("一覧は次のファイルから解析したものです\n") + parsed.join(u'\n') +
           QStringLiteral("\n入力欄には別のファイルが指定されています\n") + named.join(u'\n') +
           QStringLiteral("\n保存すると、解析したファイルに書き込みます（入力欄のファイルには"
                          "書き込みません）。保存しますか？");
}

}  // namespace tessaly::core
