/*
 * Defines the client table's record set: its fields from the shared macro list, its statements for
 * TBizSet, the calculated display texts, and the search and match queries. The constructor hands
 * the statements to TBizSet, defines the fields in enum order and installs the client field mask
 * that hides contact columns. FindClients builds its where clause step by step through
 * TSearchBuilder. MatchClients and the static MatchCondition and MatchParams share one bounds
 * condition, which TClientMatches also uses with a prefix.
 */
#include "core/records/ClientSet.h"

#include "core/records/Confidential.h"
#include "core/records/HouseSet.h"
#include "core/records/SearchBuilder.h"

#include <cmath>

namespace {

// Built from the same list as the TFieldNo enum, so entry i describes the field whose enum value
// is i; the three calculated texts come last.
const TBizSet::TFieldDef kClientFields[] = {
    ORBEL_CLIENT_FIELDS(ORBEL_DATA_DEF, ORBEL_CALC_DEF, ORBEL_HIDDEN_CALC_DEF)};

TBizSet::TStatements ClientStatements() {
    TBizSet::TStatements s;
    s.table = QStringLiteral("client");
    s.attentionKey = QStringLiteral("ClientId");
    s.byId = QStringLiteral("select * from client where Id=:Id");
    s.recycled = QStringLiteral("select * from client where abs(IsRecycle)=1");
    s.byAttention = QStringLiteral("select * from client where Id in (select ClientId from "
                                   "clientattention where LoginId=:LoginId)");
    s.isAttention = QStringLiteral(
        "select * from clientattention where ClientId=:ClientId and LoginId=:LoginId");
    s.attentionOn =
        QStringLiteral("insert into clientattention(LoginId, ClientId)values(:LoginId, :ClientId)");
    s.attentionOff =
        QStringLiteral("delete from clientattention where LoginId=:LoginId and ClientId=:ClientId");
    s.setRecycle = QStringLiteral("update client set IsRecycle=:IsRecycle where Id=:Id");
    s.setBroker = QStringLiteral("update client set Broker=:NewBroker where Id=:Id");
    // Every stored column except AddTime is written; Note is bracketed to quote it as a column
    // name while its parameter stays :Note.
    s.insert = QStringLiteral(
        "insert into client(Id, IsRecycle, Code, State, ComeFrom, Billman, BillTime, Broker, "
        "Linkman, LinkTel, Sex, IdCode, LinkNote, Address, Industry, DealType, Room1, Room2, "
        "Area1, Area2, Fund1, Fund2, HouseName, Place, District, HouseType, Purpose, Direction, "
        "Decoration, RoomCircum, LiveCircum, [Note], Addor )values(:Id, :IsRecycle, :Code, "
        ":State, :ComeFrom, :Billman, :BillTime, :Broker, :Linkman, :LinkTel, :Sex, :IdCode, "
        ":LinkNote, :Address, :Industry, :DealType, :Room1, :Room2, :Area1, :Area2, :Fund1, "
        ":Fund2, :HouseName, :Place, :District, :HouseType, :Purpose, :Direction, :Decoration, "
        ":RoomCircum, :LiveCircum, :Note, :Addor )");
    // Sets the same columns as the insert except Id, which only selects the row.
    s.update = QStringLiteral(
        "update client set IsRecycle=:IsRecycle, Code=:Code, State=:State, ComeFrom=:ComeFrom, "
        "Billman=:Billman, BillTime=:BillTime, Broker=:Broker, Linkman=:Linkman, "
        "LinkTel=:LinkTel, Sex=:Sex, IdCode=:IdCode, LinkNote=:LinkNote, Address=:Address, "
        "Industry=:Industry, DealType=:DealType, Room1=:Room1, Room2=:Room2, Area1=:Area1, "
        "Area2=:Area2, Fund1=:Fund1, Fund2=:Fund2, HouseName=:HouseName, Place=:Place, "
        "District=:District, HouseType=:HouseType, Purpose=:Purpose, Direction=:Direction, "
        "Decoration=:Decoration, RoomCircum=:RoomCircum, LiveCircum=:LiveCircum, [Note]=:Note, "
        "Addor=:Addor where Id=:Id");
    // Bookmarks, change log and follow-ups go before the client row; each statement binds :Id to
    // the client's Id.
    s.deletes = QStringList{QStringLiteral("delete from clientattention where ClientId=:Id"),
                            QStringLiteral("delete from clientchanges where ClientId=:Id"),
                            QStringLiteral("delete from clientvisits where ClientId=:Id"),
                            QStringLiteral("delete from client where Id=:Id")};
    return s;
}

// The shortest general notation of a number: 80, 85.5.
QString General(TField* f) {
    // Fifteen significant digits keep a stored 0.1 printed as 0.1 rather than the binary tail that
    // 17 digits would show.
    return QString::number(f->AsFloat(), 'g', 15);
}

// A number with the two decimals the search compares with.
double TwoDecimals(double v) {
    // For example 80.126 becomes round(8012.6) = 8013, divided by 100 gives 80.13.
    return std::round(v * 100.0) / 100.0;
}

} // namespace

TClientSet::TClientSet(TDatabase* db) : TBizSet(ClientStatements(), db) {
    // FieldCount is the enum's last value, which equals the number of entries in kClientFields
    // because both expand the same list.
    DefineFields(kClientFields, FieldCount);
    // The mask hides the contact columns of rows the operator may not see, as decided in
    // Confidential.
    DataSet()->SetMask(ClientFieldMask());
}

void TClientSet::CalcFields() {
    // For example Room1 2 and Room2 3 give "2 - 3室"; Area1 80 and Area2 85.5 give "80 - 85.5平方".
    RoomCalcFld()->SetValue(
        QStringLiteral("%1 - %2室").arg(Room1Fld()->AsInteger()).arg(Room2Fld()->AsInteger()));
    AreaCalcFld()->SetValue(
        QStringLiteral("%1 - %2平方").arg(General(Area1Fld()), General(Area2Fld())));
    PriceCalcFld()->SetValue(
        QStringLiteral("%1 - %2元").arg(General(Fund1Fld()), General(Fund2Fld())));
}

QVariant TClientSet::SaveValue(TField* field) const {
    // Only memo fields take this path; a null string is replaced by an empty literal, and every
    // other kind binds as TBizSet decides.
    if (field->Kind() == TFieldKind::Memo) {
        const QString text = field->AsString();
        return text.isNull() ? QStringLiteral("") : text;
    }
    return TBizSet::SaveValue(field);
}

void TClientSet::OpenEmpty() {
    // The condition 1=2 is never true, so the query returns the columns and no rows.
    Open(QStringLiteral("select * from client where 1=2"));
}

bool TClientSet::DeleteClient() {
    return DeleteWithDependants();
}

void TClientSet::FindClients(const TClientCriteria& c) {
    // Recycled clients are left out; every clause added below begins with " and" so it joins this
    // base.
    TSearchBuilder b(QStringLiteral(" where abs(IsRecycle)=0 "));
    // Any other deal type adds no filter, so the search then spans both kinds of client.
    if (c.DealType == QStringLiteral("求购") || c.DealType == QStringLiteral("求租"))
        b.Add(QStringLiteral(" and DealType=:DealType"), QVariant(c.DealType));
    // -1 means not asked; a client is taken when the value lies between its two bounds, e.g. Rooms
    // 3 takes a client with Room1 2 and Room2 3.
    if (c.Rooms > -1)
        b.Add(QStringLiteral(" and Room1<=:Rooms and Room2>=:Rooms"), QVariant(c.Rooms));
    if (c.Area > -1)
        b.Add(QStringLiteral(" and Area1<=:Area and Area2>=:Area"), QVariant(TwoDecimals(c.Area)));
    if (c.Price > -1)
        b.Add(QStringLiteral(" and Fund1<=:Price and Fund2>=:Price"),
              QVariant(TwoDecimals(c.Price)));
    if (c.BillFrom.isValid())
        b.Add(QStringLiteral(" and BillTime>=:BillFrom"), QVariant(c.BillFrom));
    if (c.BillTo.isValid())
        b.Add(QStringLiteral(" and BillTime<=:BillTo"), QVariant(c.BillTo));
    // Each like clause declares backslash as its escape character for the pattern the builder
    // binds.
    b.AddContains(c.Linkman, QStringLiteral(" and Linkman like :Linkman escape '\\'"));
    b.AddContains(c.LinkTel, QStringLiteral(" and LinkTel like :LinkTel escape '\\'"));
    b.AddContains(c.HouseName, QStringLiteral(" and HouseName like :HouseName escape '\\'"));
    b.AddContains(c.Purpose, QStringLiteral(" and Purpose like :Purpose escape '\\'"));
    b.AddContains(c.Address, QStringLiteral(" and Address like :Address escape '\\'"));
    b.AddContains(c.State, QStringLiteral(" and State like :State escape '\\'"));
    b.AddContains(c.Code, QStringLiteral(" and Code like :Code escape '\\'"));
    b.AddText(c.ComeFrom, QStringLiteral(" and ComeFrom=:ComeFrom"));
    b.AddText(c.Billman, QStringLiteral(" and Billman=:Billman"));
    b.AddText(c.Broker, QStringLiteral(" and Broker=:Broker"));
    // The keyword is looked for in the Note column only.
    b.AddContains(c.Keyword, QStringLiteral(" and ([Note] like :Keyword escape '\\')"));
    b.AddContains(c.District, QStringLiteral(" and District like :District escape '\\'"));
    Open(QStringLiteral("select * from client") + b.Condition() +
             QStringLiteral(" order by Id desc"),
         b.Params());
}

int TClientSet::MatchClients(int rooms, double area, double price, double rent) {
    // The same offer serves as both the lower and upper side of an exact match; its district stays
    // empty because the condition does not compare districts.
    const TMatchOffer offer{rooms, area, price, rent, {}};
    return Open(QStringLiteral("select * from client where abs(IsRecycle)=0 and ") +
                    MatchCondition(QString()),
                MatchParams(QString(), offer, offer));
}

QString TClientSet::MatchCondition(const QString& prefix) {
    // A client's price range may hold either the sale price or the rent: a client with Fund1 3000
    // and Fund2 5000 is taken for a listing renting at 4000 whatever its sale price.
    return QStringLiteral("Room1<=:%1Room1 and Room2>=:%1Room2 and Area1<=:%1Area1 and "
                          "Area2>=:%1Area2 and ((Fund1<=:%1Fund1 and Fund2>=:%1Fund2) or "
                          "(Fund1<=:%1RentFund1 and Fund2>=:%1RentFund2))")
        .arg(prefix);
}

TDBParameters TClientSet::MatchParams(const QString& prefix, const TMatchOffer& up,
                                      const TMatchOffer& down) {
    // The prefix is put before each name, so with "Near" the parameters become :NearRoom1 and so
    // on, matching the %1 in MatchCondition.
    auto p = [&prefix](const char* name, const QVariant& value) {
        return Param(prefix + QLatin1String(name), value);
    };
    // The lower-bound parameters, ending in 1, come from up and the upper-bound ones, ending in 2,
    // from down; prices pass through Money to four decimals.
    return {p("Room1", up.Rooms),
            p("Room2", down.Rooms),
            p("Area1", up.Area),
            p("Area2", down.Area),
            p("Fund1", Money(up.Price)),
            p("Fund2", Money(down.Price)),
            p("RentFund1", Money(up.Rent)),
            p("RentFund2", Money(down.Rent))};
}

int TClientSet::MatchClientsFor(const THouseSet& house) {
    // The listing's Fund is in 10,000 yuan, so it is multiplied by 10000 to compare with the
    // clients' yuan.
    return MatchClients(house.RoomFld()->AsInteger(), house.BuildAreaFld()->AsFloat(),
                        house.FundFld()->AsFloat() * 10000, house.RentFundFld()->AsFloat());
}
