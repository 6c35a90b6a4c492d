// The main dialog: the input panels at the top, and below them the two tabs with the results of
// a conversion ("変換") and the name/value list ("編集"), under a menu bar with the commands.
#pragma once

#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Messages.h"
#include "core/TextFile.h"
#include "engine/Engine.h"
#include "engine/Naming.h"
#include "platform/DialogUnits.h"

namespace tessaly::core {
class Conversion;
class RowsModel;
struct SaveRequest;
struct StringsInput;
}
class CListCtrlEx;
class CListFindBar;
class CTessalyFileModeDlg;
class CTessalyStringResourceOptionDlg;
class QAction;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenuBar;
class QPlainTextEdit;
class QTabWidget;

// Widths of the list's columns for a list `width` pixels wide, each cut to whole pixels: 40 % for
// the name and 60 % less ten pixels for the value; with the file column (folder mode) 30 % for
// the file, 30 % for the name and 40 % less ten pixels for the value.
struct ListColumnWidths {
    int name;
    int value;
    int file = 0;
};
ListColumnWidths ComputeListColumnWidths(int width, bool withFile = false);

// The size a window opens with: `wanted`, cut down so that it and its `frame` fit in the
// screen's `available` area, but never below `minimum`.
QSize OpeningSize(const QSize& wanted, const QSize& minimum, const QSize& frame,
                  const QSize& available);

class CTessalyDlg : public QDialog {
    Q_OBJECT

public:
    // Creates the whole window, ready to be shown (or run with exec()).
    explicit CTessalyDlg(QWidget* parent = nullptr);
    ~CTessalyDlg() override;

    // What the command line names, put in place before the window opens: the layout and strings
    // files in their fields, or a res folder (choosing folder mode) in the folder field.
    void PresetFiles(const QString& layoutPath, const QString& stringsPath);
    void PresetFolder(const QString& folder);

    // The menu bar (menu 135) and the item of a command number anywhere in it, or nullptr. Every
    // command runs by triggering its item, as a user chooses it.
    QMenuBar* GetMenu() const { return m_menuBar; }
    QAction* FindCommand(int command) const;
    // Base units of the dialog font, for converting dialog units to pixels.
    const tessaly::platform::DialogBaseUnits& BaseUnits() const { return m_units; }

    // What a test reads of the window beyond its menu; every other control is found by its number
    // (platform::FindControl). The widgets are driven with events, as a user drives them.
    CListCtrlEx* List() const { return m_listEntries; }
    QTabWidget* Tabs() const { return m_tabPages; }
    QPlainTextEdit* LayoutResult() const { return m_editLayoutResult; }
    QPlainTextEdit* StringsResult() const { return m_editStringsResult; }
    // The conversion of the last Parse, whose rows the list shows; null before the first.
    const tessaly::core::Conversion* CurrentConversion() const { return m_conversion.get(); }
    // The import method (0 = clipboard, 1 = file, 2 = folder) and the line ending Save writes
    // (empty: each file's own), as the menu checks them.
    int ImportMethod() const { return m_importMethod; }
    QString LineEnding() const { return m_lineEnding; }

    void setVisible(bool visible) override;

public slots:
    void accept() override;
    void reject() override;

signals:
    // The user (or a return to "変換" from a row of that layout) chose `relativePath` in folder
    // mode's layout chooser: its output is to be shown. Asked once each time the layout shown is
    // chosen, the chooser refilled, or "変換" shown again.
    void layoutOutputRequested(const QString& relativePath);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Commands of the menu bar.
    void OnParse();
    void OnSave();
    void OnNameFromValues();
    void OnImportClipboard();
    void OnImportFile();
    void OnImportFolder();
    void OnLineEndingCrLf();
    void OnLineEndingLf();
    void OnLineEndingCr();
    void OnLineEndingOriginal();
    void OnCancel();
    void OnOK();
    void OnSysCommand(int nID);

    // Shows the page of the selected tab; on "変換" the conversion's outputs as they are now.
    void OnTabSelChange();

    bool IsFolderMode() const { return m_importMethod == 2; }

    // Folder mode's layout chooser on "変換". Whenever the layout it shows is chosen by the user,
    // refilled, or shown again on a return to "変換", it asks for that layout's output with
    // layoutOutputRequested, once.
    // Fills it with the layouts that change (paths relative to the res folder, in the list's
    // order), keeping the chosen one when it is still there, else choosing the first.
    void SetChangedLayouts(const QStringList& relativePaths);
    // The layout the chooser shows; empty when none.
    QString ChosenLayout() const;
    // Chooses `relativePath` when the chooser lists it, without asking for its output; returns
    // whether it lists it.
    bool ChooseLayout(const QString& relativePath);
    void RequestChosenLayoutOutput();
    // The layout of the list's current row; empty when no row is current or the conversion is
    // not of a res folder.
    QString CurrentRowFile() const;
    // Shows `text` as the chosen layout's output.
    void ShowLayoutOutput(const QString& text);
    // Scrolls the layout output to the reference of the list's current row and selects it,
    // when the output shown is that row's layout.
    void ShowCurrentRowInLayout();

    // Shows the option values in the menu (and the import method in the file panel).
    void UpdateImportMethodMenu();
    void UpdateLineEndingMenu();

    // Runs one command under the busy pointer; running out of memory ends it with a message
    // instead of ending the program.
    void RunCommand(const QString& name, const std::function<void()>& command);
    // Parts of the commands.
    // `resFolder`: the res folder a folder mode's conversion was read from; empty for one layout.
    void TakeConversion(std::unique_ptr<tessaly::core::Conversion> conversion,
                        const QString& resFolder = QString());
    void ShowConversionOutputs();
    bool CheckInputFiles(const QString& layoutPath, const QString& stringsPath);
    bool CheckDistinctFiles(const QString& layoutPath, const QString& stringsPath);
    bool ConfirmClipboardOverwrite(const QString& layoutPath, const QString& stringsPath);
    bool ConfirmMarkedNames();
    // Save writes into the files the list was parsed from: when the path fields now name others,
    // the user is told so and asked first.
    bool ConfirmParsedFiles();
    // The import method now is not the one the list was parsed with in a way Save cannot follow
    // (clipboard text against files): warns and gives true.
    bool RefuseSaveInOtherMode();
    // Before the list's rows are closed away or replaced by a new Parse: true when nothing
    // unsaved would be lost, or the user chose "保存" and Save succeeded, or chose "保存しない".
    bool ConfirmListLoss(tessaly::core::ListLoss loss);
    // Save's work: true when the files were written.
    bool SaveList();
    void ReadClipboardText(QString& text);
    // The return to "変換": both outputs made again from the conversion's rows.
    void SyncListToOutputs();
    // Marks the names in the list that an Android build would reject or find twice, and shows
    // on the tab how many rows need attention. Edits in the list ask for it through
    // ScheduleNameChecks, once for all the edits of one turn of the event loop.
    void UpdateNameChecks();
    void ScheduleNameChecks();
    // The rows hold edits that no Save has written yet (Conversion::RowsEditedSinceSave). A
    // change takes the "saved" note off the title.
    bool HasUnsavedList() const;
    void NoteListEdited();
    // The hint over the empty list: the first step before any Parse, else that none was found.
    void UpdateListHint();
    // `wroteNothing`: the Save found every file holding what it would write.
    void ShowSaved(bool saved, bool wroteNothing = false);
    // What the list was parsed from, as the title names it.
    QString ListSource() const;
    // Scrolls the strings pane to the first entry the conversion adds.
    void ShowFirstNewEntry();
    // Gives `mainView`, the main view of the page being shown, the focus unless the tab bar has
    // it.
    void FocusPageOnSwitch(QWidget* mainView);
    // Switches to the next (or previous) tab from anywhere in the window.
    void StepTab(int step);
    void SetTabCaption(int index, const QString& caption);
    // Folder mode's Parse and Save.
    void ParseFolder();
    bool SaveFolder();
    // The conversion's one save, with the window's question about files changed on disk and its
    // warning when the save fails; true when the files were written.
    bool SaveConversion(const tessaly::core::SaveRequest& where);
    // Reads the string resources of the project around the strings file (the res folder above its
    // values folder, and every values file of the project); warns and gives false when one is
    // refused.
    bool ReadProject(tessaly::core::StringsInput& strings);
    void OnLayoutOutputRequested(const QString& relativePath);
    // Reads one input file; on failure warns, naming `what`, the path and the reason.
    bool ReadInputFile(const QString& path, const QString& what, QString& text,
                       tessaly::core::FileIdentity& identity);

    void OnInitDialog();
    void DoDataExchange();
    void AddAboutItem();
    bool PreTranslateMessage(QObject* target, const QKeyEvent* event);
    void FitToScreen();
    void ChooseLineEnding(const QString& lineEnding);
    void LayOutPages();
    void ShowColumnsOfMode();
    void ShowLayoutChooser();
    void FitFileColumn();
    // The list as an editor (TessalyDlgEditing.cpp): its edits undone and made again, its find
    // field, and a row given a name of its own.
    void SetUpListEditing();
    void OnUndo();
    void OnRedo();
    void StepEdits(bool undo);
    void OnFind();
    void OnOwnName();
    void UpdateEditCommands();
    // The list keeps the page's area, less the find field at its foot while that is open.
    void PlaceFindBar();
#ifdef Q_OS_WIN
    void AppendToWindowMenu(const QString& text);
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
#endif

    // The state of the window, in the order the commands use it.
    QIcon m_appIcon;
    CTessalyFileModeDlg* m_pFileModeDlg = nullptr;
    CTessalyStringResourceOptionDlg* m_pOptionDlg = nullptr;
    std::int32_t m_importMethod = 0;  // 0 = clipboard, 1 = file, 2 = folder
    QString m_lineEnding;  // what Save writes for each line break; empty: each file's own
    QPlainTextEdit* m_editLayoutResult = nullptr;   // 1002
    QPlainTextEdit* m_editStringsResult = nullptr;  // 1003
    CListCtrlEx* m_listEntries = nullptr;           // 1
    QTabWidget* m_tabPages = nullptr;               // 1009
    QLabel* m_staticLayoutIcon = nullptr;           // 1010
    QLabel* m_staticLayoutCaption = nullptr;        // 1013
    QLabel* m_staticStringsIcon = nullptr;          // 1012
    QLabel* m_staticStringsCaption = nullptr;       // 1011
    QLabel* m_staticLayoutChoice = nullptr;         // 1020
    QLabel* m_listHint = nullptr;                   // over the empty list: how rows come into it
    QComboBox* m_comboLayoutChoice = nullptr;       // 1021

    // The strings file of the last Parse has no "</resources>": its output would be the new
    // entries alone, and saving it would drop everything the file held.
    bool m_stringsWithoutClosingTag = false;
    // The conversion of the last Parse (null before the first): it owns the rows, and gives
    // their problems, names, outputs and the bytes Save writes. The list shows its rows through
    // m_rows and gives it the user's edits there.
    std::unique_ptr<tessaly::core::Conversion> m_conversion;
    tessaly::core::RowsModel* m_rows = nullptr;
    CListFindBar* m_findBar = nullptr;  // below the list on "編集" while open
    bool m_conversionOfFolder = false;  // of a res folder (folder mode), else of one layout
    // What the list was parsed from: the import method, the two fields' texts at that Parse, and
    // for folder mode the res folder found. Save writes only there.
    std::int32_t m_conversionMethod = 1;
    QString m_parsedField1;
    QString m_parsedField2;
    QString m_conversionResFolder;
    tessaly::core::NameCounts m_markCounts;  // of the last UpdateNameChecks
    bool m_lastSaveWroteNothing = false;     // the last Save found every file as it would write it

    QMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;  // the area the template lays out, below the menu bar
    bool m_nameChecksPending = false;
    QString m_caption;  // the window's title without the "saved" note
    tessaly::platform::DialogBaseUnits m_units;
    QHash<QWidget*, QRect> m_templateRects;  // the pages' controls at the template's size
    bool m_fittedToScreen = false;
};
