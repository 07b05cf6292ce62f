/*
 * A test messenger that installs itself for its lifetime, program-wide or for the creating thread,
 * answers prompts from queues and records every text it shows.
 */
#include "ScriptedMessenger.h"

TScriptedMessenger::TScriptedMessenger(bool thisThreadOnly) : m_thread(thisThreadOnly) {
    if (m_thread)
        SetThreadMessenger(this);
    else
        SetMessenger(this);
}

TScriptedMessenger::~TScriptedMessenger() {
    // The program-wide slot is cleared only while it still points here, so a messenger installed
    // later stays in place.
    if (m_thread)
        SetThreadMessenger(nullptr);
    else if (&Messenger() == this)
        SetMessenger(nullptr);
}

TMsgResult TScriptedMessenger::Message(TMsgKind kind, const QString& text, TMsgButtons buttons) {
    shown << text;
    kinds << kind;
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return buttons == TMsgButtons::Ok || buttons == TMsgButtons::OkCancel ? TMsgResult::Ok
                                                                          : TMsgResult::Yes;
}

bool TScriptedMessenger::InputQuery(const QString&, const QString& prompt, QString& value) {
    shown << prompt;
    kinds << TMsgKind::Question;
    if (m_inputs.isEmpty())
        return false;
    const auto [text, ok] = m_inputs.takeFirst();
    if (ok)
        value = text;
    return ok;
}
