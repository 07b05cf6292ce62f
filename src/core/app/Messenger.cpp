/*
 * Routes every message box, input box and status note to one messenger. The calling thread's own
 * messenger is used when SetThreadMessenger installed one; otherwise the program-wide one is used,
 * which starts as a console fallback. The helper functions only build text and map the answer to a
 * bool, so what they return depends on the installed messenger.
 */
#include "core/app/Messenger.h"

#include <cstdio>

namespace {

// Used until the UI installs its own: writes the text to standard error and
// refuses every question, so nothing is deleted or overwritten unasked.
class TConsoleMessenger : public TMessenger {
  public:
    TMsgResult Message(TMsgKind, const QString& text, TMsgButtons buttons) override {
        std::fprintf(stderr, "%s\n", text.trimmed().toLocal8Bit().constData());
        // The console never asks: a lone OK gets Ok, OK/Cancel gets Cancel, and YesNo or
        // YesNoCancel get No, so ConfirmDelete, ConfirmWarning and AskYesNo all return false.
        switch (buttons) {
        case TMsgButtons::Ok:
            return TMsgResult::Ok;
        case TMsgButtons::OkCancel:
            return TMsgResult::Cancel;
        default:
            return TMsgResult::No;
        }
    }
    // Input is always refused, as if the operator had cancelled.
    bool InputQuery(const QString&, const QString&, QString&) override { return false; }
};

TConsoleMessenger g_console;
TMessenger* g_messenger = &g_console;
// Being thread_local, each thread sees only the messenger it installed for itself; nullptr falls
// through to g_messenger.
thread_local TMessenger* t_messenger = nullptr;

} // namespace

void TMessenger::Status(const QString& text) {
    std::fprintf(stderr, "%s\n", text.trimmed().toLocal8Bit().constData());
}

TMessenger& Messenger() {
    return t_messenger ? *t_messenger : *g_messenger;
}

void SetThreadMessenger(TMessenger* messenger) {
    t_messenger = messenger;
}

void ShowStatus(const QString& text) {
    Messenger().Status(text);
}

void SetMessenger(TMessenger* messenger) {
    // nullptr goes back to the console messenger, so g_messenger is never null.
    g_messenger = messenger ? messenger : &g_console;
}

void ShowInfo(const QString& text) {
    Messenger().Message(TMsgKind::Information, QStringLiteral("\r\n") + text + QStringLiteral("\t"),
                        TMsgButtons::Ok);
}

bool ConfirmDelete(const QString& what) {
    const QString subject = what.isEmpty() ? QStringLiteral("当前记录") : what;
    const QString text = QStringLiteral("\r您确定要删除 %1 吗?\t\t").arg(subject);
    // Only an OK answer confirms; Cancel, and the console's refusal, both return false.
    return Messenger().Message(TMsgKind::Warning, text, TMsgButtons::OkCancel) == TMsgResult::Ok;
}

void ShowMessage(const QString& text) {
    Messenger().Message(TMsgKind::Information, text, TMsgButtons::Ok);
}

bool ConfirmWarning(const QString& text) {
    return Messenger().Message(TMsgKind::Warning, text, TMsgButtons::OkCancel) == TMsgResult::Ok;
}

bool AskYesNo(const QString& text) {
    return Messenger().Message(TMsgKind::Question, text, TMsgButtons::YesNo) == TMsgResult::Yes;
}
