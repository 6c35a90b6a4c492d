// The commands Parse and Save and the return of the list's edits into the results.
#include "app/TessalyDlg.h"

void CTessalyDlg::OnParse() {}

void CTessalyDlg::ConvertAndShow(const QString& stringsText, const QString& layoutText) {
    Q_UNUSED(stringsText);
    Q_UNUSED(layoutText);
}

bool CTessalyDlg::CheckInputFiles(const QString& layoutPath, const QString& stringsPath) {
    Q_UNUSED(layoutPath);
    Q_UNUSED(stringsPath);
    return false;
}

void CTessalyDlg::ReadClipboardText(QString& text) {
    Q_UNUSED(text);
}

void CTessalyDlg::OnSave() {}

void CTessalyDlg::SyncListToOutputs() {}
