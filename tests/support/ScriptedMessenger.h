#pragma once

#include "core/app/Messenger.h"

#include <QList>
#include <QStringList>

// Answers message boxes from a queue (OK or Yes when the queue is empty) and
// remembers every text shown, status bar notes apart. Installed for its
// lifetime, for the whole program or for the thread that made it.
class TScriptedMessenger : public TMessenger {
  public:
    explicit TScriptedMessenger(bool thisThreadOnly = false);
    ~TScriptedMessenger() override;

    TMsgResult Message(TMsgKind kind, const QString& text, TMsgButtons buttons) override;
    bool InputQuery(const QString& caption, const QString& prompt, QString& value) override;
    void Status(const QString& text) override { statuses << text; }

    // Next answers, in order.
    void Answer(TMsgResult result) { m_answers << result; }
    void AnswerInput(const QString& text, bool ok = true) { m_inputs << qMakePair(text, ok); }

    QStringList shown;
    QStringList statuses;
    QList<TMsgKind> kinds;
    QString Last() const { return shown.isEmpty() ? QString() : shown.last(); }
    void Clear() {
        shown.clear();
        kinds.clear();
    }

  private:
    bool m_thread;
    QList<TMsgResult> m_answers;
    QList<QPair<QString, bool>> m_inputs;
};
