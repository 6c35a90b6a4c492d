// The file selection panel: the paths of the layout XML file and of the strings.xml file, each
// typed, dropped on its field or chosen through the "…" button beside it. In folder mode the
// first field takes a res folder (or a module folder holding one) instead of a layout file.
#pragma once

#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class CDropEdit;
class QLabel;

class CTessalyFileModeDlg : public QWidget {
    Q_OBJECT

public:
    // Creates the panel and its controls from its template, as a child of `parent`.
    explicit CTessalyFileModeDlg(QWidget* parent = nullptr);
    ~CTessalyFileModeDlg() override;

    // The controls, which the main dialog reads and enables directly.
    CDropEdit* m_editLayoutPath = nullptr;   // 1015
    CDropEdit* m_editStringsPath = nullptr;  // 1014
    QLabel* m_staticStringsLabel = nullptr;  // 1017
    QLabel* m_staticLayoutLabel = nullptr;   // 1016

    void OnBnClickedBrowseLayout();
    void OnBnClickedBrowseStrings();

    // Switches the first field between a layout file and a res folder: its label, and what its
    // "…" and a drop on it do.
    void SetFolderMode(bool folderMode);
    bool IsFolderMode() const { return m_folderMode; }

    // Puts `folder` into the first field (chosen, dropped, typed or given on the command line)
    // and, when it is a res folder or a folder with exactly
    // one res folder below it, that res folder's values/strings.xml into the second.
    void TakeFolder(const QString& folder);
    // Puts the layout file `path` into the first field (chosen, dropped or typed) and, when the
    // second is empty and the layout's ../values/strings.xml exists, that file into the second.
    void TakeLayout(const QString& path);
    // Takes what was typed into the first field and not yet taken (as leaving the field does):
    // the window calls it before it reads the fields or asks about them.
    void TakeTypedPath();

    // The res folder `folder` stands for: itself, or the one res folder below it; empty when
    // there is none or more than one.
    static QString ResolveResFolder(const QString& folder);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void DoDataExchange();
    QString Browse(const QString& title, CDropEdit* target);
    void UpdateBrowseNames();
    void UpdatePlaceholders();

    bool m_folderMode = false;
    QString m_takenPath;  // what TakeFolder or TakeLayout last put into the first field
    // The controls' rectangles at the template's width, from which the fields widen.
    QHash<QWidget*, QRect> m_templateRects;
    int m_templateWidth = 0;
};
