// The open-file dialog as the browse buttons use it: one call shows it with a title, an owner
// and filter pairs, and hands back the full path of the one file chosen.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

class OpenDialog {
public:
    virtual ~OpenDialog();

    // Shows a dialog modal to `owner` (may be null) with `title`. `filters` holds pairs of a
    // display text and a pattern ("*.xml", several separated by ';', "*.*" for every file), which
    // the dialog lists in order with the first selected. The dialog opens where `path` points (a
    // file or a folder; empty: where the user last browsed); `path` receives the full path of the
    // chosen file, which need not exist, and keeps its text when nothing is chosen. Returns
    // whether a file was chosen.
    bool Show(const QString& title, QString& path, QWidget* owner, QStringList filters);

    // The filter pairs in the dialog's own form, e.g. "xml (*.xml)". The list ends at its first
    // empty text; a display text without its pattern is left out.
    static QStringList NameFilters(const QStringList& filters);
};
