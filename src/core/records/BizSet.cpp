/*
 * Base of the business record lists, driven by a TStatements bundle of SQL texts. The constructor
 * takes the save columns from the insert statement's parameters, and the Open methods choose which
 * query fills the list. Row actions run one statement and then mirror it in the local row,
 * cancelling the local edit when the statement fails. Attention marks are kept per CurrentLoginId.
 */
#include "core/records/BizSet.h"

#include "core/data/Database.h"
#include "core/data/SqlText.h"
#include "core/operators/Operator.h"

#include <cmath>

TBizSet::TBizSet(const TStatements& statements, TDatabase* db) : TRecordSet(db), m_st(statements) {
    // The columns Save sends are the insert's named parameters in their order, without Id (matched
    // in any case) and with each name once.
    for (const QString& name : ToPositional(m_st.insert).names) {
        if (name.compare(QLatin1String("Id"), Qt::CaseInsensitive) != 0 &&
            !m_columns.contains(name))
            m_columns << name;
    }
}

void TBizSet::DefineFields(const TFieldDef* defs, int count) {
    for (int i = 0; i < count; ++i) {
        const TFieldDef& d = defs[i];
        const QString name = QLatin1String(d.name);
        const QString label = QString::fromUtf8(d.label);
        if (d.calculated)
            AddCalcField(d.kind, name, d.size, d.shown, label);
        else
            AddField(d.kind, name, d.size, d.shown, label);
    }
}

TField* TBizSet::Named(const char* name) const {
    return DataSet()->FieldByName(QLatin1String(name));
}

bool TBizSet::HasRow() const {
    return DataSet()->Active() && !DataSet()->IsEmpty();
}

void TBizSet::OpenById(int id) {
    // When the row is already in the open list only the cursor moves. Otherwise the list is
    // reopened with the byId query.
    if (HasRow() && DataSet()->Locate(QStringLiteral("Id"), id))
        return;
    Open(m_st.byId, {Param(QStringLiteral("Id"), id)});
}

void TBizSet::OpenRecycled() {
    Open(m_st.recycled);
}

void TBizSet::OpenByAttention() {
    Open(m_st.byAttention, {Param(QStringLiteral("LoginId"), CurrentLoginId())});
}

bool TBizSet::IsAttention() {
    TRecordSet scratch(&Database());
    // The attention key takes the current row's Id. Any returned row means the row is marked.
    const int rows =
        scratch.Open(m_st.isAttention, {Param(m_st.attentionKey, Named("Id")->AsInteger()),
                                        Param(QStringLiteral("LoginId"), CurrentLoginId())});
    scratch.Close();
    return rows > 0;
}

void TBizSet::SetAttention(bool on) {
    Database().Execute(on ? m_st.attentionOn : m_st.attentionOff,
                       {Param(QStringLiteral("LoginId"), CurrentLoginId()),
                        Param(m_st.attentionKey, Named("Id")->AsInteger())});
}

// Runs a statement for the row being edited; the edit is cancelled when it fails.
void TBizSet::ExecuteOnRow(const QString& sql, const TDBParameters& params) {
    TDataSet* ds = DataSet();
    try {
        Database().Execute(sql, params);
    } catch (...) {
        // Cancel drops the local change made before the call, so the row shows its stored values
        // again. The error still reaches the caller.
        ds->Cancel();
        throw;
    }
}

void TBizSet::SetRecycle(bool flag) {
    if (!HasRow())
        return;
    // The local row is changed first, so ExecuteOnRow has an edit to cancel on failure.
    DataSet()->Edit();
    Named("IsRecycle")->SetAsBoolean(flag);
    ExecuteOnRow(m_st.setRecycle, {Param(QStringLiteral("IsRecycle"), flag),
                                   Param(QStringLiteral("Id"), Named("Id")->AsInteger())});
    // The row no longer belongs to the list it was shown in.
    RemoveCurrentRow();
}

void TBizSet::SetBroker(const QString& broker) {
    if (!HasRow())
        return;
    DataSet()->Edit();
    Named("Broker")->SetAsString(broker);
    ExecuteOnRow(m_st.setBroker, {Param(QStringLiteral("NewBroker"), broker),
                                  Param(QStringLiteral("Id"), Named("Id")->AsInteger())});
    // Posted only when the statement succeeded.
    DataSet()->Post();
}

QVariant TBizSet::SaveValue(TField* field) const {
    // The flag is always written as a truth value, a NULL as false.
    if (field->Kind() == TFieldKind::Boolean)
        return field->AsBoolean();
    return field->Value();
}

void TBizSet::Save() {
    TDBParameters params;
    params.reserve(m_columns.size());
    for (const QString& column : m_columns)
        params << Param(column, SaveValue(DataSet()->FieldByName(column)));
    WriteRow(m_st.table, Named("Id"), m_st.insert, m_st.update, params);
}

bool TBizSet::DeleteWithDependants() {
    if (!HasRow())
        return false;
    const TDBParameters id{Param(QStringLiteral("Id"), Named("Id")->AsInteger())};
    // Every statement in m_st.deletes runs with the same Id. Commit is reached only when all of
    // them ran, and only then is the local row removed.
    TTransaction transaction(Database());
    for (const QString& sql : m_st.deletes)
        Database().Execute(sql, id);
    transaction.Commit();
    RemoveCurrentRow();
    return true;
}

void TBizSet::RemoveCurrentRow() {
    if (HasRow())
        DataSet()->Delete();
}

double TBizSet::Money(double value) {
    // Rounds to four decimals: 12.345678 becomes 123456.78, rounds to 123457, and comes back as
    // 12.3457.
    return std::round(value * 10000.0) / 10000.0;
}
