/*
 * Runs commands under one try/catch that turns the program's errors into messages and reports any
 * other std::exception as unexpected. The report goes to a handler set by
 * SetUnexpectedErrorHandler, or to an error box.
 */
#include "ui/forms/GuardedCommand.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"

#include <QDebug>

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace {

// Empty until SetUnexpectedErrorHandler is called; until then ReportUnexpectedError uses the error
// box.
TUnexpectedErrorHandler g_unexpectedHandler;

QString ClassName(const std::exception& error) {
    const char* raw = typeid(error).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer or null; on failure status is nonzero and the raw
    // name is shown. free(nullptr) does nothing.
    char* readable = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && readable ? readable : raw);
    std::free(readable);
    return name;
}

QString MessageOf(const std::exception& error) {
    // The program's own errors supply Message(); any other exception's what() is decoded as local
    // 8-bit text.
    if (const auto* known = dynamic_cast<const EOrbelError*>(&error))
        return known->Message();
    return QString::fromLocal8Bit(error.what());
}

} // namespace

bool RunGuarded(const std::function<void()>& command) {
    try {
        command();
        return true;
    } catch (const EAbort&) {
    } catch (const EOrbelError& e) {
        ShowInfo(e.Message());
    } catch (const std::exception& e) {
        // Exceptions not derived from std::exception are not caught here.
        ReportUnexpectedError(e);
    }
    return false;
}

void ReportUnexpectedError(const std::exception& error) {
    const QString message = MessageOf(error);
    const QString errorClass = ClassName(error);
    qCritical().noquote() << "Unhandled error" << errorClass << ":" << message;
    if (g_unexpectedHandler)
        g_unexpectedHandler(message, errorClass);
    else
        Messenger().Message(TMsgKind::Error, message, TMsgButtons::Ok);
}

void SetUnexpectedErrorHandler(TUnexpectedErrorHandler handler) {
    g_unexpectedHandler = std::move(handler);
}
