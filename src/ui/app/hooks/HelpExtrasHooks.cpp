#include "ui/app/hooks/HelpExtrasHooks.h"

#include "ui/app/CustomMainFrm.h"
#include "ui/app/MainHooks.h"
#include "ui/extras/AboutFrm.h"
#include "ui/extras/DailyTipFrm.h"
#include "ui/extras/ReportForms.h"

#include <QApplication>

// Fills the help menu's hooks with modal forms. It also sets the two hooks that the main window's
// frame calls itself: the feedback form at exit and the problem report.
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
    // This form has no parent because the hook is given no window. The problem report below
    // parents itself on whichever window is active.
    TCustomMainFrm::FeedbackForm = [] {
        TFeedbackFrm form;
        form.exec();
    };
    TCustomMainFrm::ProblemReport = [](const QString& message, const QString& errorClass) {
        TProblemReportFrm form(message, errorClass, QApplication::activeWindow());
        form.exec();
    };
}
