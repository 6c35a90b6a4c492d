#include "controls/ListCtrlEx.h"

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTreeWidget(parent) {}
CListCtrlEx::~CListCtrlEx() = default;

int CListCtrlEx::InsertColumn(int, const QString&, int) { return -1; }
void CListCtrlEx::DeleteAllItems() {}
int CListCtrlEx::InsertItem(int, const QString&) { return -1; }
bool CListCtrlEx::SetItemText(int, int, const QString&) { return false; }
QString CListCtrlEx::GetItemText(int, int) const { return {}; }
int CListCtrlEx::GetItemCount() const { return 0; }
