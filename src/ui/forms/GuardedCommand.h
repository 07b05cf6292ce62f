#pragma once

#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// The one guard every command a user starts runs under. An error the command
// raises is shown in the error box (ShowInfo) and the window goes on; a silent
// abort (EAbort: the message was already shown) ends it quietly; any other
// exception is logged and reported as unexpected. Nothing leaves a Qt slot.
// True when the command ran to its end.
bool RunGuarded(const std::function<void()>& command);

// Logs an error no command handled and hands it to the installed handler (the
// main window's problem report), or shows it in a plain error box.
void ReportUnexpectedError(const std::exception& error);
using TUnexpectedErrorHandler =
    std::function<void(const QString& message, const QString& errorClass)>;
void SetUnexpectedErrorHandler(TUnexpectedErrorHandler handler);

namespace GuardDetail {

template <typename Method> struct TCallShape;
template <typename C, typename R, typename... A> struct TCallShape<R (C::*)(A...)> {
    using Args = std::tuple<A...>;
};
template <typename C, typename R, typename... A> struct TCallShape<R (C::*)(A...) const> {
    using Args = std::tuple<A...>;
};

template <typename F, typename... A> auto Wrap(F f, std::tuple<A...>*) {
    return
        [f = std::move(f)](A... args) mutable { RunGuarded([&] { f(std::forward<A>(args)...); }); };
}

} // namespace GuardDetail

// A callable that runs `f` under the guard and takes the same arguments, so Qt
// passes it the signal's arguments as it would pass them to `f`.
template <typename F> auto Guarded(F f) {
    using TArgs = typename GuardDetail::TCallShape<decltype(&F::operator())>::Args;
    return GuardDetail::Wrap(std::move(f), static_cast<TArgs*>(nullptr));
}

// The same for a member function of `object`.
template <typename T, typename C, typename R, typename... A>
auto Guarded(T* object, R (C::*method)(A...)) {
    return [object, method](A... args) {
        RunGuarded([&] { (object->*method)(std::forward<A>(args)...); });
    };
}
template <typename T, typename C, typename R, typename... A>
auto Guarded(T* object, R (C::*method)(A...) const) {
    return [object, method](A... args) {
        RunGuarded([&] { (object->*method)(std::forward<A>(args)...); });
    };
}

// QObject::connect for a signal a user sets off (a click, a menu item, a key, a
// double click): the slot, a callable or a member function of `context`, runs
// under the guard.
template <typename Sender, typename Signal, typename Context, typename Slot>
QMetaObject::Connection ConnectGuarded(const Sender* sender, Signal signal, Context* context,
                                       Slot slot) {
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return QObject::connect(sender, signal, context, Guarded(context, slot));
    else
        return QObject::connect(sender, signal, context, Guarded(std::move(slot)));
}
