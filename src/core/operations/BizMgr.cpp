/*
 * Implements the operations the house and client managers share, built only for the two triples at
 * its end. Each click checks that a current row exists and that the operator may act, opens an
 * editor from the editor factory and hands RunEditor a save step and a cancel step. The save steps
 * write through the record sets inside a TTransaction and undo what the data set holds when
 * committing fails. A new record's code passes from AddClick through m_proposedCode to CodeToSave,
 * which rechecks it under the rule's lock.
 */
#include "core/operations/BizMgr.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/data/Database.h"
#include "core/data/KeyValue.h"
#include "core/data/Options.h"
#include "core/operations/EditorFactory.h"
#include "core/operations/EditorLoop.h"
#include "core/operators/Operator.h"
#include "core/operators/Rights.h"
#include "core/records/ClientChangeSet.h"
#include "core/records/ClientSet.h"
#include "core/records/ClientVisitSet.h"
#include "core/records/Confidential.h"
#include "core/records/HouseChangeSet.h"
#include "core/records/HouseSet.h"
#include "core/records/HouseVisitSet.h"

#include <QDateTime>

namespace {

QString LoginId() {
    return CurrentOperator().LoginId;
}

bool Switch(TDatabase& db, int key) {
    return TKeyValue(&db).GetFlag(key, true);
}

// A closed data set counts as having no rows, so no field is read from it.
bool HasRows(const TRecordSet& set) {
    return set.DataSet()->Active() && !set.DataSet()->IsEmpty();
}

} // namespace

// Built once on first use; only the first pair joins two different names, VizDate and VisDate, and
// the others use one name on both sides.
const TFieldLinks& VisitLinks() {
    static const TFieldLinks links{{"VizDate", "VisDate"},   {"VizType", "VizType"},
                                   {"Handman", "Handman"},   {"Details", "Details"},
                                   {"HintDate", "HintDate"}, {"HintDays", "HintDays"}};
    return links;
}

template <class S, class V, class C>
TBizMgr<S, V, C>::TBizMgr(const TMgrSide& side, TDatabase* db)
    : S(db), m_side(side), m_visits(db), m_changes(db) {
    // The scroll handler looks up m_afterScroll each time the row moves, so a handler set later by
    // SetAfterScroll takes effect and an empty one is passed over.
    TDataSet* data = this->DataSet();
    QObject::connect(data, &TDataSet::AfterOpen, this, [this] { RefreshDetails(); });
    QObject::connect(data, &TDataSet::AfterScroll, this, [this] {
        if (m_afterScroll)
            m_afterScroll();
    });
}

template <class S, class V, class C> int TBizMgr<S, V, C>::CurrentId() const {
    return HasCurrent() ? this->IdFld()->AsInteger() : 0;
}

template <class S, class V, class C> bool TBizMgr<S, V, C>::HasCurrent() const {
    return HasRows(*this);
}

template <class S, class V, class C> bool TBizMgr<S, V, C>::IsOperator(const QString& loginId) {
    return loginId == LoginId();
}

// The checks run in order: the operator is the broker and the broker-may-edit switch is on; the
// record has no broker and the operator added it; the operator holds rtOthersRecords. A record
// with no broker that the operator added is thus editable whatever the switch says. Only a refusal
// shows the side's message.
template <class S, class V, class C> bool TBizMgr<S, V, C>::CanEdit() {
    if (!HasCurrent())
        return false;
    const QString broker = this->BrokerFld()->AsString();
    if (IsOperator(broker) && Switch(this->Database(), TKeyValue::kBrokerMayEdit))
        return true;
    if (broker.isEmpty() && IsOperator(this->AddorFld()->AsString()))
        return true;
    if (CurrentOperator().HasRight(rtOthersRecords))
        return true;
    ShowInfo(m_side.EditRefusal);
    return false;
}

template <class S, class V, class C> bool TBizMgr<S, V, C>::CanSeeContact() const {
    return HasCurrent() && MaySeeConfidential(this->BrokerFld()->AsString(), m_side.ContactRight);
}

template <class S, class V, class C> QString TBizMgr<S, V, C>::IdAndCode() const {
    return m_side.IdAndCodeFormat.arg(QString::number(CurrentId()), this->CodeFld()->AsString());
}

template <class S, class V, class C> QString TBizMgr<S, V, C>::LastCode() const {
    return TSN().LastCode(m_side.CodeOwner, CodeRule(), this->Database());
}

template <class S, class V, class C> QString TBizMgr<S, V, C>::CodeRule() const {
    if (&this->Database() == &DbConnection())
        return TSN::RuleOf(m_side.CodeOwner, ProgramOptions());
    // A manager on a connection of its own reads the rule stored there.
    const TOptions options(&this->Database());
    return TSN::RuleOf(m_side.CodeOwner, options);
}

template <class S, class V, class C> QString TBizMgr<S, V, C>::NextCode() const {
    TSN sn;
    const QString rule = CodeRule();
    return sn.NextCode(rule, sn.LastCode(m_side.CodeOwner, rule, this->Database()));
}

// Remembering the proposal lets CodeToSave tell it apart from a code typed by hand.
template <class S, class V, class C> void TBizMgr<S, V, C>::ProposeCode(TPropertyEditor& editor) {
    m_proposedCode = NextCode();
    editor.SetProperty(this->CodeFld()->FieldName(), m_proposedCode);
}

template <class S, class V, class C>
QString TBizMgr<S, V, C>::CodeToSave(TPropertyEditor& editor, bool generateCode) {
    // Three cases: an empty code with `generateCode` is generated; a code equal to the proposed
    // one is kept if still free, else replaced; anything else returns as typed without taking the
    // rule lock. An empty code without `generateCode` falls into the last case and is saved empty.
    const QString typed = editor.Text(this->CodeFld()->FieldName());
    const bool generate = generateCode && typed.isEmpty();
    const bool proposed = !typed.isEmpty() && typed == m_proposedCode;
    if (!generate && !proposed)
        return typed; // typed by hand: may repeat, as the schema allows
    TDatabase& db = this->Database();
    const QString rule = CodeRule();
    // The rule is locked before the existence check and the last-code lookup, and this runs inside
    // the saving transaction, so choosing the code and inserting the record form one step.
    TSN::LockRule(db, m_side.CodeOwner, rule);
    if (proposed && !TSN::CodeExists(db, m_side.CodeOwner, typed))
        return typed;
    TSN sn;
    const QString code = sn.NextCode(rule, sn.LastCode(m_side.CodeOwner, rule, db));
    if (proposed) {
        // The editor shows the code the record gets from now on.
        m_proposedCode = code;
        editor.SetProperty(this->CodeFld()->FieldName(), code);
        ShowStatus(QStringLiteral("编号%1已被其他用户使用,本记录改用编号%2.").arg(typed, code));
    }
    return code;
}

// The base accepts every record; the virtual lets a manager add its own check.
template <class S, class V, class C>
bool TBizMgr<S, V, C>::IsDuplicate(const TPropertyEditor&, int) {
    return false;
}

template <class S, class V, class C>
void TBizMgr<S, V, C>::PrepareNew(TPropertyEditor& editor) const {
    if (!m_side.AddCaption.isEmpty())
        editor.SetCaption(m_side.AddCaption);
    editor.SetProperty(this->BillmanFld()->FieldName(), LoginId());
    // The bill time is midnight at the start of today, not the current time; the broker is the
    // operator only with the operator-as-broker switch on, otherwise empty.
    editor.SetProperty(this->BillTimeFld()->FieldName(), QDate::currentDate().startOfDay());
    editor.SetProperty(this->BrokerFld()->FieldName(),
                       Switch(this->Database(), TKeyValue::kOperatorAsBroker) ? LoginId()
                                                                              : QString());
}

template <class S, class V, class C> void TBizMgr<S, V, C>::AddClick() {
    CurrentOperator().RequireRight(rtRegister);
    std::unique_ptr<TPropertyEditor> editor = CreateEditor();
    PrepareNew(*editor);
    // Cleared before either branch so that a proposal from an earlier add cannot match the code
    // typed now.
    m_proposedCode.clear();
    // With automatic codes the field starts empty and SaveNew, called with generateCode true,
    // generates the code at save time; otherwise the next code is proposed at once.
    if (Switch(this->Database(), TKeyValue::kAutomaticCodes))
        editor->SetProperty(this->CodeFld()->FieldName(), QString());
    else
        ProposeCode(*editor);
    RunEditor(
        *editor, [&] { SaveNew(*editor, true); }, [this] { CancelAll(); });
}

template <class S, class V, class C>
void TBizMgr<S, V, C>::SaveNew(TPropertyEditor& editor, bool generateCode) {
    if (IsDuplicate(editor, 0))
        throw EAbort();
    // Generating a code and inserting the record are one step for all seats.
    // A generated code stays out of the editor: after a failed save the next
    // attempt generates again instead of repeating a code another seat may
    // have taken meanwhile.
    TTransaction transaction(this->Database());
    const QString code = CodeToSave(editor, generateCode);
    TDataSet* data = this->DataSet();
    data->Append();
    this->IsRecycleFld()->SetAsBoolean(false);
    WriteFields(*data, editor, EditorLinks());
    // Only a generated code differs from the editor's text, since a replaced code was already put
    // into the editor; only then is it written over what WriteFields set.
    if (code != editor.Text(this->CodeFld()->FieldName()))
        this->CodeFld()->SetAsString(code);
    this->AddorFld()->SetAsString(LoginId());
    this->AddTimeFld()->SetAsDateTime(QDateTime::currentDateTime());
    this->Save();
    // If committing fails, the appended row is deleted from the data set before the error goes on,
    // so the list keeps no row the database did not take.
    try {
        transaction.Commit();
    } catch (...) {
        this->DataSet()->Delete();
        throw;
    }
}

template <class S, class V, class C> bool TBizMgr<S, V, C>::EditClick() {
    if (!CanEdit())
        return false;
    std::unique_ptr<TPropertyEditor> editor = CreateEditor();
    if (!m_side.EditCaption.isEmpty())
        editor->SetCaption(m_side.EditCaption);
    LoadEditor(*editor, *this->DataSet(), EditorLinks());
    return RunEditor(
        *editor, [&] { SaveEdit(*editor); }, [this] { CancelAll(); });
}

template <class S, class V, class C>
void TBizMgr<S, V, C>::SaveEdit(const TPropertyEditor& editor) {
    const int id = this->IdFld()->AsInteger();
    if (IsDuplicate(editor, id))
        throw EAbort();
    TChangeLog log(m_side.ChangeRule);
    // The stored values are compared with the editor's before WriteFields overwrites them, in the
    // order of EditorFields.
    for (const QString& name : m_side.EditorFields)
        log.Compare(*this->DataSet()->FieldByName(name), editor.Property(name));

    // Taken before Edit so that Restore can put the listed row back if the transaction fails.
    const QVariantList before = Snapshot();
    TTransaction transaction(this->Database());
    this->DataSet()->Edit();
    WriteFields(*this->DataSet(), editor, EditorLinks());
    this->Save();
    try {
        if (!log.IsEmpty())
            m_changes.AddChange(id, log.Text());
        transaction.Commit();
    } catch (...) {
        // The update is rolled back with the transaction; the listed row follows.
        Restore(before);
        throw;
    }
}

template <class S, class V, class C> QVariantList TBizMgr<S, V, C>::Snapshot() const {
    QVariantList values;
    for (const QString& name : m_side.EditorFields)
        values << this->DataSet()->FieldByName(name)->Value();
    return values;
}

// `values` must come from Snapshot, because they are matched to EditorFields by index.
template <class S, class V, class C> void TBizMgr<S, V, C>::Restore(const QVariantList& values) {
    CancelPending(*this->DataSet());
    this->DataSet()->Edit();
    for (int i = 0; i < m_side.EditorFields.size(); ++i)
        this->DataSet()->FieldByName(m_side.EditorFields[i])->SetValue(values[i]);
    this->DataSet()->Post();
}

template <class S, class V, class C> void TBizMgr<S, V, C>::CancelAll() {
    // A failed save can leave changes pending in the record, its change log or its follow-ups, so
    // all three are cancelled.
    CancelPending(*this->DataSet());
    CancelPending(*m_changes.DataSet());
    CancelPending(*m_visits.DataSet());
}

template <class S, class V, class C> void TBizMgr<S, V, C>::DropClick() {
    if (!HasCurrent())
        return;
    if (!ConfirmDelete(this->CodeFld()->AsString() + m_side.DropName))
        return;
    DeleteRecord();
}

template <class S, class V, class C> void TBizMgr<S, V, C>::PutinRecycleClick() {
    if (!CanEdit())
        return;
    // The click toggles the recycle flag. Only moving a record into the recycle bin asks for
    // confirmation; taking it back out does not.
    const bool recycled = this->IsRecycleFld()->AsBoolean();
    if (!recycled && !ConfirmDelete(m_side.RecycleName))
        return;
    this->SetRecycle(!recycled);
}

template <class S, class V, class C> void TBizMgr<S, V, C>::RequireOwnerOr4(const QString& owner) {
    // The operator who owns the record passes without any right; anyone else must hold
    // rtOthersRecords, or RequireRight stops the operation.
    if (!IsOperator(owner))
        CurrentOperator().RequireRight(rtOthersRecords);
}

template <class S, class V, class C> void TBizMgr<S, V, C>::VisitAddClick() {
    if (!HasCurrent())
        return;
    RequireOwnerOr4(this->BrokerFld()->AsString());
    std::unique_ptr<TVisitEditor> editor = EditorFactory().CreateVisitEditor();
    // The Id is read before the editor runs, so the follow-up attaches to the record that was
    // current when the editor opened.
    const int id = this->IdFld()->AsInteger();
    RunEditor(
        *editor, [&] { AppendHistory(m_visits, *editor, VisitLinks(), id, LoginId()); },
        [this] { CancelPending(*m_visits.DataSet()); });
}

template <class S, class V, class C> void TBizMgr<S, V, C>::VisitEditClick() {
    if (!HasRows(m_visits))
        return;
    // For editing or deleting a follow-up, its owner is the follow-up's billman, not the record's
    // broker.
    if (!IsOperator(m_visits.BillmanFld()->AsString()) &&
        !CurrentOperator().HasRight(rtOthersRecords)) {
        ShowInfo(QStringLiteral("您不是该记录的所有者,不能进行修改操作."));
        return;
    }
    std::unique_ptr<TVisitEditor> editor = EditorFactory().CreateVisitEditor();
    LoadEditor(*editor, *m_visits.DataSet(), VisitLinks());
    RunEditor(
        *editor, [&] { RewriteHistory(m_visits, *editor, VisitLinks()); },
        [this] { CancelPending(*m_visits.DataSet()); },
        m_side.PlainVisitEditError ? ShowMessage : ShowInfo);
}

template <class S, class V, class C> void TBizMgr<S, V, C>::VisitDeleteClick() {
    if (!HasRows(m_visits))
        return;
    if (!IsOperator(m_visits.BillmanFld()->AsString()) &&
        !CurrentOperator().HasRight(rtOthersRecords)) {
        ShowInfo(QStringLiteral("您不是该记录的所有者,不能进行该项操作."));
        return;
    }
    if (ConfirmDelete(QStringLiteral("该记录")))
        m_visits.DeleteCurrent();
}

template <class S, class V, class C> void TBizMgr<S, V, C>::ChangeNotesUpdateClick() {
    if (!HasRows(m_changes))
        return;
    // Only the operator who made the change may annotate it; holding rtOthersRecords does not help
    // here.
    if (!IsOperator(m_changes.ChangerFld()->AsString())) {
        ShowInfo(QStringLiteral("只有修改人才有权限备注"));
        return;
    }
    std::unique_ptr<TNotesEditor> editor = EditorFactory().CreateNotesEditor();
    editor->SetProperty(QStringLiteral("Notes"), m_changes.NotesFld()->AsString());
    if (editor->Execute())
        m_changes.SetNotes(editor->Text(QStringLiteral("Notes")));
}

template <class S, class V, class C> void TBizMgr<S, V, C>::OpenByAttentionClick() {
    this->OpenByAttention();
}

template <class S, class V, class C> void TBizMgr<S, V, C>::AttentionEditorClick() {
    if (!HasCurrent())
        return;
    std::unique_ptr<TAttentionEditor> editor = EditorFactory().CreateAttentionEditor();
    editor->SetProperty(QStringLiteral("Attention"), this->IsAttention());
    if (editor->Execute())
        this->SetAttention(editor->Flag(QStringLiteral("Attention")));
}

template <class S, class V, class C> void TBizMgr<S, V, C>::AssignBrokerClick() {
    if (!HasCurrent())
        return;
    CurrentOperator().RequireRight(rtAssignBroker);
    std::unique_ptr<TBrokerPicker> picker = EditorFactory().CreateBrokerPicker();
    if (!picker->Execute())
        return;
    const QString broker = picker->Text(QStringLiteral("Broker"));
    // Without AssignAll only the current row gets the broker; the walk below covers every row the
    // list holds.
    if (!picker->Flag(QStringLiteral("AssignAll"))) {
        this->SetBroker(broker);
        return;
    }
    // A failure stops the walk; rows already done keep their new broker. The
    // detail pages follow once, at the end.
    TDataSet* data = this->DataSet();
    data->DisableControls();
    try {
        // Controls are enabled again on both the failing and the normal path, and the cursor
        // returns to the first row after a full walk.
        for (data->First(); !data->Eof(); data->Next())
            this->SetBroker(broker);
        data->First();
    } catch (...) {
        data->EnableControls();
        throw;
    }
    data->EnableControls();
}

// The templates are defined in this file, so only these two triples can be used.
template class TBizMgr<THouseSet, THouseVisitSet, THouseChangeSet>;
template class TBizMgr<TClientSet, TClientVisitSet, TClientChangeSet>;
