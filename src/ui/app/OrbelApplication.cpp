#include "ui/app/OrbelApplication.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "ui/forms/GuardedCommand.h"

TOrbelApplication::TOrbelApplication(int& argc, char** argv) : QApplication(argc, argv) {
    SetUnexpectedErrorHandler([this](const QString& message, const QString& errorClass) {
        ReportError(message, errorClass);
    });
}

TOrbelApplication::~TOrbelApplication() {
    SetUnexpectedErrorHandler({});
}

// The last resort: every command runs under the guard, so an error arrives here
// only from an event handler outside one. It is logged and reported, never let
// through the event loop.
bool TOrbelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        ReportUnexpectedError(error);
    }
    return true;
}

void TOrbelApplication::ReportError(const QString& message, const QString& errorClass) {
    if (m_handler)
        m_handler(message, errorClass);
    else
        Messenger().Message(TMsgKind::Error, message, TMsgButtons::Ok);
}
