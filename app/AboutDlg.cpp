#include "app/AboutDlg.h"

#include <QPushButton>

#include "res/Resources.h"

using namespace tessaly;

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    const platform::DialogTemplate* dialog = res::FindDialogTemplate(res::IDD_ABOUTBOX);
    setWindowTitle(platform::DialogText(dialog->caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    res::BuildDialog(res::IDD_ABOUTBOX, this);
    setFixedSize(size());
    connect(platform::GetDlgItem<QPushButton>(this, res::IDOK), &QPushButton::clicked, this,
            &QDialog::accept);
}

CAboutDlg::~CAboutDlg() = default;
