/*
 * Turns the boxes of the house search dialog into a THouseCriteria, reading each property by name
 * through the editor's text, flag and date accessors. Small helpers map a box left empty or at
 * "不限" to a value meaning "unset": an empty string for text, -1 or a chosen number for numbers,
 * and a null date when the box's date switch is off. Numeric text goes through
 * TPropertyEditor::Normalize, so a non-numeric entry raises its conversion error out of
 * HouseSearch and no criteria come back.
 */
#include "core/operations/HouseSearch.h"

#include "core/operations/PropertyEditor.h"

namespace {

bool IsOff(const QString& text) {
    return text.isEmpty() || text == QStringLiteral("不限");
}

QString TextOf(const TPropertyEditor& finder, const char* name) {
    const QString text = finder.Text(QLatin1String(name));
    return IsOff(text) ? QString() : text;
}

// `off` is what an unset box yields; every caller takes the default -1 except FloorFrom, which
// passes -5.
int NumberOf(const TPropertyEditor& finder, const char* name, int off = -1) {
    const QString text = finder.Text(QLatin1String(name));
    if (IsOff(text))
        return off;
    return TPropertyEditor::Normalize(TPropertyKind::Integer, text).toInt();
}

double DecimalOf(const TPropertyEditor& finder, const char* name) {
    const QString text = finder.Text(QLatin1String(name));
    if (IsOff(text))
        return -1;
    return TPropertyEditor::Normalize(TPropertyKind::Decimal, text).toDouble();
}

// The date is read only while the switch property `on` is set; otherwise a null QDate leaves that
// end of the range open.
QDate DateOf(const TPropertyEditor& finder, const char* on, const char* name) {
    if (!finder.Flag(QLatin1String(on)))
        return QDate();
    return finder.DateTime(QLatin1String(name)).date();
}

} // namespace

THouseCriteria HouseSearch(const TPropertyEditor& f, const QString& dealType) {
    THouseCriteria c;
    c.DealType = dealType;
    c.RowLimit = -1;
    c.District = TextOf(f, "District");
    c.Place = TextOf(f, "Place");
    c.HouseName = TextOf(f, "HouseName");
    // Address, like Keyword and Code below, is copied raw without the IsOff check, so a "不限" typed
    // there is searched for as text.
    c.Address = f.Text(QStringLiteral("Address"));
    c.Room = NumberOf(f, "Room");
    c.Hall = NumberOf(f, "Hall");
    c.Bath = NumberOf(f, "Bath");
    c.Balcony = NumberOf(f, "Balcony");
    c.CanSettle = f.Flag(QStringLiteral("CanSettle"));
    c.CanSchool = TextOf(f, "CanSchool");
    c.FundFrom = DecimalOf(f, "FundFrom");
    c.FundTo = DecimalOf(f, "FundTo");
    c.RentFrom = DecimalOf(f, "RentFrom");
    c.RentTo = DecimalOf(f, "RentTo");
    c.FloorFrom = NumberOf(f, "FloorFrom", -5);
    c.FloorTo = NumberOf(f, "FloorTo");
    c.AreaFrom = DecimalOf(f, "AreaFrom");
    c.AreaTo = DecimalOf(f, "AreaTo");
    c.HouseType = TextOf(f, "HouseType");
    c.RightProp = TextOf(f, "RightProp");
    c.Billman = TextOf(f, "Billman");
    // Both ends of the billing range share the BillDateOn switch: with it off, both dates are null
    // even when filled in.
    c.BillFrom = DateOf(f, "BillDateOn", "BillFrom");
    c.BillTo = DateOf(f, "BillDateOn", "BillTo");
    c.Keyword = f.Text(QStringLiteral("Keyword"));
    c.Code = f.Text(QStringLiteral("Code"));
    c.State = TextOf(f, "State");
    c.BuildYearFrom = NumberOf(f, "BuildYearFrom");
    c.Broker = TextOf(f, "Broker");
    c.ComeFrom = TextOf(f, "ComeFrom");
    c.VisitHandman = TextOf(f, "VisitHandman");
    c.VisitFrom = DateOf(f, "VisitDateOn", "VisitFrom");
    c.VisitTo = DateOf(f, "VisitDateOn", "VisitTo");
    c.PropNo = TextOf(f, "PropNo");
    c.Linkman = TextOf(f, "Linkman");
    c.LinkTel = TextOf(f, "LinkTel");
    c.Purpose = TextOf(f, "Purpose");
    c.Keys = TextOf(f, "Keys");
    return c;
}
