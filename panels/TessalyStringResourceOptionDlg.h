// The generation options panel: the prefix and the suffix put around every generated string
// resource name.
#pragma once

#include <QWidget>

class QLineEdit;

class CTessalyStringResourceOptionDlg : public QWidget {
    Q_OBJECT

public:
    // Creates the panel and its controls from its template, as a child of `parent`.
    explicit CTessalyStringResourceOptionDlg(QWidget* parent = nullptr);
    ~CTessalyStringResourceOptionDlg() override;

    // The fields, which the main dialog reads directly at each Parse.
    QLineEdit* m_editPrefix = nullptr;  // 1004
    QLineEdit* m_editSuffix = nullptr;  // 1005

private:
    void DoDataExchange();
};
