#include "platform/MessageBox.h"

#include <QMessageBox>

namespace tessaly::platform {
namespace {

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
        QMessageBox box(qtIcon, caption, text, QMessageBox::Ok, owner);
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

ModalMessageRunner g_modalRunner;
MessageRunner* g_runner = &g_modalRunner;

}  // namespace

MessageRunner& Messages() {
    return *g_runner;
}

ScopedMessageRunner::ScopedMessageRunner(MessageRunner& runner) : m_previous(g_runner) {
    g_runner = &runner;
}

ScopedMessageRunner::~ScopedMessageRunner() {
    g_runner = m_previous;
}

}  // namespace tessaly::platform
