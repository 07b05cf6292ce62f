/*
 * Builds the operator dialogs and the reminder and recycle box windows over the demonstration
 * database, seeding the database for some of them. Several factories fill a dialog's fields with
 * fixed values or with a loaded operator. The reminder and recycle box screens first update tables
 * so that their windows have rows to show. The current operator and the current company are
 * globals shared with the rest of the program, so RemindersStaleScreen swaps the operator only
 * while its window loads hints and then puts the old one back.
 */
#include "OperatorScreens.h"

#include "core/data/Company.h"
#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "core/operations/HintMgr.h"
#include "core/operators/Operator.h"
#include "core/operators/Rights.h"
#include "ui/operations/HintCenterFrm.h"
#include "ui/operations/RecycleboxFrm.h"
#include "ui/operators/CompanyInfoFrm.h"
#include "ui/operators/LoginFrm.h"
#include "ui/operators/OperatorEditorFrm.h"
#include "ui/operators/OperatorsFrm.h"
#include "ui/operators/PasswordChangerFrm.h"

#include <QListWidget>
#include <QRadioButton>

namespace {

// The business rights as the main window hands them over: those numbered
// below 10000, in the editor's order.
TOperatorsFrm::TRightList BusinessRights() {
    TOperatorsFrm::TRightList rights;
    // rtCompanyInfo is the cut-off. Only rights numbered below it are kept, as caption and number
    // pairs, in the order RightsTable gives them.
    for (const TRight& right : RightsTable()) {
        if (right.Number < rtCompanyInfo)
            rights << qMakePair(right.Caption, right.Number);
    }
    return rights;
}

TScreen Company(bool editable) {
    CurrentCompany().Load();
    auto dialog = std::make_unique<TCompanyInfoFrm>();
    dialog->SetReadOnly(!editable);
    dialog->ShowCompany(CurrentCompany());
    return TScreen{std::move(dialog), {}};
}

// Brings some follow-ups and deals of the demonstration agency into their
// reminder window when the demonstration data has none due today.
void EnsureDueReminders() {
    // A true result from RefreshHints is taken to mean reminders already exist, and then nothing
    // is changed.
    if (THintMgr().RefreshHints())
        return;
    TDatabase& db = DbConnection();
    const QDateTime soon = db.ServerNow().addDays(1);
    // The same update runs on all three tables and touches only rows with Id 1 to 3. The hint date
    // comes from the server's clock plus one day, not the local clock.
    for (const char* table : {"housevisits", "deals", "clientvisits"}) {
        db.Execute(QStringLiteral("update %1 set HintDate=:HintDate, HintDays=3 where Id<=3")
                       .arg(QLatin1String(table)),
                   {Param(QStringLiteral("HintDate"), soon)});
    }
}

int Count(const QString& sql) {
    // The shared scratch record set is opened and closed here, so a caller must not be using it
    // across this call. The count is read from the first field of the result.
    TRecordSet& scratch = ScratchSet();
    scratch.Open(sql);
    const int count = scratch.DataSet()->Field(0)->AsInteger();
    scratch.Close();
    return count;
}

// Puts a few demonstration houses into the recycle box when it is empty.
void EnsureRecycledHouses() {
    // The abs() means a flag stored as either 1 or -1 counts as recycled.
    if (Count(QStringLiteral("select count(*) from house where abs(IsRecycle)=1")) > 0)
        return;
    // Marks houses 1 to 4 as recycled in the database itself. Later queries that select
    // abs(IsRecycle)=0 then leave them out.
    DbConnection().Execute(QStringLiteral("update house set IsRecycle=1 where Id<=4"));
}

} // namespace

TScreen LoginScreen() {
    auto dialog = std::make_unique<TLoginFrm>();
    dialog->SetUserId(QStringLiteral("zhangmin"));
    dialog->SetPassword(QStringLiteral("secret"));
    return TScreen{std::move(dialog), {}};
}

TScreen PasswordChangerScreen() {
    auto dialog = std::make_unique<TPasswordChangerFrm>();
    dialog->SetUserId(QStringLiteral("zhangmin"));
    return TScreen{std::move(dialog), {}};
}

TScreen OperatorsScreen() {
    auto window = std::make_unique<TOperatorsFrm>(BusinessRights());
    QListWidget* list = window->List();
    // An empty list is left with no selection. Otherwise the first operator is selected.
    if (list->count() > 0)
        list->item(0)->setSelected(true);
    return TScreen{std::move(window), {}};
}

TScreen OperatorEditorScreen() {
    auto window = std::make_unique<TOperatorsFrm>(BusinessRights());
    // The editor is a child of the operators window. Its fields are set directly from a separately
    // loaded operator, not through the window's list, and the callback shows it before returning
    // it as the screen's widget.
    TOperatorEditorFrm* editor = window->Editor();
    TOperator manager;
    manager.LoadOperator(QStringLiteral("liqiang"));
    editor->SetUserId(manager.LoginId);
    editor->SetPasswd(manager.Password);
    editor->SetEmpName(manager.Name);
    editor->SetEmpTel(manager.Contact);
    editor->SetEmpNote(manager.Note);
    editor->SetRights(manager.Rights);
    return TScreen{std::move(window), [editor] {
                       editor->show();
                       return static_cast<QWidget*>(editor);
                   }};
}

TScreen CompanyEditScreen() {
    return Company(true);
}

TScreen CompanyReadOnlyScreen() {
    return Company(false);
}

TScreen RemindersScreen() {
    EnsureDueReminders();
    auto window = std::make_unique<THintCenterFrm>();
    window->LoadHints();
    return TScreen{std::move(window), {}};
}

TScreen RemindersStaleScreen() {
    // The windows made after this one see the operator they saw before.
    const TOperator before = CurrentOperator();
    CurrentOperator() = TOperator();
    CurrentOperator().LoadOperator(QStringLiteral("liqiang"));
    auto window = std::make_unique<THintCenterFrm>();
    window->LoadHints();
    // The operator is put back right after LoadHints, so only the loading runs as the other
    // operator. The radio click that follows happens under the restored one.
    CurrentOperator() = before;
    // The button is found by object name, so the window's form must contain a radio button named
    // rbStale1.
    window->findChild<QRadioButton*>(QStringLiteral("rbStale1"))->click();
    return TScreen{std::move(window), {}};
}

TScreen RecycleBoxScreen() {
    EnsureRecycledHouses();
    return TScreen{std::make_unique<TRecycleboxFrm>(), {}};
}
