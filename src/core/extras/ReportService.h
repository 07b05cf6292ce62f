#pragma once

#include <QString>

// Sends feedback and problem reports to the agency's report service: an HTTP
// POST of a form whose one field Data holds the text. The service's address is
// cfg.ini [report] url; without one nothing is sent.
class TReportService {
  public:
    struct TResult {
        bool delivered = false;
        // The text to show when not delivered.
        QString message;
    };

    static QString NotSetText();
    static QString NetworkFailureText();

    // The address from cfg.ini; empty when none is set.
    static QString Address();
    static bool Configured() { return !Address().isEmpty(); }

    // Delivered when the body of the answer is exactly "ok"; another body is the
    // error text; an empty body or a failed request gives NetworkFailureText().
    static TResult Send(const QString& text);
    static TResult SendTo(const QString& address, const QString& text);
};
