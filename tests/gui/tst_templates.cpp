// Dialog templates and the widgets built from them, the menu bar, the string table and icons.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <array>

#include "platform/DialogTemplate.h"
#include "platform/MenuTemplate.h"
#include "platform/ScopedOverride.h"
#include "res/Resources.h"

using namespace tessaly;
using namespace tessaly::platform;

namespace {

using enum ControlStyle;

// The order of the entries is part of the fixture: one test expects the tab stops among them as 11
// 12 14 15 17, another expects the ids 10 to 18 exactly as listed. The four numbers after the text
// are left, top, width and height in dialog units. Control 13 has no TabStop and control 16 no
// Visible, and both omissions are checked.
constexpr std::array kSample = {
    ControlTemplate{10, ControlKind::StaticText, "Name", 4, 4, 30, 8, Visible},
    ControlTemplate{11, ControlKind::Edit, "typed", 40, 2, 100, 14,
                    Visible | Border | TabStop | AcceptFiles},
    ControlTemplate{12, ControlKind::Edit, "", 40, 20, 100, 40,
                    Visible | Border | TabStop | MultiLine | VScroll},
    ControlTemplate{13, ControlKind::Edit, "", 40, 64, 100, 14, Visible | Disabled},
    ControlTemplate{14, ControlKind::PushButton, "Go", 150, 2, 40, 14,
                    Visible | TabStop | DefPushButton},
    ControlTemplate{15, ControlKind::PushButton, "Other", 150, 20, 40, 14, Visible | TabStop},
    ControlTemplate{16, ControlKind::GroupBox, "", 0, 0, 60, 40, 0},
    ControlTemplate{17, ControlKind::TabControl, nullptr, 0, 80, 200, 60, Visible | TabStop},
    ControlTemplate{18, ControlKind::StaticIcon, nullptr, 4, 20, 10, 10, Visible, 129},
};

// The 200 by 140 are dialog units as well; the placement test maps them to pixels with the units
// BuildDialog returns before comparing them with the host's size.
constexpr DialogTemplate kSampleDialog{900, "", 200, 140, "MS UI Gothic", 9, kSample};

// "popup/item=command" for every item of a menu bar, separators as "-".
QStringList Describe(const QList<QAction*>& actions, const QString& path = {}) {
    QStringList lines;
    for (const QAction* action : actions) {
        if (action->isSeparator()) {
            lines << path + QStringLiteral("-");
        } else if (action->menu()) {
            lines << Describe(action->menu()->actions(), path + action->text() + u'/');
        } else {
            lines
                << QStringLiteral("%1%2=%3").arg(path, action->text()).arg(action->data().toInt());
        }
    }
    return lines;
}

}  // namespace

// The dialog and menu tests each build their own host or menu bar on the stack, so they can run
// alone or in another order. The string table is shared, and the test that changes it does so
// through ScopedOverride, which puts it back. A slot whose name ends in _data supplies the rows
// for the slot named without that ending.
class TestTemplates : public QObject {
    Q_OBJECT

private slots:
    void builderMakesEachKindWithItsStyles();
    void builderPlacesControlsInDialogUnits();
    void builderKeepsTemplateOrderForFocus();
    void builderTakesTheCallersOwnWidgets();
    void labelsGrowUntilTheirTextShows();
    void programTemplatesShowEveryLabelWhole_data();
    void programTemplatesShowEveryLabelWhole();
    void mainMenuHoldsItsCommands();
    void menuItemsAreCheckedAndGreyedByCommand();
    void stringTableAndItsOverride();
    void iconsAreDrawnAtEverySize();
};

void TestTemplates::builderMakesEachKindWithItsStyles() {
    QWidget host;
    BuildOptions options;
    // Control 18 gets its picture through this loader, and its pixmap is checked below. The other
    // tests that build this template leave the loader out.
    options.icon = &res::LoadIcon;
    BuildDialog(kSampleDialog, &host, options);

    auto* label = GetDlgItem<QLabel>(&host, 10);
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Name"));
    // With Qt's default format a label guesses whether its text is markup; plain text shows a
    // template's text literally.
    QCOMPARE(label->textFormat(), Qt::PlainText);

    auto* line = GetDlgItem<QLineEdit>(&host, 11);
    QVERIFY(line);
    QCOMPARE(line->text(), QStringLiteral("typed"));
    QVERIFY(line->acceptDrops());
    QVERIFY(line->hasFrame());

    auto* text = GetDlgItem<QPlainTextEdit>(&host, 12);
    QVERIFY(text);
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    // The bars follow the template's styles: VScroll is set, so the vertical bar always shows, and
    // no horizontal style is set, so that bar never does.
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Without this a multi-line field would take the Tab key as a character and hold the keyboard
    // focus.
    QVERIFY(text->tabChangesFocus());
    QVERIFY(!text->acceptDrops());
    // Drops on a scrolling text field arrive at its viewport, which has an accept flag of its own,
    // so refusing them on the outer widget alone would not be enough.
    QVERIFY(!text->viewport()->acceptDrops());

    // Qt's text fields take dragged text by default; a field the template does not name as a
    // drop target takes nothing.
    auto* disabled = GetDlgItem<QLineEdit>(&host, 13);
    QVERIFY(disabled);
    QVERIFY(!disabled->isEnabled());
    QVERIFY(!disabled->acceptDrops());
    // Without TabStop the field is left out of the Tab order, but its policy still allows focus by
    // mouse.
    QCOMPARE(disabled->focusPolicy(), Qt::ClickFocus);

    auto* go = GetDlgItem<QPushButton>(&host, 14);
    auto* other = GetDlgItem<QPushButton>(&host, 15);
    QVERIFY(go && other);
    QVERIFY(go->isDefault());
    QVERIFY(!other->isDefault());
    // An auto-default button takes over as the default one when it gets the focus, which would
    // move the role away from control 14.
    QVERIFY(!other->autoDefault());

    auto* group = GetDlgItem<QGroupBox>(&host, 16);
    QVERIFY(group);
    // The host is never shown, so isVisible() would be false for each control. isHidden() tells
    // whether the control itself was hidden, which is what the missing Visible style must cause.
    QVERIFY(group->isHidden());
    QVERIFY(!label->isHidden());

    QVERIFY(GetDlgItem<QTabWidget>(&host, 17));
    auto* icon = GetDlgItem<QLabel>(&host, 18);
    QVERIFY(icon);
    QVERIFY(!icon->pixmap().isNull());

    // An id that the template does not contain gives a null pointer, not some other widget.
    QCOMPARE(FindControl(&host, 99), nullptr);
    QCOMPARE(ControlId(line), 11);
    QCOMPARE(line->objectName(), QStringLiteral("ctl11"));
}

void TestTemplates::builderPlacesControlsInDialogUnits() {
    QWidget host;
    const DialogBaseUnits units = BuildDialog(kSampleDialog, &host);
    // The host's font is read after the build, so the returned units must match the font the host
    // ends up with.
    QCOMPARE(units, DialogBaseUnits::FromFont(host.font()));
    QCOMPARE(host.size(), units.MapSize(200, 140));
    for (const ControlTemplate& control : kSample) {
        QWidget* widget = FindControl(&host, control.id);
        QVERIFY(widget);
        // The expected rectangle comes from the same units the builder returned, so the test holds
        // for whatever font the system supplies.
        const QRect expected = units.MapControlRect(control.x, control.y, control.cx, control.cy);
        if (control.kind == ControlKind::StaticIcon) {
            // An icon keeps its own size at the template's position.
            QCOMPARE(widget->pos(), expected.topLeft());
            QCOMPARE(widget->width(), widget->height());
            QVERIFY(widget->width() >= 16);
        } else {
            // The comparison is exact and includes label 10, so "Name" has to fit in its 30 units:
            // a label whose text does not fit is made larger, as labelsGrowUntilTheirTextShows
            // checks.
            QCOMPARE(widget->geometry(), expected);
        }
    }
}

void TestTemplates::builderKeepsTemplateOrderForFocus() {
    QWidget host;
    BuildDialog(kSampleDialog, &host);
    QStringList order;
    // The walk begins at the first tab stop of the template; label 10 before it is none.
    QWidget* start = FindControl(&host, 11);
    QWidget* widget = start;
    do {
        // Controls only; the parts of a control (a tab control's bar) follow it.
        if ((widget->focusPolicy() & Qt::TabFocus) && ControlId(widget) != -1) {
            order << QString::number(ControlId(widget));
        }
        widget = widget->nextInFocusChain();
    } while (widget != start && order.size() < 20);
    QCOMPARE(order.join(u' '), QStringLiteral("11 12 14 15 17"));
}

void TestTemplates::builderTakesTheCallersOwnWidgets() {
    QWidget host;
    QList<int> asked;
    BuildOptions options;
    // Returning null leaves the making of that control to the builder; here only id 11 is answered
    // with a widget.
    options.create = [&asked](const ControlTemplate& control, QWidget* parent) -> QWidget* {
        asked << control.id;
        if (control.id != 11) {
            return nullptr;
        }
        auto* own = new QLineEdit(parent);
        own->setProperty("own", true);
        return own;
    };
    const DialogBaseUnits units = BuildDialog(kSampleDialog, &host, options);
    // The callback is asked once per control, in template order, including those it declines.
    QCOMPARE(asked, (QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18}));
    QWidget* own = FindControl(&host, 11);
    // The property marks the widget made in the callback, so the check fails if the builder put a
    // line edit of its own in its place.
    QVERIFY(own && own->property("own").toBool());
    // The template's rectangle and styles apply to it all the same.
    QCOMPARE(own->geometry(), units.MapControlRect(40, 2, 100, 14));
    QVERIFY(own->acceptDrops());
}

void TestTemplates::labelsGrowUntilTheirTextShows() {
    static constexpr std::array controls = {
        // Free space to its right: one line, as wide as its text.
        ControlTemplate{1, ControlKind::StaticText, "レイアウト XML", 4, 4, 20, 8, Visible},
        // A field close to its right: it stops short of the field and breaks into lines.
        ControlTemplate{2, ControlKind::StaticText, "Stringリソース生成オプション", 4, 20, 40, 8,
                        Visible},
        ControlTemplate{3, ControlKind::Edit, "", 50, 18, 40, 14, Visible | Border},
        // Wide enough already: left as it is.
        ControlTemplate{4, ControlKind::StaticText, "OK", 4, 40, 40, 8, Visible},
        // A text marked where it may break: at the mark alone when it must, else one line.
        ControlTemplate{5, ControlKind::StaticText, "Stringリソース\u200B生成オプション", 4, 60,
                        40, 8, Visible},
        ControlTemplate{6, ControlKind::Edit, "", 80, 58, 40, 14, Visible | Border},
        ControlTemplate{7, ControlKind::StaticText, "Stringリソース\u200B生成オプション", 4, 80,
                        40, 8, Visible},
    };
    static constexpr DialogTemplate dialog{901, "", 200, 100, "MS UI Gothic", 9, controls};
    QWidget host;
    const DialogBaseUnits units = BuildDialog(dialog, &host);

    auto* wide = GetDlgItem<QLabel>(&host, 1);
    const int oneLine = wide->fontMetrics().horizontalAdvance(wide->text());
    QVERIFY(wide->width() >= oneLine);
    // Only the width grew; the height is still that of the template's 8 units.
    QCOMPARE(wide->height(), units.MapY(8));

    auto* wrapped = GetDlgItem<QLabel>(&host, 2);
    QWidget* field = FindControl(&host, 3);
    QVERIFY(wrapped->geometry().right() < field->geometry().left());
    // The field starts at 50 and the label at 4, so at most 46 units are free. The label must use
    // more than its original 40 of them before it breaks into lines.
    QVERIFY(wrapped->width() > units.MapX(40));
    QVERIFY(wrapped->height() >= wrapped->heightForWidth(wrapped->width()));
    QVERIFY(wrapped->height() > units.MapY(8));

    QCOMPARE(FindControl(&host, 4)->geometry(), units.MapControlRect(4, 40, 40, 8));

    auto* marked = GetDlgItem<QLabel>(&host, 5);
    // U+200B is the break mark. Field 6 at 80 leaves 76 units, too few for the text on one line,
    // so the mark becomes a line break.
    QCOMPARE(marked->text(), QStringLiteral("Stringリソース\n生成オプション"));
    // The accessible name has neither mark nor line break, so assistive software gets the text in
    // one piece.
    QCOMPARE(marked->accessibleName(), QStringLiteral("Stringリソース生成オプション"));
    for (const QString& line : marked->text().split(u'\n')) {
        // Each line must be narrower than the label, or word wrapping could break it again at a
        // place without a mark.
        QVERIFY(marked->fontMetrics().horizontalAdvance(line) < marked->width());
    }
    QVERIFY(marked->geometry().right() < FindControl(&host, 6)->geometry().left());
    QVERIFY(marked->height() >= marked->heightForWidth(marked->width()));
    auto* roomy = GetDlgItem<QLabel>(&host, 7);
    // The same text with nothing to its right stays on one line, and the mark is removed rather
    // than left in the text.
    QCOMPARE(roomy->text(), QStringLiteral("Stringリソース生成オプション"));
    QCOMPARE(roomy->height(), units.MapY(8));
}

void TestTemplates::programTemplatesShowEveryLabelWhole_data() {
    QTest::addColumn<int>("id");
    // The column is declared as int and Qt Test checks the type of each value put into it, hence
    // the conversion.
    QTest::newRow("About box") << int{res::IDD_ABOUTBOX};
    QTest::newRow("main dialog") << int{res::IDD_TESSALY_DIALOG};
    QTest::newRow("file selection") << int{res::IDD_FILEMODE};
    QTest::newRow("generation options") << int{res::IDD_STRINGRESOURCEOPTION};
}

void TestTemplates::programTemplatesShowEveryLabelWhole() {
    QFETCH(int, id);
    QWidget host;
    res::BuildDialog(id, &host);
    // Direct children only: the inner parts of a control are positioned relative to that control,
    // not to the dialog.
    const QList<QWidget*> controls = host.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QVERIFY(!controls.isEmpty());
    for (QWidget* control : controls) {
        QVERIFY2(host.rect().contains(control->geometry()),
                 qPrintable(QStringLiteral("control %1 outside").arg(ControlId(control))));
        auto* label = qobject_cast<QLabel*>(control);
        // Labels without text, such as those that show an icon, have nothing to measure.
        if (!label || label->text().isEmpty()) {
            continue;
        }
        // Whole, and never broken inside a word: each of its lines fits on one line (a
        // mnemonic's "&" is not drawn).
        const QStringList lines = QString(label->text()).remove(u'&').split(u'\n');
        for (const QString& line : lines) {
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(line),
                     qPrintable(label->text()));
        }
        // A label of one line passes by its width alone; only one with line breaks must also be
        // tall enough.
        QVERIFY2(lines.size() == 1 || label->height() >= label->heightForWidth(label->width()),
                 qPrintable(label->text()));
        for (QWidget* other : controls) {
            // Overlap is accepted with hidden controls and with a tab control, whose area may have
            // labels in it. A visible group box is not excepted, so a label placed inside one
            // would fail here.
            if (other == label || other->isHidden() || qobject_cast<QTabWidget*>(other)) {
                continue;
            }
            QVERIFY2(!label->geometry().intersects(other->geometry()),
                     qPrintable(label->text() +
                                QStringLiteral(" overlaps control %1").arg(ControlId(other))));
        }
    }
}

void TestTemplates::mainMenuHoldsItsCommands() {
    QMenuBar bar;
    BuildMenuBar(res::MainMenu(), &bar);
    // What each item says and does is checked through the real window; here, that the bar is
    // built with its three menus and that an item is found by its command number.
    QCOMPARE(bar.actions().size(), 3);
    QAction* lf = FindMenuAction(&bar, res::ID_LINEENDING_LF);
    QVERIFY(lf);
    // The object name is "cmd" followed by the command number, so this also pins ID_LINEENDING_LF
    // to 32795.
    QCOMPARE(lf->objectName(), QStringLiteral("cmd32795"));
    QCOMPARE(FindMenuAction(&bar, 12345), nullptr);
}

void TestTemplates::menuItemsAreCheckedAndGreyedByCommand() {
    QMenuBar bar;
    BuildMenuBar(res::MainMenu(), &bar);
    QMenu* file = GetSubMenu(&bar, 0);
    QMenu* lineEnding = GetSubMenu(GetSubMenu(&bar, 1), 1);
    QVERIFY(file && lineEnding);
    // Positions count from 0, so with three menus 3 is the first one past the end and gives null.
    QCOMPARE(GetSubMenu(&bar, 3), nullptr);
    QCOMPARE(GetSubMenu(file, 0), nullptr);  // a command, not a popup

    // The result tells whether the command was found in the given menu, not what its state was
    // before.
    QVERIFY(CheckMenuItem(lineEnding, res::ID_LINEENDING_CR, true));
    QAction* cr = FindMenuAction(lineEnding, res::ID_LINEENDING_CR);
    QVERIFY(cr->isCheckable() && cr->isChecked());
    QVERIFY(CheckMenuItem(lineEnding, res::ID_LINEENDING_CR, false));
    QVERIFY(!cr->isChecked());
    // Only items of the menu given are reached.
    QVERIFY(!CheckMenuItem(file, res::ID_LINEENDING_CR, true));
    QVERIFY(!cr->isChecked());

    QVERIFY(EnableMenuItem(file, res::ID_FILE_SAVE, false));
    // The item is looked up again from the bar, which shows that the change made through the
    // submenu reached the same action. Its neighbour must stay enabled.
    QVERIFY(!FindMenuAction(&bar, res::ID_FILE_SAVE)->isEnabled());
    QVERIFY(FindMenuAction(&bar, res::ID_FILE_PARSE)->isEnabled());
    QVERIFY(!EnableMenuItem(lineEnding, res::ID_FILE_SAVE, true));
}

void TestTemplates::stringTableAndItsOverride() {
    QCOMPARE(res::LoadString(res::IDS_ABOUTBOX), QStringLiteral("バージョン情報 Tessaly(&A)..."));
    // An id without an entry gives an empty string.
    QVERIFY(res::LoadString(4711).isEmpty());
    {
        // The overrides last until the end of this block. An empty override must hide the built-in
        // text, not fall back to it, and an id without an entry can be given one for a while.
        platform::ScopedOverride<QString> empty(res::StringSlot(res::IDS_ABOUTBOX), QString());
        QVERIFY(res::LoadString(res::IDS_ABOUTBOX).isEmpty());
        platform::ScopedOverride<QString> added(res::StringSlot(4711), QStringLiteral("x"));
        QCOMPARE(res::LoadString(4711), QStringLiteral("x"));
    }
    QCOMPARE(res::LoadString(res::IDS_ABOUTBOX), QStringLiteral("バージョン情報 Tessaly(&A)..."));
    QVERIFY(res::LoadString(4711).isEmpty());
    QCOMPARE(res::ApplicationVersion(), QStringLiteral("1.0"));
}

void TestTemplates::iconsAreDrawnAtEverySize() {
    const QIcon app = res::LoadIcon(res::IDR_MAINFRAME);
    const QIcon xml = res::LoadIcon(res::IDI_XMLFILE);
    // An unknown id gives a null icon.
    QVERIFY(res::LoadIcon(4711).isNull());
    for (const QIcon& icon : {app, xml}) {
        QVERIFY(!icon.isNull());
        for (const int size : {16, 32, 48, 256}) {
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
        }
        const QImage image = icon.pixmap(32, 32).toImage();
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);  // a shape, not a filled square
        // This point near the middle must be fully opaque, so an entirely transparent image fails
        // although its corner is right.
        QCOMPARE(image.pixelColor(16, 20).alpha(), 255);
    }
    // Catches both ids being answered with the same drawing.
    QVERIFY(app.pixmap(32, 32).toImage() != xml.pixmap(32, 32).toImage());
}

// Widgets need a QApplication, which this macro creates. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTemplates)
#include "tst_templates.moc"
