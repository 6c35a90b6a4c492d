/*
 * Builds a fixed-size dialog from its resource template, then puts the application version into
 * the label text and lets OK accept it.
 */
#include "app/AboutDlg.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "res/Resources.h"

using namespace tessaly;

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
    const platform::DialogTemplate* dialog = res::FindDialogTemplate(res::IDD_ABOUTBOX);
    setWindowTitle(platform::DialogText(dialog->caption));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    res::BuildDialog(res::IDD_ABOUTBOX, this);
    // The version is the application's, which the build sets from the project's.
    for (QLabel* label : findChildren<QLabel*>()) {
        // Labels without the placeholder are skipped, because arg() on them would only log a
        // warning.
        if (label->text().contains(QLatin1String("%1"))) {
            label->setText(label->text().arg(QCoreApplication::applicationVersion()));
        }
    }
    // Comes after BuildDialog, which gives the dialog the size frozen here.
    setFixedSize(size());
    connect(platform::GetDlgItem<QPushButton>(this, res::IDOK), &QPushButton::clicked, this,
            &QDialog::accept);
}

CAboutDlg::~CAboutDlg() = default;
