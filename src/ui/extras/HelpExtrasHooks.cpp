/*
 * Fills the help-related hooks. TMainHooks gets the daily tip, feedback and about windows, each
 * modal on the given parent. TCustomMainFrm gets a parentless feedback form and the problem
 * report.
 */
#include "extras/HelpExtrasHooks.h"

#include "app/CustomMainFrm.h"
#include "app/MainHooks.h"
#include "extras/AboutFrm.h"
#include "extras/DailyTipFrm.h"
#include "extras/ReportForms.h"

#include <QApplication>

void InstallHelpExtras() {
    TMainHooks::DailyTip = [](QWidget* parent) {
        TDailyTipFrm window(parent);
        window.exec();
    };
    TMainHooks::Feedback = [](QWidget* parent) {
        TFeedbackFrm form(parent);
        form.exec();
    };
    TMainHooks::About = [](QWidget* parent) {
        TAboutFrm window(parent);
        window.exec();
    };
    TCustomMainFrm::FeedbackForm = [] {
        TFeedbackFrm form;
        form.exec();
    };
    TCustomMainFrm::ProblemReport = [](const QString& message, const QString& errorClass) {
        // The report is parented to the active window, and the form reads the active window and
        // focus itself when it is constructed.
        TProblemReportFrm form(message, errorClass, QApplication::activeWindow());
        form.exec();
    };
}
