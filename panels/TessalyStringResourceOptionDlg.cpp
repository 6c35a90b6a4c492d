/*
 * Builds the panel's controls from its dialog template and then fetches the two text fields by id.
 */
#include "panels/TessalyStringResourceOptionDlg.h"

#include <QLineEdit>

#include "res/Resources.h"

using namespace tessaly;

CTessalyStringResourceOptionDlg::CTessalyStringResourceOptionDlg(QWidget* parent)
    : QWidget(parent) {
    res::BuildDialog(res::IDD_STRINGRESOURCEOPTION, this);
    // Has to come after BuildDialog, which creates the controls it looks up.
    DoDataExchange();
}

CTessalyStringResourceOptionDlg::~CTessalyStringResourceOptionDlg() = default;

void CTessalyStringResourceOptionDlg::DoDataExchange() {
    m_editPrefix = platform::GetDlgItem<QLineEdit>(this, res::IDC_EDIT_PREFIX);
    m_editSuffix = platform::GetDlgItem<QLineEdit>(this, res::IDC_EDIT_SUFFIX);
    Q_ASSERT(m_editPrefix && m_editSuffix);
}
