// The commands Parse and Save and the return of the list's edits into the results.
#include <QAction>
#include <QByteArray>
#include <QPlainTextEdit>

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "engine/Engine.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "panels/TessalyStringResourceOptionDlg.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "platform/PathTests.h"
#include "platform/TextFile.h"
#include "res/Resources.h"

namespace {

using tessaly::platform::FileError;
using tessaly::platform::FileResult;

const QString kMissingFileCaption = QStringLiteral("ファイルなしエラー");
const QString kReadErrorCaption = QStringLiteral("ファイル読み込みエラー");
const QString kSaveErrorCaption = QStringLiteral("ファイル保存エラー");

// The two files, as the messages name them.
const QString kLayoutXml = QStringLiteral("レイアウト XML");
const QString kStringsXml = QStringLiteral("String XML");

tessaly::Text ToText(const QString& text) {
    return text.toStdU16String();
}

QString FromText(const tessaly::Text& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// Shows an output without copying it first: the edit keeps a copy of its own, so the table's text
// is only lent for the call.
void ShowOutput(QPlainTextEdit* edit, const tessaly::Text& text) {
    edit->setPlainText(QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                            static_cast<qsizetype>(text.size())));
}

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
        default:
            return QStringLiteral("ファイルを書き込み用に開けません。");
    }
}

// "<what>を<verb>ません" on the first line, then the path, the reason and the system's own words.
QString DescribeFailure(const QString& headline, const QString& path, const QString& reason,
                        const FileResult& result) {
    QString text = headline + u'\n' + path + u'\n' + reason;
    if (!result.detail.isEmpty()) {
        text += QStringLiteral("\n（%1）").arg(result.detail);
    }
    return text;
}

QByteArray EncodeForSave(const tessaly::Text& output, const QString& lineEnding) {
    return tessaly::platform::EncodeUtf8WithLineEnding(output, lineEnding.toStdString());
}

}  // namespace

void CTessalyDlg::OnParse() {
    QString layoutText;
    QString stringsText;
    if (m_importMethod == 0) {
        if (tessaly::platform::ClipboardHasText()) {
            ReadClipboardText(layoutText);
        }
        stringsText = QString::fromUtf16(tessaly::kEmptyStringsDocument.data(),
                                         tessaly::kEmptyStringsDocument.size());
    } else {
        const QString layoutPath = m_pFileModeDlg->m_editLayoutPath->text();
        const QString stringsPath = m_pFileModeDlg->m_editStringsPath->text();
        if (!CheckInputFiles(layoutPath, stringsPath)) {
            return;
        }
        // Both files are read completely before anything changes, so a file that cannot be read
        // leaves the results, the list and Save exactly as they were.
        if (!ReadInputFile(layoutPath, kLayoutXml, layoutText) ||
            !ReadInputFile(stringsPath, kStringsXml, stringsText)) {
            return;
        }
    }
    ConvertAndShow(stringsText, layoutText);
    FindCommand(tessaly::res::ID_FILE_SAVE)->setEnabled(true);
}

bool CTessalyDlg::ReadInputFile(const QString& path, const QString& what, QString& text) {
    const FileResult result = tessaly::platform::ReadTextFile(path, text);
    if (result.ok()) {
        return true;
    }
    tessaly::platform::ShowWarning(this,
                                   DescribeFailure(what + QStringLiteral("を読み込めません"), path,
                                                   ReadErrorReason(result), result),
                                   kReadErrorCaption);
    return false;
}

void CTessalyDlg::ConvertAndShow(const QString& stringsText, const QString& layoutText) {
    const QString prefix = m_pOptionDlg->m_editPrefix->text();
    const QString suffix = m_pOptionDlg->m_editSuffix->text();
    tessaly::ExtractStringResources(ToText(stringsText), ToText(prefix), m_table,
                                    ToText(layoutText), ToText(suffix));

    ShowOutput(m_editLayoutResult, m_table.layoutOutput);
    ShowOutput(m_editStringsResult, m_table.stringsOutput);

    m_listEntries->DeleteAllItems();
    int row = 0;
    for (const tessaly::Text& name : m_table.generatedNames) {
        m_listEntries->InsertItem(row, FromText(name));
        m_listEntries->SetItemText(row, 1, FromText(m_table.valuesByName.at(name)));
        ++row;
    }
}

bool CTessalyDlg::CheckInputFiles(const QString& layoutPath, const QString& stringsPath) {
    using tessaly::platform::PathFileExists;
    using tessaly::platform::PathIsDirectory;
    bool found = true;
    if (!PathFileExists(layoutPath) || PathIsDirectory(layoutPath)) {
        tessaly::platform::ShowWarning(this, QStringLiteral("レイアウト XMLが見つかりません"),
                                       kMissingFileCaption);
        found = false;
    }
    if (!PathFileExists(stringsPath) || PathIsDirectory(stringsPath)) {
        tessaly::platform::ShowWarning(this, QStringLiteral("String XMLが見つかりません"),
                                       kMissingFileCaption);
        found = false;
    }
    return found;
}

void CTessalyDlg::ReadClipboardText(QString& text) {
    tessaly::platform::ReadClipboardText(text);
}

void CTessalyDlg::OnSave() {
    const QString layoutPath = m_pFileModeDlg->m_editLayoutPath->text();
    const QString stringsPath = m_pFileModeDlg->m_editStringsPath->text();
    if (!CheckInputFiles(layoutPath, stringsPath)) {
        return;
    }
    // Both texts are ready before either file is touched.
    const QByteArray layoutBytes = EncodeForSave(m_table.layoutOutput, m_lineEnding);
    const QByteArray stringsBytes = EncodeForSave(m_table.stringsOutput, m_lineEnding);

    const tessaly::platform::FilePairResult result = tessaly::platform::ReplaceFilePairContents(
        layoutPath, layoutBytes, stringsPath, stringsBytes);
    if (!result.first.ok()) {
        // The two files belong together: a strings file with entries that the layout does not
        // refer to yet would be half a save.
        tessaly::platform::ShowWarning(
            this,
            DescribeFailure(kLayoutXml + QStringLiteral("を保存できません"), layoutPath,
                            WriteErrorReason(result.first), result.first) +
                QStringLiteral("\nどちらのファイルも変更していません。"),
            kSaveErrorCaption);
        return;
    }
    if (!result.second.ok()) {
        tessaly::platform::ShowWarning(
            this,
            DescribeFailure(kStringsXml + QStringLiteral("を保存できません"), stringsPath,
                            WriteErrorReason(result.second), result.second) +
                QStringLiteral("\nString XMLは変更していません。レイアウト XMLは保存しました。"),
            kSaveErrorCaption);
    }
}

void CTessalyDlg::SyncListToOutputs() {
    const std::size_t count = m_table.generatedNames.size();
    tessaly::ResourceEntryList entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(i);
        entries.push_back({ToText(m_listEntries->GetItemText(row, 0)),
                           ToText(m_listEntries->GetItemText(row, 1))});
    }
    tessaly::ApplyResourceNames(m_table, entries);
    tessaly::MergeStringResources(entries, m_table);
    ShowOutput(m_editLayoutResult, m_table.layoutOutput);
    ShowOutput(m_editStringsResult, m_table.stringsOutput);
}
