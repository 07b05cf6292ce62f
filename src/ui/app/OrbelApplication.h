#pragma once

#include <QApplication>

#include <functional>

// The program's application object. An error that no command guard handled
// and that reaches the event loop is logged and reported here instead of ending
// the program: to the main window's handler once there is one, before that in a
// plain error box. A refusal that was already explained (EAbort) ends quietly.
// Errors the guard reports as unexpected take the same way.
class TOrbelApplication : public QApplication {
    Q_OBJECT
  public:
    using TErrorHandler = std::function<void(const QString& message, const QString& errorClass)>;

    TOrbelApplication(int& argc, char** argv);
    ~TOrbelApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
    void SetErrorHandler(TErrorHandler handler) { m_handler = std::move(handler); }
    void ReportError(const QString& message, const QString& errorClass);

  private:
    TErrorHandler m_handler;
};
