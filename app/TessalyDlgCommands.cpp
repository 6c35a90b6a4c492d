// The commands Parse, Save and naming, and the results made again from the conversion.
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <functional>
#include <new>

#include "app/TessalyDlg.h"
#include "controls/ListCtrlEx.h"
#include "core/Conversion.h"
#include "core/Messages.h"
#include "core/PathTests.h"
#include "core/ResFolders.h"
#include "core/RowsModel.h"
#include "core/StringsDocument.h"
#include "core/TextFile.h"
#include "core/UnitReading.h"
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

QString MissingFileCaption() {
    return QCoreApplication::translate("TessalyDlg", "ファイルなしエラー");
}

QString ReadErrorCaption() {
    return QCoreApplication::translate("TessalyDlg", "ファイル読み込みエラー");
}

QString SaveErrorCaption() {
    return QCoreApplication::translate("TessalyDlg", "ファイル保存エラー");
}

QString SameFileCaption() {
    return QCoreApplication::translate("TessalyDlg", "ファイル指定エラー");
}

QString ContentWarningCaption() {
    return QCoreApplication::translate("TessalyDlg", "ファイル内容の警告");
}

QString ChangedCaption() {
    return QCoreApplication::translate("TessalyDlg", "ファイル変更の確認");
}

QString MemoryCaption() {
    return QCoreApplication::translate("TessalyDlg", "メモリ不足");
}

QString OverwriteCaption() {
    return QCoreApplication::translate("TessalyDlg", "ファイル上書きの確認");
}

QString NamesCaption() {
    return QCoreApplication::translate("TessalyDlg", "リソース名の確認");
}

QString NothingChanged() {
    return QCoreApplication::translate("TessalyDlg", "どちらのファイルも変更していません。");
}

// The two files, as the messages name them.
QString LayoutXml() {
    return QCoreApplication::translate("TessalyDlg", "レイアウト XML");
}

QString StringsXml() {
    return QCoreApplication::translate("TessalyDlg", "String XML");
}

QString FromText(const tessaly::Text& text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// Shows an output without copying it first: the edit keeps a copy of its own, so the table's text
// is only lent for the call.
void ShowOutput(QPlainTextEdit* edit, const tessaly::Text& text) {
    const QString shown = QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                               static_cast<qsizetype>(text.size()));
    // Laying out a text of megabytes again takes far longer than comparing it: a Save or a return
    // to "変換" that changed nothing leaves the pane (and its scroll position) as it is. The
    // document's revision tells whether anything else has set the pane since.
    if (edit->property("shownRevision").toInt() == edit->document()->revision() &&
        edit->property("shownText").toString() == shown) {
        return;
    }
    edit->setPlainText(shown);
    edit->setProperty("shownText", QString(shown.constData(), shown.size()));
    edit->setProperty("shownRevision", edit->document()->revision());
}

using tessaly::core::DescribeFailure;
using tessaly::core::ReadErrorReason;

// The menu's line ending as the conversion's choice; "元のまま" (empty) keeps each file's own.
tessaly::core::LineEndingChoice LineEndingChoiceOf(const QString& lineEnding) {
    using tessaly::core::LineEndingChoice;
    if (lineEnding == QLatin1String("\r\n")) {
        return LineEndingChoice::CrLf;
    }
    if (lineEnding == QLatin1String("\n")) {
        return LineEndingChoice::Lf;
    }
    return lineEnding.isEmpty() ? LineEndingChoice::OwnEach : LineEndingChoice::Cr;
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

}  // namespace

// Running out of memory ends the command with a message instead of the program: each command
// changes the window only once its work is done, so nothing has changed.
void CTessalyDlg::RunCommand(const QString& name, const std::function<void()>& command) {
    try {
        const BusyCursor busy;
        command();
    } catch (const std::bad_alloc&) {
        // A res folder's files are more than two.
        const bool ofFolder = IsFolderMode() || m_conversionOfFolder;
        tessaly::platform::ShowWarning(
            this,
            QCoreApplication::translate("TessalyDlg", "メモリが足りないため、%1を中止しました。\n")
                    .arg(name) +
                (ofFolder
                     ? QCoreApplication::translate("TessalyDlg", "どのファイルも変更していません。")
                     : NothingChanged()),
            MemoryCaption());
    }
}

void CTessalyDlg::OnParse() {
    // A new Parse replaces the rows: edits that no Save has written are not lost unasked.
    if (!ConfirmListLoss(tessaly::core::ListLoss::Parse)) {
        return;
    }
    RunCommand(QCoreApplication::translate("TessalyDlg", "解析"), [this] {
        if (IsFolderMode()) {
            ParseFolder();
            return;
        }
        tessaly::core::LayoutInput layout;
        tessaly::core::StringsInput strings;
        if (m_importMethod == 0) {
            if (tessaly::platform::ClipboardHasText()) {
                ReadClipboardText(layout.text);
            }
            strings.text = FromText(tessaly::Text(tessaly::kEmptyStringsDocument));
            layout.form = tessaly::core::TextForm(layout.text);
            strings.form = tessaly::core::TextForm(strings.text);
        } else {
            layout.path = m_pFileModeDlg->m_editLayoutPath->text();
            strings.path = m_pFileModeDlg->m_editStringsPath->text();
            if (!CheckInputFiles(layout.path, strings.path) ||
                !CheckDistinctFiles(layout.path, strings.path)) {
                return;
            }
            // Both files are read completely before anything changes, so a file that cannot be
            // read leaves the results, the list and Save exactly as they were.
            if (!ReadInputFile(layout.path, LayoutXml(), layout.text, layout.identity) ||
                !ReadInputFile(strings.path, StringsXml(), strings.text, strings.identity)) {
                return;
            }
            // Each file's form, from the bytes read, as folder mode and the command line find it.
            layout.form = tessaly::core::FindFileForm(layout.identity.bytes);
            strings.form = tessaly::core::FindFileForm(strings.identity.bytes);
            layout.resPath = QFileInfo(layout.path).fileName();
            if (!ReadProject(strings)) {
                return;
            }
        }
        // A layout that is not well-formed XML is refused before anything changes, as in folder
        // mode: the scan cannot tell its attributes from its text, and Save would rewrite it. An
        // empty text (an empty clipboard) has nothing to convert and is no error.
        // A clipboard holds elements copied from a layout as often as a whole one.
        if (const QString problem = layout.text.isEmpty() ? QString()
                                    : m_importMethod == 0
                                        ? tessaly::core::FragmentWellFormedProblem(layout.text)
                                        : tessaly::core::WellFormedProblem(layout.text);
            !problem.isEmpty()) {
            tessaly::platform::ShowWarning(
                this,
                (m_importMethod == 0
                     ? QCoreApplication::translate("TessalyDlg",
                                                   "クリップボードのレイアウトを読み込めません")
                     : QCoreApplication::translate("TessalyDlg", "%1を読み込めません\n%2")
                           .arg(LayoutXml(), layout.path)) +
                    u'\n' + problem,
                ReadErrorCaption());
            return;
        }
        QString opened = strings.text;
        tessaly::core::OpenEmptyResourcesElement(opened);
        const bool withoutClosingTag = !tessaly::core::HasResourcesEndTag(opened);
        // The literals that convert are those of folder mode and the command line.
        tessaly::core::ConversionOptions options;
        options.prefix = m_pOptionDlg->m_editPrefix->text();
        options.suffix = m_pOptionDlg->m_editSuffix->text();
        options.markOnlyWithOwnEnding = true;
        std::vector<tessaly::core::LayoutInput> layouts;
        layouts.push_back(std::move(layout));
        TakeConversion(std::make_unique<tessaly::core::Conversion>(
            std::move(layouts), std::move(strings), std::move(options)));
        m_stringsWithoutClosingTag = withoutClosingTag;
        if (withoutClosingTag) {
            tessaly::platform::ShowWarning(
                this,
                QCoreApplication::translate("TessalyDlg",
                                            "String XMLに </resources> がありません\n") +
                    m_conversion->strings().path +
                    QCoreApplication::translate(
                        "TessalyDlg",
                        "\n新しい項目を入れる場所がないため、このファイルには保存できま"
                        "せん（保存すると元の内容が失われます）。"),
                ContentWarningCaption());
        }
    });
}

bool CTessalyDlg::ReadInputFile(const QString& path, const QString& what, QString& text,
                                FileIdentity& identity) {
    const FileResult result = tessaly::core::ReadTextFile(path, text, &identity);
    if (result.ok()) {
        return true;
    }
    tessaly::platform::ShowWarning(
        this,
        DescribeFailure(QCoreApplication::translate("TessalyDlg", "%1を読み込めません").arg(what),
                        path, ReadErrorReason(result), result),
        ReadErrorCaption());
    return false;
}

bool CTessalyDlg::ReadProject(tessaly::core::StringsInput& strings) {
    // A strings file in a values folder is one of its res folder's, and its project's.
    strings.resFolder = tessaly::core::ResFolderOfStrings(strings.path);
    if (strings.resFolder.isEmpty()) {
        return true;
    }
    tessaly::core::UnitFailures failures;
    strings.project =
        tessaly::core::ReadProjectOf(strings.resFolder, {strings.resFolder}, failures);
    if (strings.project) {
        return true;
    }
    QString text = QCoreApplication::translate("TessalyDlg", "ほかの String XMLを読み込めません");
    for (const tessaly::core::UnitFailure& failure : failures) {
        text += u'\n' + QDir::toNativeSeparators(failure.path) + u'\n' + failure.reason;
    }
    tessaly::platform::ShowWarning(
        this,
        text + QCoreApplication::translate(
                   "TessalyDlg",
                   "\n既存の項目がどのビルドと言語でも同じ文字列か、新しい名前がほかと"
                   "重ならないかを確かめられないため、変換していません。"),
        ReadErrorCaption());
    return false;
}

// A new conversion takes the place of the last one, and the list shows its rows (with each row's
// file for a res folder's conversion). Made aside first, so that a conversion that runs out of
// memory leaves the last one as it was.
void CTessalyDlg::TakeConversion(std::unique_ptr<tessaly::core::Conversion> conversion,
                                 const QString& resFolder) {
    const bool ofFolder = !resFolder.isEmpty();
    // The list lets go of the last conversion's rows before they go.
    m_rows->SetConversion(conversion.get(), ofFolder);
    m_conversion = std::move(conversion);
    m_conversionOfFolder = ofFolder;
    // Where the list comes from, which is where Save writes, whatever the fields say later.
    m_conversionMethod = m_importMethod;
    m_parsedField1 = m_pFileModeDlg->m_editLayoutPath->text();
    m_parsedField2 = m_pFileModeDlg->m_editStringsPath->text();
    m_conversionResFolder = resFolder;
    if (ofFolder) {
        FitFileColumn();
    }
    m_stringsWithoutClosingTag = false;
    UpdateListHint();
    ShowConversionOutputs();
    ShowFirstNewEntry();
    UpdateNameChecks();
    // A Parse that found nothing to convert says so where the results are, without a box.
    SetTabCaption(0, tessaly::core::ConvertTabText(m_conversion->rows().empty()));
    ShowSaved(false);
    FindCommand(tessaly::res::ID_FILE_SAVE)->setEnabled(true);
    FindCommand(tessaly::res::ID_FILE_NAME_FROM_VALUES)->setEnabled(true);
    // A literal whose text only the layout's own document type tells became no row: say so.
    QStringList places;
    for (const tessaly::core::LeftLiteral& left : m_conversion->leftWithOwnEntities()) {
        const tessaly::core::LayoutInput& layout = m_conversion->layouts()[left.layout];
        places.append(QStringLiteral("%1:%2:%3 ")
                          .arg(layout.resPath.isEmpty()
                                   ? QCoreApplication::translate("TessalyDlg", "クリップボード")
                                   : layout.resPath)
                          .arg(left.literal.line)
                          .arg(left.literal.column) +
                      tessaly::core::OwnEntityWarning(layout.text, left.literal));
    }
    if (!places.isEmpty()) {
        tessaly::platform::ShowWarning(this, tessaly::core::OwnEntityNotice(places),
                                       ContentWarningCaption());
    }
}

// Both outputs as the conversion now gives them: for a res folder the strings output and the
// chooser of the layouts that change, showing the chosen one's output.
void CTessalyDlg::ShowConversionOutputs() {
    if (!m_conversion) {
        m_editLayoutResult->clear();
        m_editStringsResult->clear();
        return;
    }
    ShowOutput(m_editStringsResult, m_conversion->StringsOutput());
    if (!m_conversionOfFolder) {
        ShowOutput(m_editLayoutResult, m_conversion->LayoutOutput(0));
        return;
    }
    QStringList changed;
    for (std::size_t k = 0; k < m_conversion->layouts().size(); ++k) {
        if (m_conversion->LayoutChanged(k)) {
            changed.append(m_conversion->layouts()[k].resPath);
        }
    }
    if (changed.isEmpty()) {
        m_editLayoutResult->clear();
    }
    SetChangedLayouts(changed);
}

bool CTessalyDlg::CheckInputFiles(const QString& layoutPath, const QString& stringsPath) {
    using tessaly::core::PathFileExists;
    using tessaly::core::PathIsDirectory;
    bool found = true;
    // The warning keeps its words and names the path, when there is one, on a line of its own.
    const auto missing = [this](const QString& what, const QString& path) {
        tessaly::platform::ShowWarning(
            this,
            QCoreApplication::translate("TessalyDlg", "%1が見つかりません").arg(what) +
                (path.isEmpty() ? QString() : u'\n' + QDir::toNativeSeparators(path)),
            MissingFileCaption());
    };
    if (!PathFileExists(layoutPath) || PathIsDirectory(layoutPath)) {
        missing(LayoutXml(), layoutPath);
        found = false;
    }
    if (!PathFileExists(stringsPath) || PathIsDirectory(stringsPath)) {
        missing(StringsXml(), stringsPath);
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
        QCoreApplication::translate(
            "TessalyDlg", "レイアウト XMLと String XMLに同じファイルが指定されています\n") +
            layoutPath + u'\n' + stringsPath +
            QCoreApplication::translate("TessalyDlg", "\n別々のファイルを指定してください。"),
        SameFileCaption());
    return false;
}

void CTessalyDlg::ReadClipboardText(QString& text) {
    tessaly::platform::ReadClipboardText(text);
}

// Clipboard text has no file of its own: Save puts its conversion in place of whatever the two
// named files hold. A file with content is not replaced without asking.
bool CTessalyDlg::ConfirmClipboardOverwrite(const QString& layoutPath, const QString& stringsPath) {
    QString replaced;
    if (QFileInfo(layoutPath).size() > 0) {
        replaced +=
            u'\n' + layoutPath +
            QCoreApplication::translate("TessalyDlg",
                                        "\nレイアウト XMLは、クリップボードから解析したレイアウトの"
                                        "変換結果だけになります。");
    }
    if (QFileInfo(stringsPath).size() > 0) {
        replaced +=
            u'\n' + stringsPath +
            QCoreApplication::translate("TessalyDlg",
                                        "\nString XMLは、空の strings.xml に新しい項目だけを入れた"
                                        "内容になります。");
    }
    if (replaced.isEmpty()) {
        return true;
    }
    return tessaly::platform::AskYesNo(
        this,
        QCoreApplication::translate("TessalyDlg", "次のファイルの今の内容は、すべて失われます") +
            replaced + QCoreApplication::translate("TessalyDlg", "\n上書きしますか？"),
        OverwriteCaption());
}

// Names marked in the list stop the Android build, or are placeholders the user has yet to
// name: saving them takes the user's word for it. The question counts exactly the rows the list
// marks.
bool CTessalyDlg::ConfirmMarkedNames() {
    // The marks are made after every edit, once per turn of the event loop; only edits not yet
    // checked (the cell just committed) need them made again.
    if (m_nameChecksPending) {
        UpdateNameChecks();
    }
    const tessaly::core::NameCounts counts = m_markCounts;
    if (counts.attention == 0 && counts.placeholders == 0) {
        return true;
    }
    return tessaly::platform::AskYesNo(this, tessaly::core::MarkedNamesQuestion(counts),
                                       NamesCaption());
}

void CTessalyDlg::OnSave() {
    SaveList();
}

bool CTessalyDlg::SaveList() {
    bool saved = false;
    m_lastSaveWroteNothing = false;
    RunCommand(QCoreApplication::translate("TessalyDlg", "保存"), [this, &saved] {
        // A name still being typed is an edit too, and a path being typed is what the questions
        // name. The result panes need nothing: on "変換" they show the conversion as it is, and
        // a return there makes them again.
        m_listEntries->CommitCellEdit();
        m_pFileModeDlg->TakeTypedPath();
        if (!m_conversion || RefuseSaveInOtherMode()) {
            return;
        }
        if (m_conversionOfFolder) {
            saved = SaveFolder();
            return;
        }
        if (m_stringsWithoutClosingTag) {
            tessaly::platform::ShowWarning(
                this,
                QCoreApplication::translate(
                    "TessalyDlg", "String XMLに </resources> がないため保存できません\n") +
                    m_conversion->strings().path + u'\n' + NothingChanged(),
                SaveErrorCaption());
            return;
        }
        if (m_conversionMethod != 0) {
            // A conversion of files goes back into those files and nowhere else.
            saved = ConfirmParsedFiles() && ConfirmMarkedNames() && SaveConversion({});
            return;
        }
        // Clipboard text has no file of its own: it goes into the files the fields name now.
        const QString layoutPath = m_pFileModeDlg->m_editLayoutPath->text();
        const QString stringsPath = m_pFileModeDlg->m_editStringsPath->text();
        if (!CheckInputFiles(layoutPath, stringsPath) ||
            !CheckDistinctFiles(layoutPath, stringsPath)) {
            return;
        }
        if (!ConfirmMarkedNames() || !ConfirmClipboardOverwrite(layoutPath, stringsPath)) {
            return;
        }
        tessaly::core::SaveRequest request;
        request.stringsPath = stringsPath;
        request.layoutPath = layoutPath;
        request.everyFile = true;
        saved = SaveConversion(request);
    });
    if (saved) {
        ShowSaved(true, m_lastSaveWroteNothing);
    }
    return saved;
}

// Clipboard text is saved into the files the fields name, and files back into themselves: a
// list parsed one way is not saved the other way, which would write the wrong files.
bool CTessalyDlg::RefuseSaveInOtherMode() {
    if ((m_importMethod == 0) == (m_conversionMethod == 0)) {
        return false;
    }
    tessaly::platform::ShowWarning(
        this,
        (m_conversionMethod == 0
             ? QCoreApplication::translate("TessalyDlg",
                                           "一覧はクリップボードから解析したものです\n")
             : QCoreApplication::translate("Messages", "一覧は次のファイルから解析したものです\n") +
                   ListSource() + u'\n') +
            QCoreApplication::translate("TessalyDlg",
                                        "取込み方法が違うため、保存していません。今の取込み方法で"
                                        "解析してから保存してください。"),
        SaveErrorCaption());
    return true;
}

namespace {

// A field names the file (or folder) `parsed` when it holds the same text or leads to the
// same file.
bool NamesParsed(const QString& field, const QString& parsed) {
    const QString typed = field.trimmed();
    return typed == parsed.trimmed() ||
           (!typed.isEmpty() && tessaly::core::IsSameFile(typed, parsed.trimmed()));
}

QString AsNamed(const QString& field) {
    return field.trimmed().isEmpty() ? QCoreApplication::translate("TessalyDlg", "（空欄）")
                                     : QDir::toNativeSeparators(field);
}

}  // namespace

bool CTessalyDlg::ConfirmParsedFiles() {
    const QString field1 = m_pFileModeDlg->m_editLayoutPath->text();
    const QString field2 = m_pFileModeDlg->m_editStringsPath->text();
    QStringList parsed;
    // The strings field may name the strings file the Parse found for an empty field.
    bool same =
        NamesParsed(field2, m_parsedField2) || NamesParsed(field2, m_conversion->strings().path);
    if (m_conversionOfFolder) {
        // The folder field may name the res folder or the module above it.
        same = same && (NamesParsed(field1, m_parsedField1) ||
                        NamesParsed(CTessalyFileModeDlg::ResolveResFolder(field1.trimmed()),
                                    m_conversionResFolder));
        parsed = {m_conversionResFolder, m_conversion->strings().path};
    } else {
        same = same && NamesParsed(field1, m_conversion->layouts()[0].path);
        parsed = {m_conversion->layouts()[0].path, m_conversion->strings().path};
    }
    if (same) {
        return true;
    }
    for (QString& path : parsed) {
        path = QDir::toNativeSeparators(path);
    }
    return tessaly::platform::AskProceed(
        this, tessaly::core::OtherFilesQuestion(parsed, {AsNamed(field1), AsNamed(field2)}),
        QCoreApplication::translate("TessalyDlg", "保存先の確認"),
        QCoreApplication::translate("MessageBox", "保存(&S)"));
}

// The new entries are what the user looks for in the strings output, below the file's own
// entries (hundreds of lines in a real app): the pane shows them from the first, at its top.
void CTessalyDlg::ShowFirstNewEntry() {
    if (!m_conversion) {
        return;
    }
    // The pane's text is the output as the conversion gave it; it differs from the text read
    // first where the new entries begin.
    const QString shown = m_editStringsResult->property("shownText").toString();
    const QString& read = m_conversion->strings().text;
    const auto mismatch = std::mismatch(shown.cbegin(), shown.cend(), read.cbegin(), read.cend());
    const qsizetype at = mismatch.first - shown.cbegin();
    if (at == shown.size()) {
        return;
    }
    // The pane holds each CR LF as one line break.
    const auto position = static_cast<int>(at - QStringView(shown).left(at).count(u"\r\n"));
    const QTextBlock entry = m_editStringsResult->document()->findBlock(position);
    m_editStringsResult->setTextCursor(QTextCursor(entry));
    // The pane does not wrap its lines: it scrolls by lines, and the line above the entry stays
    // in view for its context.
    m_editStringsResult->verticalScrollBar()->setValue(std::max(0, entry.blockNumber() - 1));
}

void CTessalyDlg::SyncListToOutputs() {
    RunCommand(QCoreApplication::translate("TessalyDlg", "変換結果の更新"),
               [this] { ShowConversionOutputs(); });
}

void CTessalyDlg::ScheduleNameChecks() {
    if (m_nameChecksPending) {
        return;
    }
    m_nameChecksPending = true;
    // A command that checks the names itself before the turn ends (naming) leaves nothing to do.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_nameChecksPending) {
                UpdateNameChecks();
            }
        },
        Qt::QueuedConnection);
}

void CTessalyDlg::UpdateNameChecks() {
    m_nameChecksPending = false;
    m_markCounts = m_rows->UpdateMarks();
    SetTabCaption(1, tessaly::core::EditTabText(m_markCounts));
}

// The conversion names its rows, and the list shows the names it gave.
void CTessalyDlg::OnNameFromValues() {
    RunCommand(QCoreApplication::translate("TessalyDlg", "名前付け"), [this] {
        m_listEntries->CommitCellEdit();
        if (!m_conversion) {
            return;
        }
        m_conversion->SetAffixes(m_pOptionDlg->m_editPrefix->text(),
                                 m_pOptionDlg->m_editSuffix->text());
        const bool renamed = m_rows->ProposeNames();
        UpdateNameChecks();
        // A run that names nothing new leaves the list, and the files, as they were.
        if (renamed) {
            NoteListEdited();
        }
        // The strings pane keeps showing the new entries, with their new names.
        if (m_tabPages->currentIndex() == 0) {
            SyncListToOutputs();
            ShowFirstNewEntry();
        }
    });
}

void CTessalyDlg::ParseFolder() {
    const QString folder = m_pFileModeDlg->m_editLayoutPath->text();
    const QStringList found = tessaly::core::FindResFolders(folder);
    if (found.isEmpty()) {
        tessaly::platform::ShowWarning(
            this,
            QCoreApplication::translate("TessalyDlg", "res フォルダーが見つかりません\n") + folder +
                QCoreApplication::translate(
                    "TessalyDlg",
                    "\nlayout で始まるフォルダーのある res フォルダーか、その上の"
                    "モジュールのフォルダーを指定してください。"),
            MissingFileCaption());
        return;
    }
    if (found.size() > 1) {
        tessaly::platform::ShowWarning(
            this,
            QCoreApplication::translate("TessalyDlg", "res フォルダーが複数あります\n") + folder +
                u'\n' + found.join(u'\n') +
                QCoreApplication::translate("TessalyDlg",
                                            "\nどれか一つの res フォルダーを指定してください。"),
            SameFileCaption());
        return;
    }
    // Every file is read and checked before anything changes: a refused file leaves the list,
    // the results and Save exactly as they were.
    // The project's other values files too, so that names and reuse hold in every build variant.
    tessaly::core::UnitInputs unit;
    tessaly::core::UnitFailures projectFailures;
    tessaly::core::UnitFailures failures;
    const QString stringsPath = m_pFileModeDlg->m_editStringsPath->text().trimmed();
    const std::shared_ptr<tessaly::core::ProjectStrings> project =
        tessaly::core::ReadProjectOf(folder, {found.first()}, projectFailures);
    const bool unitRead = tessaly::core::ReadResFolderUnit(
        found.first(), true, unit, failures, QDir::fromNativeSeparators(stringsPath), project);
    // The unit's own strings file is one of the project's values files: named once.
    for (const tessaly::core::UnitFailure& failure : projectFailures) {
        if (std::none_of(failures.begin(), failures.end(), [&](const auto& named) {
                return QFileInfo(named.path) == QFileInfo(failure.path);
            })) {
            failures.push_back(failure);
        }
    }
    if (!unitRead || !project) {
        QString text = QCoreApplication::translate("TessalyDlg", "ファイルを読み込めません");
        for (const tessaly::core::UnitFailure& failure : failures) {
            text += u'\n' + QDir::toNativeSeparators(failure.path) + u'\n' + failure.reason;
        }
        tessaly::platform::ShowWarning(
            this,
            text + QCoreApplication::translate(
                       "TessalyDlg", "\nこの res フォルダーのファイルは、どれも変換していません。"),
            ReadErrorCaption());
        return;
    }
    tessaly::core::ConversionOptions options;
    options.prefix = m_pOptionDlg->m_editPrefix->text();
    options.suffix = m_pOptionDlg->m_editSuffix->text();
    TakeConversion(std::make_unique<tessaly::core::Conversion>(
                       std::move(unit.layouts), std::move(unit.strings), std::move(options)),
                   found.first());
}

void CTessalyDlg::OnLayoutOutputRequested(const QString& relativePath) {
    if (!m_conversion) {
        return;
    }
    for (std::size_t k = 0; k < m_conversion->layouts().size(); ++k) {
        if (m_conversion->layouts()[k].resPath == relativePath) {
            ShowLayoutOutput(FromText(m_conversion->LayoutOutput(k)));
            return;
        }
    }
}

// strings.xml and every layout that changes, as one change: strings.xml first, so that no layout
// ever names a text that exists nowhere.
bool CTessalyDlg::SaveFolder() {
    if (!ConfirmParsedFiles() || !ConfirmMarkedNames()) {
        return false;
    }
    return SaveConversion({});
}

bool CTessalyDlg::SaveConversion(const tessaly::core::SaveRequest& where) {
    tessaly::core::SaveRequest request = where;
    // The chosen line ending, or with "元のまま" the one each file had when it was read.
    request.lineEnding = LineEndingChoiceOf(m_lineEnding);
    request.confirmOverwrite = [this](const QString& question) {
        return tessaly::platform::AskYesNo(this, question, ChangedCaption());
    };
    request.displayPath = [](const QString& path) { return QDir::toNativeSeparators(path); };
    const tessaly::core::SaveOutcome outcome = m_conversion->Save(request);
    if (outcome.status == tessaly::core::SaveOutcome::Status::Failed) {
        tessaly::platform::ShowWarning(this, outcome.failure, SaveErrorCaption());
    }
    m_lastSaveWroteNothing = outcome.ok() && outcome.filesWritten == 0;
    return outcome.ok();
}
