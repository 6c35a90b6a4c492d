#include "panels/TessalyFileModeDlg.h"

#include <QLabel>
#include <QPushButton>

#include "panels/DropEdit.h"
#include "panels/OpenDialog.h"
#include "res/Resources.h"

using namespace tessaly;

CTessalyFileModeDlg::CTessalyFileModeDlg(QWidget* parent) : QWidget(parent) {
    res::BuildDialog(res::IDD_FILEMODE, this,
                     [](const platform::ControlTemplate& control, QWidget* host) -> QWidget* {
                         if (control.id == res::IDC_EDIT_LAYOUT_PATH ||
                             control.id == res::IDC_EDIT_STRINGS_PATH) {
                             return new CDropEdit(host);
                         }
                         return nullptr;
                     });
    DoDataExchange();

    auto* browseLayout = platform::GetDlgItem<QPushButton>(this, res::IDC_BUTTON_BROWSE_LAYOUT);
    auto* browseStrings = platform::GetDlgItem<QPushButton>(this, res::IDC_BUTTON_BROWSE_STRINGS);
    connect(browseLayout, &QPushButton::clicked, this,
            &CTessalyFileModeDlg::OnBnClickedBrowseLayout);
    connect(browseStrings, &QPushButton::clicked, this,
            &CTessalyFileModeDlg::OnBnClickedBrowseStrings);
    // Both buttons show only "…"; a screen reader names each for the file it chooses.
    browseLayout->setAccessibleName(m_staticLayoutLabel->text() + QStringLiteral("を選択"));
    browseStrings->setAccessibleName(m_staticStringsLabel->text() + QStringLiteral("を選択"));
}

CTessalyFileModeDlg::~CTessalyFileModeDlg() = default;

void CTessalyFileModeDlg::DoDataExchange() {
    m_editLayoutPath = platform::GetDlgItem<CDropEdit>(this, res::IDC_EDIT_LAYOUT_PATH);
    m_editStringsPath = platform::GetDlgItem<CDropEdit>(this, res::IDC_EDIT_STRINGS_PATH);
    m_staticStringsLabel = platform::GetDlgItem<QLabel>(this, res::IDC_STATIC_STRINGS_LABEL);
    m_staticLayoutLabel = platform::GetDlgItem<QLabel>(this, res::IDC_STATIC_LAYOUT_LABEL);
    Q_ASSERT(m_editLayoutPath && m_editStringsPath && m_staticStringsLabel && m_staticLayoutLabel);
}

void CTessalyFileModeDlg::OnBnClickedBrowseLayout() {
    Browse(QStringLiteral("レイアウトXMLを選択してください"), m_editLayoutPath);
}

void CTessalyFileModeDlg::OnBnClickedBrowseStrings() {
    Browse(QStringLiteral("stringリソースを選択してください"), m_editStringsPath);
}

// The dialog starts from no file and no folder of its own; whatever the field holds is replaced
// only when a file is chosen. Neither the import method nor a disabled field stops it.
void CTessalyFileModeDlg::Browse(const QString& title, CDropEdit* target) {
    const QStringList filters = {QStringLiteral("xml"), QStringLiteral("*.xml"),
                                 QStringLiteral("All files"), QStringLiteral("*.*")};
    QString path;
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    OpenDialog dialog;
    dialog.Show(title, path, owner, filters);
    if (!path.isEmpty()) {
        target->setText(path);
    }
}
