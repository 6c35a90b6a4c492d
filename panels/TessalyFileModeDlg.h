// The file selection panel: the paths of the layout XML file and of the strings.xml file, each
// typed, dropped on its field or chosen through the "…" button beside it.
#pragma once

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

private:
    void DoDataExchange();
    void Browse(const QString& title, CDropEdit* target);
};
