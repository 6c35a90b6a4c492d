// The message boxes of the window, recorded instead of shown, for the tests that drive the window
// through its commands: every box in the order shown, and an answer to each question.
#pragma once

#include <QApplication>
#include <QCursor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/MessageBox.h"

namespace tessaly::testing {

struct ShownMessage {
    QString text;
    QString caption;
    tessaly::platform::MessageIcon icon;
    QWidget* owner;
    bool busy;  // shown while the command held the busy cursor
};

// A question is answered as `answers` says for its caption, else with `answer`, and one that
// offers to save first with `saveAnswer`.
class RecordingMessages final : public tessaly::platform::MessageRunner {
public:
    void Show(QWidget* owner, const QString& text, const QString& caption,
              tessaly::platform::MessageIcon icon) override {
        const QCursor* cursor = QApplication::overrideCursor();
        shown.append({text, caption, icon, owner, cursor && cursor->shape() == Qt::WaitCursor});
        m_boxes.append(shown.back());
    }
    bool Ask(QWidget* owner, const QString& text, const QString& caption) override {
        asked.append({text, caption, tessaly::platform::MessageIcon::Information, owner, false});
        m_boxes.append(asked.back());
        return answers.value(caption, answer);
    }
    tessaly::platform::SaveAnswer AskSave(QWidget* owner, const QString& text,
                                          const QString& caption) override {
        asked.append({text, caption, tessaly::platform::MessageIcon::Information, owner, false});
        m_boxes.append(asked.back());
        return saveAnswer;
    }
    bool AskProceed(QWidget* owner, const QString& text, const QString& caption,
                    const QString& proceed) override {
        asked.append({text, caption, tessaly::platform::MessageIcon::Information, owner, false});
        m_boxes.append(asked.back());
        proceedTexts.append(proceed);
        return answers.value(caption, answer);
    }
    QStringList AskedCaptions() const {
        QStringList captions;
        for (const ShownMessage& m : asked) {
            captions.append(m.caption);
        }
        return captions;
    }
    // The texts of the boxes that only told something.
    QStringList Texts() const {
        QStringList texts;
        for (const ShownMessage& m : shown) {
            texts.append(m.text);
        }
        return texts;
    }
    // Every box, told or asked, in order: its text, or "caption|text".
    QStringList LogTexts() const {
        QStringList texts;
        for (const ShownMessage& m : m_boxes) {
            texts.append(m.text);
        }
        return texts;
    }
    QStringList Log() const {
        QStringList log;
        for (const ShownMessage& m : m_boxes) {
            log.append(m.caption + u'|' + m.text);
        }
        return log;
    }
    void Clear() {
        shown.clear();
        asked.clear();
        proceedTexts.clear();
        m_boxes.clear();
    }

    QList<ShownMessage> shown;
    QList<ShownMessage> asked;
    QStringList proceedTexts;  // the proceed button of each AskProceed, in order
    QHash<QString, bool> answers;
    bool answer = false;
    tessaly::platform::SaveAnswer saveAnswer = tessaly::platform::SaveAnswer::Cancel;

private:
    QList<ShownMessage> m_boxes;
};

}  // namespace tessaly::testing
