#pragma once

#include <QDateTime>
#include <QString>

// The contact details of the feedback form.
struct TFeedbackEntries {
    QString Company;
    QString Address;
    QString Zip;
    QString Linkman;
    QString LinkTel;
    QString Email;
    QString Note;
};

// The feedback text: one line per item, each label right-aligned to 13
// characters, then the note between two lines of 45 dashes.
QString FeedbackText(const TFeedbackEntries& entries);

// What the problem report tells about the error and where it happened.
struct TProblemFacts {
    QString ProductName;
    QString ProductVersion;
    QString Os;
    QString CompanyName;
    QString ActiveForm;
    QString ActiveControl;
    QString ExceptionClass;
    QString ExceptionDescribe;
    QDateTime ExceptionTime;
};

// The pre-filled text of the problem report.
QString ProblemReportText(const TProblemFacts& facts);
