// The commands Parse and Save and the return of the list's edits into the results.
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QPlainTextEdit>

#include <QFileInfo>
#include <QSignalBlocker>
#include <QTabWidget>

#include <functional>
#include <new>

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "core/FilePairSave.h"
#include "core/Messages.h"
#include "core/PathTests.h"
#include "core/StringsDocument.h"
#include "core/TextFile.h"
#include "engine/AndroidRules.h"
#include "engine/ConversionRules.h"
#include "engine/Engine.h"
#include "engine/Naming.h"
#include "panels/DropEdit.h"
#include "panels/TessalyFileModeDlg.h"
#include "panels/TessalyStringResourceOptionDlg.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "res/Resources.h"

namespace {

using tessaly::core::FileError;
using tessaly::core::FileIdentity;
using tessaly::core::FileResult;

const QString kMissingFileCaption = QStringLiteral("ファイルなしエラー");
const QString kReadErrorCaption = QStringLiteral("ファイル読み込みエラー");
const QString kSaveErrorCaption = QStringLiteral("ファイル保存エラー");
const QString kSameFileCaption = QStringLiteral("ファイル指定エラー");
const QString kContentWarningCaption = QStringLiteral("ファイル内容の警告");
const QString kChangedCaption = QStringLiteral("ファイル変更の確認");
const QString kMemoryCaption = QStringLiteral("メモリ不足");
const QString kOverwriteCaption = QStringLiteral("ファイル上書きの確認");
const QString kNamesCaption = QStringLiteral("リソース名の確認");
const QString kNothingChanged = QStringLiteral("どちらのファイルも変更していません。");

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

using tessaly::core::DescribeFailure;
using tessaly::core::ReadErrorReason;
using tessaly::core::WriteErrorReason;

QByteArray EncodeForSave(const tessaly::Text& output, const QString& lineEnding) {
    return tessaly::core::EncodeUtf8WithLineEnding(output, lineEnding.toStdString());
}

// Both outputs from the rows: the layout gets every row's name, strings.xml the entries to write.
void RegenerateOutputs(tessaly::StringResourceTable& table, const tessaly::ResourceEntryList& rows,
                       const tessaly::ExistingStrings& existing) {
    tessaly::ApplyResourceNames(table, rows);
    tessaly::MergeStringResources(tessaly::EntriesToWrite(rows, existing), table);
}

// What is wrong with the name of each row for an Android build, in the words of the list's
// tooltips; empty for a row whose name is fine.
QStringList NameProblems(const tessaly::ResourceEntryList& rows,
                         const tessaly::ExistingStrings& existing) {
    QStringList problems;
    for (const unsigned flags : tessaly::FindNameProblems(rows, existing)) {
        problems.append(tessaly::core::DescribeNameProblems(flags));
    }
    return problems;
}

// What became of the two files after a failed save, for the last line of its message.
QString DescribePairState(const tessaly::core::PairSaveResult& result) {
    if (!result.backupPath.isEmpty()) {
        const QString what = result.failed == 0 ? kStringsXml : kLayoutXml;
        return what +
               QStringLiteral("を元に戻せませんでした。元の内容は次のファイルにあります：\n") +
               result.backupPath;
    }
    if (result.changed[result.failed]) {
        return QStringLiteral(
            "新しい内容に置き換えましたが、ディスクへの書き込みを確認できませんでした。");
    }
    if (result.changed[0]) {
        return QStringLiteral(
            "String XMLには新しい項目を保存済みです。レイアウト XMLは変更していません。");
    }
    return kNothingChanged;
}

// The pointer shows that a command is running; a box it opens gets the ordinary pointer back
// while it waits for the user.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs one command. Running out of memory ends the command with a message instead of the
// program: each command changes the window only once its work is done, so nothing has changed.
void RunCommand(QWidget* owner, const QString& name, const std::function<void()>& command) {
    try {
        const BusyCursor busy;
        command();
    } catch (const std::bad_alloc&) {
        tessaly::platform::ShowWarning(
            owner,
            QStringLiteral("メモリが足りないため、%1を中止しました。\n").arg(name) +
                kNothingChanged,
            kMemoryCaption);
    }
}

}  // namespace

void CTessalyDlg::OnParse() {
    RunCommand(this, QStringLiteral("解析"), [this] {
        QString layoutText;
        QString stringsText;
        ReadFile layoutRead;
        ReadFile stringsRead;
        if (m_importMethod == 0) {
            if (tessaly::platform::ClipboardHasText()) {
                ReadClipboardText(layoutText);
            }
            stringsText = QString::fromUtf16(tessaly::kEmptyStringsDocument.data(),
                                             tessaly::kEmptyStringsDocument.size());
            layoutRead.lineEnding = tessaly::core::FirstLineBreak(layoutText);
            stringsRead.lineEnding = tessaly::core::FirstLineBreak(stringsText);
        } else {
            layoutRead.path = m_pFileModeDlg->m_editLayoutPath->text();
            stringsRead.path = m_pFileModeDlg->m_editStringsPath->text();
            if (!CheckInputFiles(layoutRead.path, stringsRead.path) ||
                !CheckDistinctFiles(layoutRead.path, stringsRead.path)) {
                return;
            }
            // Both files are read completely before anything changes, so a file that cannot be
            // read leaves the results, the list and Save exactly as they were.
            if (!ReadInputFile(layoutRead.path, kLayoutXml, layoutText, layoutRead.identity,
                               layoutRead.lineEnding) ||
                !ReadInputFile(stringsRead.path, kStringsXml, stringsText, stringsRead.identity,
                               stringsRead.lineEnding)) {
                return;
            }
            tessaly::core::OpenEmptyResourcesElement(stringsText);
        }
        const bool withoutClosingTag = !stringsText.contains(u"</resources>");
        m_existingStrings = tessaly::core::ReadExistingStrings(stringsText);
        m_layoutBaseName =
            layoutRead.path.isEmpty() ? QString() : QFileInfo(layoutRead.path).completeBaseName();
        ConvertAndShow(stringsText, layoutText);
        m_layoutFileRead = layoutRead;
        m_stringsFileRead = stringsRead;
        m_stringsWithoutClosingTag = withoutClosingTag;
        m_unsavedEdits = false;
        ShowSaved(false);
        FindCommand(tessaly::res::ID_FILE_SAVE)->setEnabled(true);
        FindCommand(tessaly::res::ID_FILE_NAME_FROM_VALUES)->setEnabled(true);
        if (withoutClosingTag) {
            tessaly::platform::ShowWarning(
                this,
                QStringLiteral("String XMLに </resources> がありません\n") + stringsRead.path +
                    QStringLiteral("\n新しい項目を入れる場所がないため、このファイルには保存できま"
                                   "せん（保存すると元の内容が失われます）。"),
                kContentWarningCaption);
        }
    });
}

bool CTessalyDlg::ReadInputFile(const QString& path, const QString& what, QString& text,
                                FileIdentity& identity, QString& lineEnding) {
    const FileResult result = tessaly::core::ReadTextFile(path, text, &identity, &lineEnding);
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
    // Converted aside and then taken over, so that a conversion that runs out of memory leaves
    // the last one as it was.
    tessaly::StringResourceTable table;
    table.lineEnding = m_table.lineEnding;
    tessaly::ExtractStringResources(ToText(stringsText), ToText(prefix), table, ToText(layoutText),
                                    ToText(suffix));
    tessaly::ResourceEntryList rows;
    for (const tessaly::Text& name : table.generatedNames) {
        rows.push_back({name, table.valuesByName.at(name)});
    }
    RegenerateOutputs(table, rows, m_existingStrings);
    m_table = std::move(table);

    ShowOutput(m_editLayoutResult, m_table.layoutOutput);
    ShowOutput(m_editStringsResult, m_table.stringsOutput);

    {
        // Filled in one go: the names are checked once, below, not for every cell.
        const QSignalBlocker quiet(m_listEntries);
        m_listEntries->DeleteAllItems();
        int row = 0;
        for (const tessaly::ResourceEntry& entry : rows) {
            m_listEntries->InsertItem(row, FromText(entry.name));
            m_listEntries->SetItemText(row, 1, FromText(entry.value));
            ++row;
        }
    }
    UpdateNameChecks();
}

bool CTessalyDlg::CheckInputFiles(const QString& layoutPath, const QString& stringsPath) {
    using tessaly::core::PathFileExists;
    using tessaly::core::PathIsDirectory;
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

// Saving would write the strings output over the layout just saved: the two must be two files,
// however their paths are written.
bool CTessalyDlg::CheckDistinctFiles(const QString& layoutPath, const QString& stringsPath) {
    if (!tessaly::core::IsSameFile(layoutPath, stringsPath)) {
        return true;
    }
    tessaly::platform::ShowWarning(
        this,
        QStringLiteral("レイアウト XMLと String XMLに同じファイルが指定されています\n") +
            layoutPath + u'\n' + stringsPath +
            QStringLiteral("\n別々のファイルを指定してください。"),
        kSameFileCaption);
    return false;
}

void CTessalyDlg::ReadClipboardText(QString& text) {
    tessaly::platform::ReadClipboardText(text);
}

// Asks before Save writes over changes that another program made to a file since Parse read it.
bool CTessalyDlg::ConfirmOverwriteOfChanges(const QString& layoutPath, const QString& stringsPath) {
    QString changed;
    const std::pair<const ReadFile*, QString> files[] = {{&m_layoutFileRead, layoutPath},
                                                         {&m_stringsFileRead, stringsPath}};
    for (const auto& [read, path] : files) {
        if (read->identity.valid && read->path == path &&
            tessaly::core::HasChangedSince(path, read->identity)) {
            changed += u'\n' + path;
        }
    }
    if (changed.isEmpty()) {
        return true;
    }
    return tessaly::platform::AskYesNo(
        this,
        QStringLiteral("解析の後で、ほかのプログラムがファイルを変更しています") + changed +
            QStringLiteral("\n保存すると、その変更は失われます。上書きしますか？"),
        kChangedCaption);
}

// Clipboard text has no file of its own: Save puts its conversion in place of whatever the two
// named files hold. A file with content is not replaced without asking.
bool CTessalyDlg::ConfirmClipboardOverwrite(const QString& layoutPath, const QString& stringsPath) {
    if (!m_layoutFileRead.path.isEmpty()) {
        return true;  // the outputs came from these files
    }
    QString replaced;
    if (QFileInfo(layoutPath).size() > 0) {
        replaced += u'\n' + layoutPath +
                    QStringLiteral(
                        "\nレイアウト XMLは、クリップボードから解析したレイアウトの"
                        "変換結果だけになります。");
    }
    if (QFileInfo(stringsPath).size() > 0) {
        replaced += u'\n' + stringsPath +
                    QStringLiteral(
                        "\nString XMLは、空の strings.xml に新しい項目だけを入れた"
                        "内容になります。");
    }
    if (replaced.isEmpty()) {
        return true;
    }
    return tessaly::platform::AskYesNo(
        this,
        QStringLiteral("次のファイルの今の内容は、すべて失われます") + replaced +
            QStringLiteral("\n上書きしますか？"),
        kOverwriteCaption);
}

// Names marked in the list stop the Android build: saving them takes the user's word for it.
// The rule is the marks' own, so the question counts exactly the rows the list marks.
bool CTessalyDlg::ConfirmMarkedNames() {
    const std::pair<unsigned, QString> kinds[] = {
        {tessaly::kNameInvalid, QStringLiteral("リソース名として使えない名前")},
        {tessaly::kNameForTwoTexts, QStringLiteral("ほかの行で別の値に使われている名前")},
        {tessaly::kNameDefinedWithOtherText, QStringLiteral("String XMLに別の値で定義済みの名前")},
    };
    int marked = 0;
    int counts[std::size(kinds)] = {};
    for (const unsigned flags : tessaly::FindNameProblems(ListRows(), m_existingStrings)) {
        marked += flags == 0 ? 0 : 1;
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            counts[k] += (flags & kinds[k].first) != 0 ? 1 : 0;
        }
    }
    if (marked == 0) {
        return true;
    }
    QString text = QStringLiteral("要確認の名前が %1 行あります").arg(marked);
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        if (counts[k] > 0) {
            text += QStringLiteral("\n・%1：%2 行").arg(kinds[k].second).arg(counts[k]);
        }
    }
    return tessaly::platform::AskYesNo(
        this,
        text + QStringLiteral("\nこのまま保存すると、Android のビルドが失敗します。保存しますか？"),
        kNamesCaption);
}

void CTessalyDlg::OnSave() {
    RunCommand(this, QStringLiteral("保存"), [this] {
        // The files get the names and values the list shows, whichever tab is in front.
        m_listEntries->CommitCellEdit();
        RegenerateFromList();
        const QString layoutPath = m_pFileModeDlg->m_editLayoutPath->text();
        const QString stringsPath = m_pFileModeDlg->m_editStringsPath->text();
        if (!CheckInputFiles(layoutPath, stringsPath) ||
            !CheckDistinctFiles(layoutPath, stringsPath)) {
            return;
        }
        if (m_stringsWithoutClosingTag) {
            tessaly::platform::ShowWarning(
                this,
                QStringLiteral("String XMLに </resources> がないため保存できません\n") +
                    m_stringsFileRead.path + u'\n' + kNothingChanged,
                kSaveErrorCaption);
            return;
        }
        if (!ConfirmMarkedNames() || !ConfirmClipboardOverwrite(layoutPath, stringsPath) ||
            !ConfirmOverwriteOfChanges(layoutPath, stringsPath)) {
            return;
        }
        // The chosen line ending, or with "元のまま" the one each file had when it was read.
        const auto lineEnding = [this](const ReadFile& read) {
            const QString& own = m_lineEnding.isEmpty() ? read.lineEnding : m_lineEnding;
            return own.isEmpty() ? QStringLiteral("\r\n") : own;
        };
        // The strings file takes its new content first: if the layout file then fails, strings.xml
        // holds unused entries, and never does a layout point at texts that exist nowhere.
        const QString paths[2] = {stringsPath, layoutPath};
        const QByteArray bytes[2] = {
            EncodeForSave(m_table.stringsOutput, lineEnding(m_stringsFileRead)),
            EncodeForSave(m_table.layoutOutput, lineEnding(m_layoutFileRead))};
        const tessaly::core::PairSaveResult result = tessaly::core::SaveFilePair(paths, bytes);
        // A file that now holds what this program wrote is no longer "changed by another program".
        ReadFile* const read[2] = {&m_stringsFileRead, &m_layoutFileRead};
        for (int i = 0; i < 2; ++i) {
            if (result.changed[i] && read[i]->path == paths[i]) {
                read[i]->identity = result.saved[i];
            }
        }
        if (!result.ok()) {
            const QString what = result.failed == 0 ? kStringsXml : kLayoutXml;
            tessaly::platform::ShowWarning(
                this,
                DescribeFailure(what + QStringLiteral("を保存できません"), paths[result.failed],
                                WriteErrorReason(result.error), result.error) +
                    u'\n' + DescribePairState(result),
                kSaveErrorCaption);
            return;
        }
        m_unsavedEdits = false;
        ShowSaved(true);
    });
}

void CTessalyDlg::SyncListToOutputs() {
    RunCommand(this, QStringLiteral("変換結果の更新"), [this] { RegenerateFromList(); });
}

void CTessalyDlg::RegenerateFromList() {
    const tessaly::ResourceEntryList entries = ListRows();
    // Made aside and then taken over, like a conversion.
    tessaly::StringResourceTable table = m_table;
    RegenerateOutputs(table, entries, m_existingStrings);
    m_table = std::move(table);
    ShowOutput(m_editLayoutResult, m_table.layoutOutput);
    ShowOutput(m_editStringsResult, m_table.stringsOutput);
}

tessaly::ResourceEntryList CTessalyDlg::ListRows() const {
    const std::size_t count = m_table.generatedNames.size();
    tessaly::ResourceEntryList rows;
    rows.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int row = static_cast<int>(i);
        rows.push_back({ToText(m_listEntries->GetItemText(row, 0)),
                        ToText(m_listEntries->GetItemText(row, 1))});
    }
    return rows;
}

void CTessalyDlg::ScheduleNameChecks() {
    if (m_nameChecksPending) {
        return;
    }
    m_nameChecksPending = true;
    QMetaObject::invokeMethod(this, &CTessalyDlg::UpdateNameChecks, Qt::QueuedConnection);
}

void CTessalyDlg::UpdateNameChecks() {
    m_nameChecksPending = false;
    const QStringList problems = NameProblems(ListRows(), m_existingStrings);
    int marked = 0;
    const QSignalBlocker quiet(m_listEntries);
    for (int row = 0; row < problems.size(); ++row) {
        m_listEntries->SetCellWarning(row, 0, problems[row]);
        marked += problems[row].isEmpty() ? 0 : 1;
    }
    m_listEntries->viewport()->update();
    m_tabPages->setTabText(
        1, marked == 0 ? QStringLiteral("編集") : QStringLiteral("編集（要確認 %1）").arg(marked));
}

void CTessalyDlg::OnNameFromValues() {
    RunCommand(this, QStringLiteral("名前付け"), [this] {
        m_listEntries->CommitCellEdit();
        const tessaly::NamingSettings settings{ToText(m_pOptionDlg->m_editPrefix->text()),
                                               ToText(m_pOptionDlg->m_editSuffix->text()),
                                               ToText(m_layoutBaseName)};
        const std::vector<tessaly::Text> names =
            tessaly::ProposeResourceNames(m_table, ListRows(), m_existingStrings, settings);
        {
            const QSignalBlocker quiet(m_listEntries);
            for (std::size_t i = 0; i < names.size(); ++i) {
                m_listEntries->SetItemText(static_cast<int>(i), 0, FromText(names[i]));
            }
        }
        m_listEntries->viewport()->update();
        UpdateNameChecks();
        NoteListEdited();
        if (m_tabPages->currentIndex() == 0) {
            SyncListToOutputs();
        }
    });
}
