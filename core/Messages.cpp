#include "core/Messages.h"

#include "engine/ConversionRules.h"

namespace tessaly::core {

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
        case FileError::OpenFailed:
        case FileError::WriteFailed:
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

QString DescribeNameProblems(unsigned flags) {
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
    if (flags & kNameDefinedWithOtherText) {
        reasons.append(
            QStringLiteral("String XMLに別の値で定義済みの名前です。ビルドで"
                           "リソースの重複エラーになります。"));
    }
    return reasons.join(u'\n');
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
    if (!result.backupPath.isEmpty()) {
        text += QStringLiteral("\n元に戻せなかったファイルの元の内容は次のファイルにあります：\n") +
                result.backupPath;
    }
    return text;
}

}  // namespace tessaly::core
