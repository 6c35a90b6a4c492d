/*
 * Runs a panel with two path fields, where a path dropped on, typed into or browsed for the first
 * field goes through TakeLayout or TakeFolder, as m_folderMode decides, and may fill the strings
 * field as well. m_takenPath holds the path last taken that way, so that unchanged text is not
 * taken again. The constructor has to build the controls before it fetches their pointers, and
 * fetch those before it names or connects anything. Resizing then works from the rectangles
 * recorded at its end.
 */
#include "panels/TessalyFileModeDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

#include "core/ResFolders.h"
#include "panels/DropEdit.h"
#include "panels/OpenDialog.h"
#include "platform/OpenFileDialog.h"
#include "res/Resources.h"

using namespace tessaly;

CTessalyFileModeDlg::CTessalyFileModeDlg(QWidget* parent) : QWidget(parent) {
    res::BuildDialog(res::IDD_FILEMODE, this,
                     [](const platform::ControlTemplate& control, QWidget* host) -> QWidget* {
                         if (control.id == res::IDC_EDIT_LAYOUT_PATH ||
                             control.id == res::IDC_EDIT_STRINGS_PATH) {
                             return new CDropEdit(host);
                         }
                         // Null leaves the control to the builder, which creates the standard
                         // widget for its kind.
                         return nullptr;
                     });
    // Sets the member pointers that the naming, the placeholders and the connections below
    // dereference.
    DoDataExchange();

    auto* browseLayout = platform::GetDlgItem<QPushButton>(this, res::IDC_BUTTON_BROWSE_LAYOUT);
    auto* browseStrings = platform::GetDlgItem<QPushButton>(this, res::IDC_BUTTON_BROWSE_STRINGS);
    connect(browseLayout, &QPushButton::clicked, this,
            &CTessalyFileModeDlg::OnBnClickedBrowseLayout);
    connect(browseStrings, &QPushButton::clicked, this,
            &CTessalyFileModeDlg::OnBnClickedBrowseStrings);
    UpdateBrowseNames();
    UpdatePlaceholders();
    // The mode is read at each drop, so switching it needs no new connection. Only the first
    // field's drops are followed up; a path dropped on the strings field simply becomes its text.
    connect(m_editLayoutPath, &CDropEdit::pathDropped, this,
            [this](const QString& path) { m_folderMode ? TakeFolder(path) : TakeLayout(path); });
    connect(m_editLayoutPath, &QLineEdit::editingFinished, this,
            &CTessalyFileModeDlg::TakeTypedPath);

    // Direct children only, since their geometry is in this panel's coordinates, which resizeEvent
    // uses to place them. Until this loop has run the map is empty, so an earlier resize moves
    // nothing.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        m_templateRects.insert(child, child->geometry());
    }
    m_templateWidth = width();
}

// Both buttons show only "…"; a screen reader names each for what it chooses.
void CTessalyFileModeDlg::UpdateBrowseNames() {
    const QString layout = platform::WithoutMnemonic(m_staticLayoutLabel->text());
    const QString strings = platform::WithoutMnemonic(m_staticStringsLabel->text());
    platform::FindControl(this, res::IDC_BUTTON_BROWSE_LAYOUT)
        ->setAccessibleName(
            QCoreApplication::translate("TessalyFileModeDlg", "%1を選択").arg(layout));
    platform::FindControl(this, res::IDC_BUTTON_BROWSE_STRINGS)
        ->setAccessibleName(
            QCoreApplication::translate("TessalyFileModeDlg", "%1を選択").arg(strings));
    // The fields are read by their labels' words alone, without the mnemonic.
    m_editLayoutPath->setAccessibleName(layout);
    m_editStringsPath->setAccessibleName(strings);
}

// Changes the flag and the wording only; the paths in both fields stay as they are.
void CTessalyFileModeDlg::SetFolderMode(bool folderMode) {
    m_folderMode = folderMode;
    m_staticLayoutLabel->setText(
        folderMode ? QCoreApplication::translate("TessalyFileModeDlg", "res フォルダー(&R)")
                   : QCoreApplication::translate("TessalyFileModeDlg", "レイアウト XML(&L)"));
    m_staticLayoutLabel->setAccessibleName(platform::WithoutMnemonic(m_staticLayoutLabel->text()));
    m_editLayoutPath->setToolTip(
        folderMode
            ? QCoreApplication::translate("TessalyFileModeDlg",
                                          "res フォルダー、または res フォルダーを 1 つだけ含む"
                                          "モジュールのフォルダー")
            : QString());
    // Has to follow the label's new text, from which the names are built: "res フォルダー(&R)" makes
    // the button "res フォルダーを選択".
    UpdateBrowseNames();
    UpdatePlaceholders();
}

// The empty fields say what goes into them and how.
void CTessalyFileModeDlg::UpdatePlaceholders() {
    m_editLayoutPath->setPlaceholderText(
        m_folderMode
            ? QCoreApplication::translate("TessalyFileModeDlg",
                                          "res フォルダーをドロップするか、パスを入力")
            : QCoreApplication::translate("TessalyFileModeDlg",
                                          "変換するレイアウト XMLをドロップするか、パスを入力"));
    m_editStringsPath->setPlaceholderText(
        QCoreApplication::translate("TessalyFileModeDlg", "新しい項目を追加する strings.xml"));
}

// Typed text is taken when the user leaves the field, once: leaving it again unchanged keeps
// whatever the strings field has since been given.
void CTessalyFileModeDlg::TakeTypedPath() {
    const QString typed = m_editLayoutPath->text();
    // m_takenPath starts out empty, so a first field that was never filled is not taken either.
    if (typed == m_takenPath) {
        return;
    }
    m_folderMode ? TakeFolder(typed) : TakeLayout(typed);
}

void CTessalyFileModeDlg::TakeLayout(const QString& path) {
    // Kept untrimmed, just as it goes into the field, because TakeTypedPath compares it with the
    // field's whole text.
    m_takenPath = path;
    m_editLayoutPath->setText(path);
    // A strings path that is already there wins; TakeFolder, by contrast, replaces it.
    if (path.trimmed().isEmpty() || !m_editStringsPath->text().trimmed().isEmpty()) {
        return;
    }
    const QFileInfo layout(path.trimmed());
    // The layout's folder is left by one level: res/layout/main.xml leads to
    // res/values/strings.xml, and so does res/layout-land/main.xml.
    const QString strings =
        QDir::cleanPath(layout.absolutePath() + QStringLiteral("/../values/strings.xml"));
    // Both files must exist, so a mistyped layout path puts nothing into the strings field.
    if (layout.isFile() && QFileInfo(strings).isFile()) {
        m_editStringsPath->setText(QDir::toNativeSeparators(strings));
    }
}

QString CTessalyFileModeDlg::ResolveResFolder(const QString& folder) {
    const QStringList found = core::FindResFolders(folder);
    return found.size() == 1 ? found.first() : QString();
}

void CTessalyFileModeDlg::TakeFolder(const QString& folder) {
    m_takenPath = folder;
    m_editLayoutPath->setText(folder);
    const QString resFolder = ResolveResFolder(folder);
    // With no res folder, or several, the strings field keeps its text. Otherwise it is
    // overwritten without checking that strings.xml exists.
    if (!resFolder.isEmpty()) {
        m_editStringsPath->setText(QDir::toNativeSeparators(
            QDir(resFolder).filePath(QStringLiteral("values/strings.xml"))));
    }
}

// The path fields take the width the panel gains beyond its template; the "…" buttons keep
// their places at the fields' right ends.
void CTessalyFileModeDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Measured from the template's width and not from the last size, so repeated resizing adds up
    // no error. With a template 400 wide and a panel of 460, extra is 60: a field of 300 becomes
    // 360 and its button moves 60 to the right. A panel narrower than the template gives 0.
    const int extra = std::max(0, width() - m_templateWidth);
    for (auto it = m_templateRects.cbegin(); it != m_templateRects.cend(); ++it) {
        QRect rect = it.value();
        if (qobject_cast<CDropEdit*>(it.key())) {
            rect.setWidth(rect.width() + extra);
        } else if (qobject_cast<QPushButton*>(it.key())) {
            rect.translate(extra, 0);
        }
        // Labels match neither case above and go back to their recorded rectangle.
        it.key()->setGeometry(rect);
    }
}

CTessalyFileModeDlg::~CTessalyFileModeDlg() = default;

// Looks the controls up by id and type; the path fields are found as CDropEdit because the
// constructor's callback created them so. The widgets are children of the panel, so these pointers
// own nothing.
void CTessalyFileModeDlg::DoDataExchange() {
    m_editLayoutPath = platform::GetDlgItem<CDropEdit>(this, res::IDC_EDIT_LAYOUT_PATH);
    m_editStringsPath = platform::GetDlgItem<CDropEdit>(this, res::IDC_EDIT_STRINGS_PATH);
    m_staticStringsLabel = platform::GetDlgItem<QLabel>(this, res::IDC_STATIC_STRINGS_LABEL);
    m_staticLayoutLabel = platform::GetDlgItem<QLabel>(this, res::IDC_STATIC_LAYOUT_LABEL);
    Q_ASSERT(m_editLayoutPath && m_editStringsPath && m_staticStringsLabel && m_staticLayoutLabel);
}

void CTessalyFileModeDlg::OnBnClickedBrowseLayout() {
    if (m_folderMode) {
        platform::OpenFolderRequest request;
        // The dialog belongs to the whole window around the panel, or to none when the panel has
        // no parent.
        request.owner = parentWidget() ? parentWidget()->window() : nullptr;
        request.title =
            QCoreApplication::translate("TessalyFileModeDlg", "res フォルダーを選択してください");
        request.start = m_editLayoutPath->text().trimmed();
        const QString folder = platform::OpenFolders().Run(request);
        if (!folder.isEmpty()) {
            TakeFolder(folder);
        }
        return;
    }
    const QString path =
        Browse(QCoreApplication::translate("TessalyFileModeDlg", "レイアウトXMLを選択してください"),
               m_editLayoutPath);
    // Browse has already filled the field; TakeLayout also records the path as taken and looks for
    // the matching strings.xml.
    if (!path.isEmpty()) {
        TakeLayout(path);
    }
}

// The returned path is not needed, as Browse has put it into the field and nothing else depends on
// it.
void CTessalyFileModeDlg::OnBnClickedBrowseStrings() {
    Browse(QCoreApplication::translate("TessalyFileModeDlg", "stringリソースを選択してください"),
           m_editStringsPath);
}

// The dialog opens where the field points; whatever the field holds is replaced only when a file
// is chosen, which is returned (empty: none). Neither the import method nor a disabled field
// stops it.
QString CTessalyFileModeDlg::Browse(const QString& title, CDropEdit* target) {
    // Display text and pattern in turn, as OpenDialog::NameFilters expects; they become "xml
    // (*.xml)", selected at first, and "All files (*)".
    const QStringList filters = {QStringLiteral("xml"), QStringLiteral("*.xml"),
                                 QStringLiteral("All files"), QStringLiteral("*.*")};
    QString path = target->text().trimmed();
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    OpenDialog dialog;
    if (!dialog.Show(title, path, owner, filters)) {
        return {};
    }
    target->setText(path);
    return path;
}
