#include "platform/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tessaly::platform {
namespace {

// A box shown while a command holds the busy cursor waits for the user: it gets the ordinary
// pointer for as long as it is open.
class ArrowWhileOpen {
public:
    ArrowWhileOpen() : m_busy(QApplication::overrideCursor() != nullptr) {
        if (m_busy) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    ~ArrowWhileOpen() {
        if (m_busy) {
            QApplication::restoreOverrideCursor();
        }
    }
    ArrowWhileOpen(const ArrowWhileOpen&) = delete;
    ArrowWhileOpen& operator=(const ArrowWhileOpen&) = delete;

private:
    bool m_busy;
};

// Read when a box opens, so that it is in the program's language.
QString Cancel() {
    return QCoreApplication::translate("MessageBox", "キャンセル(&C)");
}

class ModalMessageRunner final : public MessageRunner {
public:
    void Show(QWidget* owner, const QString& text, const QString& caption,
              MessageIcon icon) override {
        QMessageBox::Icon qtIcon = QMessageBox::Warning;
        if (icon == MessageIcon::Information) {
            qtIcon = QMessageBox::Information;
        } else if (icon == MessageIcon::Error) {
            qtIcon = QMessageBox::Critical;
        }
        const ArrowWhileOpen arrow;
        QMessageBox box(qtIcon, caption, text, QMessageBox::Ok, owner);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    bool Ask(QWidget* owner, const QString& text, const QString& caption) override {
        const ArrowWhileOpen arrow;
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                        owner);
        box.setTextFormat(Qt::PlainText);
        box.setDefaultButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes;
    }

    SaveAnswer AskSave(QWidget* owner, const QString& text, const QString& caption) override {
        const ArrowWhileOpen arrow;
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, owner);
        box.setTextFormat(Qt::PlainText);
        // The buttons say what they do; the button box puts them in the platform's order.
        // Each with its mnemonic, so that the answer is one key away.
        QPushButton* save = box.addButton(QCoreApplication::translate("MessageBox", "保存(&S)"),
                                          QMessageBox::AcceptRole);
        QPushButton* dontSave =
            box.addButton(QCoreApplication::translate("MessageBox", "保存しない(&N)"),
                          QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(Cancel(), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save) {
            return SaveAnswer::Save;
        }
        return box.clickedButton() == dontSave ? SaveAnswer::DontSave : SaveAnswer::Cancel;
    }

    bool AskProceed(QWidget* owner, const QString& text, const QString& caption,
                    const QString& proceed) override {
        const ArrowWhileOpen arrow;
        QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, owner);
        box.setTextFormat(Qt::PlainText);
        QPushButton* yes = box.addButton(proceed, QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(Cancel(), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == yes;
    }
};

ModalMessageRunner g_modalRunner;
MessageRunner* g_runner = &g_modalRunner;

}  // namespace

MessageRunner*& MessageRunnerSlot() {
    return g_runner;
}

}  // namespace tessaly::platform
