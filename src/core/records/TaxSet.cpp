/*
 * Keeps the tax table's rows in a record set and derives, per row, a readable rate text and the
 * amounts due for a given price and area. CalcFields turns each row's rate and unit code into text
 * through UnitText, and ComputeTaxes walks every row and writes TaxAmount's results into the two
 * fund fields. AddTax and EditTax prime the editor; RunEditor then copies its values into an
 * appended or edited row through TakeValues and writes the row with Save.
 */
#include "core/records/TaxSet.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/app/ShowAndRetry.h"
#include "core/data/Database.h"

#include <QLocale>

// Every field is added before Open, so the rows loaded by select * carry them all; the two unit
// texts are calculated fields that CalcFields fills.
TTaxSet::TTaxSet(TDatabase* db) : TRecordSet(db) {
    m_id = AddField(TFieldKind::Integer, QStringLiteral("Id"), -1, false, QStringLiteral("Id"));
    m_taxName = AddField(TFieldKind::WideString, QStringLiteral("TaxName"), 50, true,
                         QStringLiteral("税费名称"));
    // Display widths count digits of the grid font: the names get room for their notes.
    m_taxName->SetDisplayWidth(24);
    m_liveRate = AddField(TFieldKind::Float, QStringLiteral("LiveRate"), -1, false,
                          QStringLiteral("LiveRate"));
    m_liveUnitId = AddField(TFieldKind::Integer, QStringLiteral("LiveUnitId"), -1, false,
                            QStringLiteral("LiveUnitId"));
    m_liveUnitCalc = AddCalcField(TFieldKind::WideString, QStringLiteral("LiveUnitCalc"), 50, true,
                                  QStringLiteral("住宅 "));
    m_liveUnitCalc->SetDisplayWidth(14);
    m_liveUnitCalc->SetAlignment(TFieldAlignment::Right);
    // The fund fields are left out of Save's statements, so the amounts ComputeTaxes writes are
    // never stored in the table.
    m_liveTaxFund =
        AddField(TFieldKind::Float, QStringLiteral("LiveTaxFund"), -1, true, QStringLiteral(" "));
    m_liveTaxFund->SetDisplayWidth(11);
    m_unLiveRate = AddField(TFieldKind::Float, QStringLiteral("UnLiveRate"), -1, false,
                            QStringLiteral("UnLiveRate"));
    m_unLiveUnitId = AddField(TFieldKind::Integer, QStringLiteral("UnLiveUnitId"), -1, false,
                              QStringLiteral("UnLiveUnitId"));
    m_unLiveUnit = AddCalcField(TFieldKind::WideString, QStringLiteral("UnLiveUnit"), 50, true,
                                QStringLiteral(" 非住宅"));
    m_unLiveUnit->SetDisplayWidth(14);
    m_unLiveUnit->SetAlignment(TFieldAlignment::Right);
    m_unLiveTaxFund =
        AddField(TFieldKind::Float, QStringLiteral("UnLiveTaxFund"), -1, true, QStringLiteral(" "));
    m_unLiveTaxFund->SetDisplayWidth(11);
    Open(QStringLiteral("select * from tax"));
}

QString TTaxSet::UnitText(double rate, int unitId) {
    // Shortest formatting keeps whole rates free of decimals: 3.0 under kPerSquareMetre gives
    // "3元/平方米" and 1.5 under kPercent gives "1.5%".
    const QString number = QString::number(rate, 'g', QLocale::FloatingPointShortest);
    switch (unitId) {
    case kPercent:
        return number + QStringLiteral("%");
    case kPerSquareMetre:
        return number + QStringLiteral("元/平方米");
    case kFixed:
        return number + QStringLiteral("元");
    default:
        return QStringLiteral("未知");
    }
}

// Worked numbers: 1.5 percent of a price of 1000000 gives 15000; 3 per square metre over 90 square
// metres gives 270; a fixed 200 ignores both price and area.
QVariant TTaxSet::TaxAmount(double rate, int unitId, double price, double area) {
    switch (unitId) {
    case kPercent:
        return rate * price / 100;
    case kPerSquareMetre:
        return rate * area;
    case kFixed:
        return rate;
    default:
        return QVariant();
    }
}

// Derives both unit texts from the current row's rate and unit code and keeps no state of its own.
void TTaxSet::CalcFields() {
    m_liveUnitCalc->SetAsString(UnitText(m_liveRate->AsFloat(), m_liveUnitId->AsInteger()));
    m_unLiveUnit->SetAsString(UnitText(m_unLiveRate->AsFloat(), m_unLiveUnitId->AsInteger()));
}

// Only the five editable columns are bound as parameters; Id goes in as the key field, not in that
// list.
int TTaxSet::Save() {
    return WriteRow(
        QStringLiteral("tax"), m_id,
        QStringLiteral("insert into tax(Id, TaxName, LiveRate, LiveUnitId, UnLiveRate, "
                       "UnLiveUnitId) values (:Id, :TaxName, :LiveRate, :LiveUnitId, "
                       ":UnLiveRate, :UnLiveUnitId)"),
        QStringLiteral("update tax set TaxName=:TaxName, LiveRate=:LiveRate, "
                       "LiveUnitId=:LiveUnitId, UnLiveRate=:UnLiveRate, "
                       "UnLiveUnitId=:UnLiveUnitId where Id=:Id"),
        FieldParams({m_taxName, m_liveRate, m_liveUnitId, m_unLiveRate, m_unLiveUnitId}), {}, true);
}

// There is nothing to delete when the data set is closed, or when it is empty with no pending
// append or edit. The table row is deleted by the current Id first, then the data set row.
void TTaxSet::DeleteCurrent() {
    TDataSet* ds = DataSet();
    if (!ds->Active() || (ds->IsEmpty() && !ds->Editing()))
        return;
    Database().Execute(QStringLiteral("delete from tax where Id=:Id"),
                       {Param(QStringLiteral("Id"), m_id->AsInteger())});
    ds->Delete();
}

void TTaxSet::ComputeTaxes(double price, double area) {
    TDataSet* ds = DataSet();
    if (!ds->Active())
        return;
    // Controls stay disabled during the walk so attached views do not follow each row change;
    // First and EnableControls afterwards leave the first row current.
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        ds->Edit();
        m_liveTaxFund->SetValue(
            TaxAmount(m_liveRate->AsFloat(), m_liveUnitId->AsInteger(), price, area));
        m_unLiveTaxFund->SetValue(
            TaxAmount(m_unLiveRate->AsFloat(), m_unLiveUnitId->AsInteger(), price, area));
        ds->Post();
    }
    ds->First();
    ds->EnableControls();
}

// The field order matches TTaxEditor::TValues: name, residential rate and unit, then
// non-residential rate and unit; CurrentValues reads them back in the same order.
void TTaxSet::TakeValues(const TTaxEditor::TValues& values) {
    m_taxName->SetAsString(values.TaxName);
    m_liveRate->SetAsFloat(values.LiveRate);
    m_liveUnitId->SetAsInteger(values.LiveUnitId);
    m_unLiveRate->SetAsFloat(values.UnLiveRate);
    m_unLiveUnitId->SetAsInteger(values.UnLiveUnitId);
}

TTaxEditor::TValues TTaxSet::CurrentValues() const {
    return {m_taxName->AsString(), m_liveRate->AsFloat(), m_liveUnitId->AsInteger(),
            m_unLiveRate->AsFloat(), m_unLiveUnitId->AsInteger()};
}

// The first callback shows the dialog. The second puts the data set into append or edit, copies
// the entered values and saves. The third cancels that pending append or edit, and messages reach
// the user through ShowMessage.
bool TTaxSet::RunEditor(TTaxEditor& editor, bool append) {
    TDataSet* ds = DataSet();
    return ShowAndRetry([&editor] { return editor.Execute(); },
                        [this, ds, append, &editor] {
                            if (append)
                                ds->Append();
                            else
                                ds->Edit();
                            TakeValues(editor.Values());
                            Save();
                        },
                        [ds] { ds->Cancel(); }, ShowMessage);
}

bool TTaxSet::AddTax(TTaxEditor& editor) {
    editor.SetCaption(QStringLiteral("增加"));
    // Default-constructed values clear the editor for a new row.
    editor.SetValues({});
    return RunEditor(editor, true);
}

bool TTaxSet::EditTax(TTaxEditor& editor) {
    // An empty set has no current row to edit, so the editor is not shown and false is returned.
    if (DataSet()->IsEmpty())
        return false;
    editor.SetCaption(QStringLiteral("修改"));
    editor.SetValues(CurrentValues());
    return RunEditor(editor, false);
}
