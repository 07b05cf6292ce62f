/*
 * Implements the listing record set on table house. The constructor gives TBizSet the SQL for
 * reading, saving, bookmarking, recycling and deleting listings, then defines the fields from the
 * shared field list. CalcFields turns each row's stored values into display texts. FindHouses
 * assembles a search with TSearchBuilder. MatchCondition and MatchParams build the room, area and
 * price range test that MatchHouses runs and that THouseMatches reuses with a prefix.
 */
#include "core/records/HouseSet.h"

#include "core/app/Messenger.h"
#include "core/records/ClientSet.h"
#include "core/records/Confidential.h"
#include "core/records/SearchBuilder.h"

#include <cmath>

namespace {

// Holds one definition per entry of ORBEL_HOUSE_FIELDS. The constructor passes FieldCount as its
// length, so this array and the TFieldNo enum must both come from the same list.
const TBizSet::TFieldDef kHouseFields[] = {
    ORBEL_HOUSE_FIELDS(ORBEL_DATA_DEF, ORBEL_CALC_DEF, ORBEL_HIDDEN_CALC_DEF)};

TBizSet::TStatements HouseStatements() {
    TBizSet::TStatements s;
    s.table = QStringLiteral("house");
    s.attentionKey = QStringLiteral("HouseId");
    s.byId = QStringLiteral("select * from house where Id=:Id");
    // abs() makes a flag stored as 1 or as -1 count as recycled; the searches below test
    // abs(IsRecycle)=0 for live listings in the same way.
    s.recycled = QStringLiteral("select * from house where abs(IsRecycle)=1");
    s.byAttention = QStringLiteral("select * from house where Id in (select HouseId from "
                                   "houseattention where LoginId=:LoginId)");
    s.isAttention =
        QStringLiteral("select * from houseattention where HouseId=:HouseId and LoginId=:LoginId");
    s.attentionOn =
        QStringLiteral("insert into houseattention(LoginId, HouseId)values(:LoginId, :HouseId)");
    s.attentionOff =
        QStringLiteral("delete from houseattention where LoginId=:LoginId and HouseId=:HouseId");
    s.setRecycle = QStringLiteral("update house set IsRecycle=:IsRecycle where Id=:Id");
    s.setBroker = QStringLiteral("update house set Broker=:NewBroker where Id=:Id");
    // The insert and update name their columns one by one, so a new stored field needs its column
    // and :parameter added here as well as to the field list.
    s.insert = QStringLiteral(
        "insert into house(Id, IsRecycle, Code, District, Place, HouseName, HouseType, Address, "
        "DoorNo,Decoration, Decorations, DecorateYear, DecorateMonth, OutWall, InnerWall, "
        "FloorBoard, WinDoor,Stairs, Door, OtherArea, CanSettle,Seat, Floor, FloorB, "
        "FloorCount,Room, Hall, Bath, Balcony,ComeFrom,BuildYear, BuildMonth,BuildArea, AreaNote, "
        "Purpose, Burgage, Direction,Fund, Price, BasePrice, RentFund, RentFundUnit, "
        "RentBasePrice, DealType, DealNote, MgrFund, MgrFundUnit,RightProp, Keys, CanSchool, "
        "Hospitals, Markets, Traffics,Utilities, HomeWirings, Furnitures,Linkman, LinkTel, "
        "LinkNote, PropNo, [Note], Billman, BillTime, ShareArea, Addor, State, "
        "Broker)values(:Id, "
        ":IsRecycle,:Code,:District,:Place,:HouseName,:HouseType,:Address,:DoorNo,:Decoration, "
        ":Decorations, :DecorateYear, :DecorateMonth, :OutWall, :InnerWall, :FloorBoard, "
        ":WinDoor,:Stairs,:Door,:OtherArea,:CanSettle,:Seat,:Floor,:FloorB,:FloorCount,:Room,:"
        "Hall,:Bath,:Balcony,:ComeFrom,:BuildYear,:BuildMonth,:BuildArea,:AreaNote,:Purpose, "
        ":Burgage, :Direction,:Fund, :Price, :BasePrice, :RentFund, :RentFundUnit, "
        ":RentBasePrice, :DealType, :DealNote, :MgrFund,:MgrFundUnit,:RightProp, :Keys, "
        ":CanSchool, :Hospitals, :Markets, :Traffics,:Utilities, :HomeWirings, "
        ":Furnitures,:Linkman,:LinkTel,:LinkNote,:PropNo,:Note,:Billman,:BillTime,:ShareArea,:"
        "Addor,:State,:Broker)");
    s.update = QStringLiteral(
        "update house set IsRecycle=:IsRecycle, Code=:Code, "
        "District=:District,Place=:Place,HouseName=:HouseName,Address=:Address,DoorNo=:DoorNo,"
        "BuildArea=:BuildArea,ShareArea=:ShareArea,HouseType=:HouseType,Decoration=:Decoration, "
        "Decorations=:Decorations, DecorateYear=:DecorateYear,DecorateMonth=:DecorateMonth, "
        "OutWall=:OutWall, InnerWall=:InnerWall, FloorBoard=:FloorBoard, "
        "WinDoor=:WinDoor,Stairs=:Stairs,Door=:Door,OtherArea=:OtherArea,CanSettle=:CanSettle, "
        "Keys=:Keys, Room=:Room,Hall=:Hall,Bath=:Bath,Balcony=:Balcony,ComeFrom=:ComeFrom,"
        "BuildMonth=:BuildMonth,AreaNote=:AreaNote,Purpose=:Purpose,Burgage=:Burgage,Seat=:Seat,"
        "Floor=:Floor,FloorB=:FloorB,FloorCount=:FloorCount,Direction=:Direction,Fund=:Fund, "
        "Price=:Price, BasePrice=:BasePrice,RentFund=:RentFund, RentFundUnit=:RentFundUnit, "
        "RentBasePrice=:RentBasePrice, DealType=:DealType, DealNote=:DealNote, "
        "MgrFund=:MgrFund,MgrFundUnit=:MgrFundUnit,BuildYear=:BuildYear,RightProp=:RightProp,"
        "Addor=:Addor,CanSchool=:CanSchool, Hospitals=:Hospitals, Markets=:Markets, "
        "Traffics=:Traffics,Utilities=:Utilities, HomeWirings=:HomeWirings, "
        "Furnitures=:Furnitures,Linkman=:Linkman,LinkTel=:LinkTel,LinkNote=:LinkNote,Broker=:"
        "Broker,PropNo=:PropNo,[Note]=:Note,Billman=:Billman,BillTime=:BillTime, State=:State "
        "where Id=:Id");
    // Rows that refer to the listing through HouseId are removed first and the house row last, so
    // no bookmark, deal, change, visit or photo is left pointing at a missing listing.
    s.deletes = QStringList{QStringLiteral("delete from houseattention where HouseId=:Id"),
                            QStringLiteral("delete from deals where HouseId=:Id"),
                            QStringLiteral("delete from housechanges where HouseId=:Id"),
                            QStringLiteral("delete from housevisits where HouseId=:Id"),
                            QStringLiteral("delete from houseimages where HouseId=:Id"),
                            QStringLiteral("delete from house where Id=:Id")};
    return s;
}

// "2012年5月": the year when above 0, then the month when above 0.
QString YearMonth(TField* year, TField* month) {
    QString text;
    // Each part is added on its own: year 0 with month 5 gives "5月", and both zero give an empty
    // text.
    if (year->AsInteger() > 0)
        text = QStringLiteral("%1年").arg(year->AsInteger());
    if (month->AsInteger() > 0)
        text += QStringLiteral("%1月").arg(month->AsInteger());
    return text;
}

// An amount rounded to a whole number (halves away from zero) followed by its unit.
QString WholeAmount(TField* amount, TField* unit) {
    // std::round sends halves away from zero, so 2.5 becomes 3 and -2.5 becomes -3; -0.4 rounds to
    // -0.0, which the added 0.0 turns into 0. Precision 0 then prints no decimals, so 3 with unit
    // 元/月 reads "3元/月".
    const double whole = std::round(amount->AsFloat()) + 0.0; // no "-0"
    return QString::number(whole, 'f', 0) + unit->AsString();
}

} // namespace

THouseSet::THouseSet(TDatabase* db) : TBizSet(HouseStatements(), db) {
    DefineFields(kHouseFields, FieldCount);
    DataSet()->SetMask(HouseFieldMask());
}

// Example: Room 3, Hall 2, Bath 1 and Balcony 0 give "3室2厅1卫". A zero count is left out, so all
// four at zero give an empty room type.
void THouseSet::CalcFields() {
    QString rooms;
    if (RoomFld()->AsInteger() > 0)
        rooms = QStringLiteral("%1室").arg(RoomFld()->AsInteger());
    if (HallFld()->AsInteger() > 0)
        rooms += QStringLiteral("%1厅").arg(HallFld()->AsInteger());
    if (BathFld()->AsInteger() > 0)
        rooms += QStringLiteral("%1卫").arg(BathFld()->AsInteger());
    if (BalconyFld()->AsInteger() > 0)
        rooms += QStringLiteral("%1阳台").arg(BalconyFld()->AsInteger());
    RoomTypeCalcFld()->SetValue(rooms);

    // The first floor is always printed and the second only when it is nonzero. Floor 5, FloorB 6
    // and FloorCount 18 give "5-6/18", while FloorB 0 gives "5/18".
    const QString upper = FloorBFld()->AsInteger() != 0
                              ? QStringLiteral("-%1").arg(FloorBFld()->AsInteger())
                              : QString();
    FloorCalcFld()->SetValue(QStringLiteral("%1%2/%3").arg(QString::number(FloorFld()->AsInteger()),
                                                           upper, FloorCountFld()->AsString()));

    DecorateDateCalcFld()->SetValue(YearMonth(DecorateYearFld(), DecorateMonthFld()));
    BuildDateCalcFld()->SetValue(YearMonth(BuildYearFld(), BuildMonthFld()));
    // The build year and outer wall texts are joined with no separator. This field has no
    // accessor, so it is reached through Fld and its number.
    Fld(kBuildYearOutwall)->SetValue(BuildYearFld()->AsString() + OutWallFld()->AsString());

    const QString other = OtherAreaFld()->AsString();
    // BuildArea 89.5 with OtherArea "20" gives "89.5+20"; an empty OtherArea leaves the building
    // area on its own.
    AreaCalcFld()->SetValue(other.isEmpty() ? BuildAreaFld()->AsString()
                                            : BuildAreaFld()->AsString() + u'+' + other);
    MgrFundCalcFld()->SetValue(WholeAmount(MgrFundFld(), MgrFundUnitFld()));
    // Stairs 2 and Door 4 give "2梯4户"; both texts are used as stored, even when empty.
    DoorCalcFld()->SetValue(
        QStringLiteral("%1梯%2户").arg(StairsFld()->AsString(), DoorFld()->AsString()));
    RentFundCalcFld()->SetValue(WholeAmount(RentFundFld(), RentFundUnitFld()));
}

void THouseSet::DeleteHouse() {
    DeleteWithDependants();
}

// A negative RowLimit gives the default of 50 rows, while 0 is passed on as "top 0". Rows come
// newest first because the query is ordered by Id descending.
void THouseSet::FindHouses(const THouseCriteria& c) {
    const QString limit =
        c.RowLimit >= 0 ? QStringLiteral(" top %1").arg(c.RowLimit) : QStringLiteral(" top 50");
    TSearchBuilder b(QStringLiteral(" where abs(IsRecycle)=0 "));
    // A search for 出售 or 出租 also finds listings offered for both (租售). A search for 租售 finds only
    // those, and any other deal type adds no clause.
    if (c.DealType == QStringLiteral("出售") || c.DealType == QStringLiteral("出租"))
        b.Add(QStringLiteral(" and (DealType=:DealType or DealType=:DealTypeBoth)"),
              {Param(QStringLiteral("DealType"), c.DealType),
               Param(QStringLiteral("DealTypeBoth"), QStringLiteral("租售"))});
    else if (c.DealType == QStringLiteral("租售"))
        b.Add(QStringLiteral(" and DealType=:DealType"), QVariant(c.DealType));
    b.AddText(c.District, QStringLiteral(" and District=:District"));
    b.AddText(c.Place, QStringLiteral(" and Place=:Place"));
    // Every like clause here declares backslash as its escape character.
    b.AddContains(c.HouseName, QStringLiteral(" and HouseName like :HouseName escape '\\'"));
    b.AddContains(c.Address, QStringLiteral(" and Address like :Address escape '\\'"));
    // Whole-number criteria use a sentinel for "not given": Room, Hall, Bath, Balcony and
    // BuildYearFrom count only when they are 0 or above.
    auto number = [&b](bool given, const char* clause, int value) {
        if (given)
            b.Add(QLatin1String(clause), QVariant(value));
    };
    number(c.Room >= 0, " and Room=:Room", c.Room);
    number(c.Hall >= 0, " and Hall=:Hall", c.Hall);
    number(c.Bath >= 0, " and Bath=:Bath", c.Bath);
    number(c.Balcony >= 0, " and Balcony=:Balcony", c.Balcony);
    if (c.CanSettle)
        b.Add(QStringLiteral(" and CanSettle='能'"));
    b.AddContains(c.CanSchool, QStringLiteral(" and CanSchool like :CanSchool escape '\\'"));
    // Prices and areas are real numbers: "150.5" 万元 or 80.5 m² are asked for as typed.
    auto decimal = [&b](double value, const char* clause) {
        // Only a negative price or area leaves its bound out, so 0 acts as a real bound.
        if (value >= 0)
            b.Add(QLatin1String(clause), QVariant(value));
    };
    decimal(c.FundFrom, " and Fund>=:FundFrom");
    decimal(c.FundTo, " and Fund<=:FundTo");
    decimal(c.RentFrom, " and RentFund>=:RentFrom");
    decimal(c.RentTo, " and RentFund<=:RentTo");
    // Floors may be below ground. FloorFrom counts from -4 upward, so -5 or lower means no lower
    // bound, while FloorTo is dropped only when it is exactly -1.
    number(c.FloorFrom >= -4, " and Floor>=:FloorFrom", c.FloorFrom);
    number(c.FloorTo != -1, " and Floor<=:FloorTo", c.FloorTo);
    decimal(c.AreaFrom, " and BuildArea>=:AreaFrom");
    decimal(c.AreaTo, " and BuildArea<=:AreaTo");
    b.AddText(c.HouseType, QStringLiteral(" and HouseType=:HouseType"));
    b.AddText(c.RightProp, QStringLiteral(" and RightProp=:RightProp"));
    b.AddText(c.Billman, QStringLiteral(" and Billman=:Billman"));
    // Each end of the entry date range is applied on its own, so a range open at one end still
    // works.
    if (c.BillFrom.isValid())
        b.Add(QStringLiteral(" and BillTime>=:BillFrom"), QVariant(c.BillFrom));
    if (c.BillTo.isValid())
        b.Add(QStringLiteral(" and BillTime<=:BillTo"), QVariant(c.BillTo));
    b.AddContains(c.Keyword, QStringLiteral(" and ([Note] like :Keyword escape '\\' )"));
    b.AddContains(c.Code, QStringLiteral(" and Code like :Code escape '\\'"));
    b.AddText(c.State, QStringLiteral(" and State=:State"));
    number(c.BuildYearFrom >= 0, " and BuildYear>=:BuildYearFrom", c.BuildYearFrom);
    b.AddText(c.Broker, QStringLiteral(" and Broker=:Broker"));
    b.AddText(c.ComeFrom, QStringLiteral(" and ComeFrom=:ComeFrom"));
    // Visits are matched through a subquery on housevisits rather than a join, so each listing
    // appears once however many visits it has.
    b.AddText(c.VisitHandman, QStringLiteral(" and Id in (select HouseId from housevisits where "
                                             "Handman=:VisitHandman)"));
    if (c.VisitFrom.isValid())
        b.Add(QStringLiteral(" and Id in (select HouseId from housevisits where "
                             "VizDate>=:VisitFrom and VizDate<=:VisitTo)"),
              {Param(QStringLiteral("VisitFrom"), c.VisitFrom),
               Param(QStringLiteral("VisitTo"), c.VisitTo)});
    b.AddContains(c.PropNo, QStringLiteral(" and PropNo like :PropNo escape '\\'"));
    b.AddContains(c.Linkman, QStringLiteral(" and Linkman like :Linkman escape '\\'"));
    b.AddContains(c.LinkTel, QStringLiteral(" and LinkTel like :LinkTel escape '\\'"));
    b.AddText(c.Purpose, QStringLiteral(" and Purpose = :Purpose"));
    b.AddText(c.Keys, QStringLiteral(" and Keys = :Keys"));
    // The limit sits between select and *. An example result is "select top 50 * from house where
    // abs(IsRecycle)=0 and District=:District order by Id desc".
    Open(QStringLiteral("select") + limit + QStringLiteral(" * from house") + b.Condition() +
             QStringLiteral(" order by Id desc"),
         b.Params());
}

int THouseSet::MatchHouses(int room1, int room2, double area1, double area2, double fund1,
                           double fund2) {
    // Only live listings are matched. The wish's district is left empty, because this condition
    // never tests a district.
    return Open(QStringLiteral("select * from house where abs(IsRecycle)=0 and ") +
                    MatchCondition(QString()),
                MatchParams(QString(), TMatchWish{room1, room2, area1, area2, fund1, fund2, {}}));
}

// The price test passes when either the sale price or the rent lies in the range. With prefix
// "Near" the placeholders become :NearRoom1, :NearFund2 and so on, which matches MatchParams
// called with the same prefix.
QString THouseSet::MatchCondition(const QString& prefix) {
    return QStringLiteral("Room>=:%1Room1 and Room<=:%1Room2 and BuildArea>=:%1Area1 and "
                          "BuildArea<=:%1Area2 and ((Fund>=:%1Fund1 and Fund<=:%1Fund2) or "
                          "(RentFund>=:%1RentFund1 and RentFund<=:%1RentFund2))")
        .arg(prefix);
}

TDBParameters THouseSet::MatchParams(const QString& prefix, const TMatchWish& wish) {
    auto p = [&prefix](const char* name, const QVariant& value) {
        return Param(prefix + QLatin1String(name), value);
    };
    // One money range serves both prices. A wish from 1,000,000 to 2,000,000 yuan tests Fund from
    // 100 to 200 and RentFund from 1,000,000 to 2,000,000.
    return {p("Room1", wish.Room1),
            p("Room2", wish.Room2),
            p("Area1", wish.Area1),
            p("Area2", wish.Area2),
            p("Fund1", Money(wish.Fund1 / 10000)),
            p("Fund2", Money(wish.Fund2 / 10000)),
            p("RentFund1", Money(wish.Fund1)),
            p("RentFund2", Money(wish.Fund2))};
}

int THouseSet::MatchHousesFor(const TClientSet& client) {
    return MatchHouses(client.Room1Fld()->AsInteger(), client.Room2Fld()->AsInteger(),
                       client.Area1Fld()->AsFloat(), client.Area2Fld()->AsFloat(),
                       client.Fund1Fld()->AsFloat(), client.Fund2Fld()->AsFloat());
}

bool THouseSet::CheckDuplicate(const QString& houseName, const QString& seat, const QString& doorNo,
                               int id, int floor, int floorB) {
    // Empty texts compare as empty texts, as they are stored by the editor.
    auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    // The query runs on its own record set, so this set's open rows and current row stay as they
    // are. Recycled listings are searched too, because IsRecycle is not tested.
    TRecordSet scratch(&Database());
    scratch.Open(
        QStringLiteral("select Id, Code from house where HouseName=:HouseName and "
                       "Seat=:Seat and Floor=:Floor and FloorB=:FloorB and DoorNo=:DoorNo"),
        {Param(QStringLiteral("HouseName"), text(houseName)),
         Param(QStringLiteral("Seat"), text(seat)), Param(QStringLiteral("Floor"), floor),
         Param(QStringLiteral("FloorB"), floorB), Param(QStringLiteral("DoorNo"), text(doorNo))});
    TDataSet* found = scratch.DataSet();
    // A row found with the same Id as the listing being edited is that listing itself, not a
    // duplicate.
    if (found->IsEmpty() || found->Field(0)->AsInteger() == id) {
        scratch.Close();
        return false;
    }
    // The code is read while the row is still open, before Close.
    const QString code = found->Field(1)->AsString();
    scratch.Close();
    // The message names the compared fields by their display labels and gives the code of the
    // listing that already exists.
    ShowInfo(
        QStringLiteral("已经存在相同的房源记录(%1,%2,%3,%4及%5), 该房源编号为%6, 请检查后再试一次.")
            .arg(HouseNameFld()->DisplayLabel(), SeatFld()->DisplayLabel(),
                 FloorFld()->DisplayLabel(), FloorBFld()->DisplayLabel(),
                 DoorNoFld()->DisplayLabel(), code));
    return true;
}
