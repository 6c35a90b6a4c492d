// Message boxes owned by a window, reached through one replaceable runner so that tests can
// record what the program would have shown instead of blocking in a nested modal loop.
#pragma once

#include <QString>

class QWidget;

namespace tessaly::platform {

enum class MessageIcon { Warning, Information, Error };

// The answers to a question that offers to save first.
enum class SaveAnswer { Save, DontSave, Cancel };

class MessageRunner {
public:
    virtual ~MessageRunner() = default;
    // Shows one modal box with an OK button, owned by `owner`, and returns when it is closed.
    virtual void Show(QWidget* owner, const QString& text, const QString& caption,
                      MessageIcon icon) = 0;
    // Asks a question with Yes and No buttons, No being the default; true for Yes.
    virtual bool Ask(QWidget* owner, const QString& text, const QString& caption) = 0;
    // Asks whether to save first, with the buttons "保存", "保存しない" and "キャンセル";
    // "キャンセル" is the default and Escape's answer.
    virtual SaveAnswer AskSave(QWidget* owner, const QString& text, const QString& caption) = 0;
    // Asks whether to go on, with a button saying what going on does (`proceed`, with its
    // mnemonic) and "キャンセル", which is the default and Escape's answer; true for `proceed`.
    virtual bool AskProceed(QWidget* owner, const QString& text, const QString& caption,
                            const QString& proceed) = 0;
};

// The runner in use: the real modal box unless a test has put another in place with
// ScopedOverride.
MessageRunner*& MessageRunnerSlot();
inline MessageRunner& Messages() {
    return *MessageRunnerSlot();
}

inline void ShowWarning(QWidget* owner, const QString& text, const QString& caption) {
    Messages().Show(owner, text, caption, MessageIcon::Warning);
}

inline bool AskYesNo(QWidget* owner, const QString& text, const QString& caption) {
    return Messages().Ask(owner, text, caption);
}

inline SaveAnswer AskSaveFirst(QWidget* owner, const QString& text, const QString& caption) {
    return Messages().AskSave(owner, text, caption);
}

inline bool AskProceed(QWidget* owner, const QString& text, const QString& caption,
                       const QString& proceed) {
    return Messages().AskProceed(owner, text, caption, proceed);
}

}  // namespace tessaly::platform
