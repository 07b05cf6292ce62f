/*
 * Generates the demonstration houses in memory and writes them to the house table in one batch,
 * returning a TDemoHouse per row for the history's later use. Each house draws an estate from
 * DemoEstates, whose type, lift, floor count, build year and prices per metre shape its layout,
 * deal type, price and fittings. DraftHouse sets id, code, recycle flag, deal type, state and
 * registration time first, then appends the location, structure, trade, fitting and contact column
 * groups. The trade and contact groups also store prices, owner and brokers in the returned
 * record. The order of these calls fixes the order of random draws.
 */
#include "core/records/delivered/DemoHouses.h"

#include "core/data/Database.h"
#include "core/records/delivered/DeliveredRows.h"
#include "core/records/delivered/DemoEstates.h"
#include "core/records/delivered/DemoPeople.h"
#include "core/records/delivered/DemoRandom.h"

#include <cmath>

namespace {

// The houses at these positions were put into the recycle box.
constexpr int kRecycled[] = {21, 47};

struct TLayout {
    // Members are in the order the braced assignments in Layout fill them: room, hall, bath,
    // balcony, floor, floorB, area.
    int room = 0, hall = 0, bath = 0, balcony = 0;
    int floor = 1, floorB = 0;
    double area = 0;
};

QString Text(const char* s) {
    return QString::fromUtf8(s);
}
bool Is(const TDemoEstate& e, const char* kind) {
    return qstrcmp(e.houseType, kind) == 0;
}
// Rounds to two decimals, e.g. 85.456 to 85.46.
double Round2(double x) {
    return std::round(x * 100) / 100;
}

TLayout HomeLayout(TDemoRandom& r, const TDemoEstate& e) {
    TLayout l;
    const int roll = r.Range(1, 100);
    // Rooms: rolls 1-10 give 1, 11-45 give 2, 46-85 give 3, 86-100 give 4; without a lift, 4
    // becomes 3.
    l.room = roll <= 10 ? 1 : roll <= 45 ? 2 : roll <= 85 ? 3 : 4;
    if (!e.lift)
        l.room = qMin(l.room, 3);
    static const int lo[] = {0, 42, 62, 88, 125};
    static const int hi[] = {0, 58, 92, 128, 168};
    // The area comes from the room count's range, entry 0 unused, times 0.85 without a lift: 3
    // rooms drawing 100 give 85.00.
    l.area = Round2(r.Real(lo[l.room], hi[l.room]) * (e.lift ? 1.0 : 0.85));
    // Halls are 1 for one room, 2 from three rooms, and 1 or 2 for two rooms; there are two baths
    // from three rooms up.
    l.hall = l.room == 1 ? 1 : l.room >= 3 ? 2 : r.Range(1, 2);
    l.bath = l.room >= 3 ? 2 : 1;
    l.balcony = r.Range(1, 2);
    // Floors run from 1 to the estate's floor count.
    l.floor = r.Range(1, e.floorCount);
    return l;
}

TLayout Layout(TDemoRandom& r, const TDemoEstate& e) {
    TLayout l;
    if (Is(e, "住宅"))
        return HomeLayout(r, e);
    if (Is(e, "公寓")) {
        // Apartments get one room, hall and bath, a floor from 3 up, and 38 to 65 square metres.
        l = {1, 1, 1, r.Range(0, 1), r.Range(3, e.floorCount), 0, Round2(r.Real(38, 65))};
    } else if (Is(e, "别墅")) {
        l = {r.Range(5, 6), 2, 4, 3, 1, 3, Round2(r.Real(260, 380))};
    } else if (Is(e, "商铺")) {
        l = {0, 0, r.Range(0, 1), 0, 1, r.Chance(30) ? 2 : 0, Round2(r.Real(35, 160))};
    } else {
        // Every type not named above, offices included, gets no rooms and a floor from 5 up.
        l = {0, 0, 0, 0, r.Range(5, e.floorCount), 0, Round2(r.Real(90, 420))};
    }
    return l;
}

QString DealTypeFor(TDemoRandom& r, const TDemoEstate& e) {
    // Villas are always for sale; homes split 55/30/15 among sale, rent and both, other types
    // 30/50/20.
    if (Is(e, "别墅"))
        return QStringLiteral("出售");
    const int roll = r.Range(1, 100);
    const int sale = Is(e, "住宅") ? 55 : 30;
    const int rent = Is(e, "住宅") ? 30 : 50;
    return roll <= sale          ? QStringLiteral("出售")
           : roll <= sale + rent ? QStringLiteral("出租")
                                 : QStringLiteral("租售");
}

QString StateFor(TDemoRandom& r, const QString& dealType, bool recycled) {
    if (recycled)
        return QStringLiteral("无效");
    // Rolls 1-10 close the deal, with 租售 counting as sold; 11-16 close it too, with 租售 then
    // counting as let; 17-22 give 暂缓, the rest 有效. The history makes a deal for every 已售 or 已租.
    const int roll = r.Range(1, 100);
    if (roll <= 10)
        return dealType == QStringLiteral("出租") ? QStringLiteral("已租") : QStringLiteral("已售");
    if (roll <= 16)
        return dealType == QStringLiteral("出售") ? QStringLiteral("已售") : QStringLiteral("已租");
    return roll <= 22 ? QStringLiteral("暂缓") : QStringLiteral("有效");
}

QString DoorNoFor(TDemoRandom& r, const TDemoEstate& e, const TLayout& l) {
    if (Is(e, "别墅"))
        return QStringLiteral("独栋");
    if (Is(e, "商铺"))
        return QStringLiteral("%1号商铺").arg(r.Range(1, 40));
    // Offices get the floor then a two-digit room, so floor 12 room 3 gives 1203室; homes add a
    // unit, e.g. 2单元1502室.
    if (Is(e, "写字楼"))
        return QStringLiteral("%1%2室").arg(l.floor).arg(r.Range(1, 12), 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1单元%2%3室")
        .arg(r.Range(1, 3))
        .arg(l.floor)
        .arg(r.Range(1, 4), 2, 10, QLatin1Char('0'));
}

// Shops get no seat.
QString SeatFor(TDemoRandom& r, const TDemoEstate& e) {
    if (Is(e, "别墅"))
        return QStringLiteral("%1号").arg(r.Range(1, 36));
    if (Is(e, "商铺"))
        return QString();
    if (Is(e, "写字楼"))
        return r.Chance(50) ? QStringLiteral("A座") : QStringLiteral("B座");
    // Buildings are numbered up to 12 with a lift and up to 30 without.
    return QStringLiteral("%1幢").arg(r.Range(1, e.lift ? 12 : 30));
}

TDBParameters LocationParams(TDemoRandom& r, int estateIndex, const TDemoEstate& e,
                             const TLayout& l) {
    // CanSettle is 能 only for a residential purpose.
    const bool home = qstrcmp(e.purpose, "住宅") == 0;
    // The street number is 18 + (estateIndex * 37) % 400, so houses of one estate share it: index
    // 3 gives 129.
    return {
        Param(QStringLiteral("District"), Text(e.district)),
        Param(QStringLiteral("Place"), Text(e.place)),
        Param(QStringLiteral("Address"),
              QStringLiteral("%1%2号").arg(Text(e.street)).arg(18 + estateIndex * 37 % 400)),
        Param(QStringLiteral("HouseName"), Text(e.name)),
        Param(QStringLiteral("Seat"), SeatFor(r, e)),
        Param(QStringLiteral("Floor"), l.floor),
        Param(QStringLiteral("FloorB"), l.floorB),
        Param(QStringLiteral("FloorCount"), e.floorCount),
        Param(QStringLiteral("DoorNo"), DoorNoFor(r, e, l)),
        Param(QStringLiteral("HouseType"), Text(e.houseType)),
        Param(QStringLiteral("Purpose"), Text(e.purpose)),
        Param(QStringLiteral("BuildYear"), e.buildYear),
        Param(QStringLiteral("BuildMonth"), r.Range(1, 12)),
        Param(QStringLiteral("RightProp"), Text(e.rightProp)),
        Param(QStringLiteral("PropNo"),
              QStringLiteral("不动产权第%1号").arg(r.Range(1, 9999999), 7, 10, QLatin1Char('0'))),
        Param(QStringLiteral("Burgage"), Text(e.burgage)),
        Param(QStringLiteral("CanSettle"), home ? QStringLiteral("能") : QStringLiteral("不能")),
        Param(QStringLiteral("Keys"), r.Chance(40) ? QStringLiteral("有") : QStringLiteral("无")),
        Param(QStringLiteral("CanSchool"), Text(e.school)),
        Param(QStringLiteral("Hospitals"), Text(e.hospitals)),
        Param(QStringLiteral("Markets"), Text(e.markets)),
        Param(QStringLiteral("Traffics"), Text(e.traffics))};
}

QString DirectionFor(TDemoRandom& r, const TDemoEstate& e) {
    if (Is(e, "商铺") || Is(e, "写字楼"))
        return r.Pick("东|西|南|北|东南");
    return r.Pick("南|南|南北通透|南北通透|东南|西南|东|西");
}

QString OtherAreaFor(TDemoRandom& r, const TDemoEstate& e) {
    // Only homes and villas get an extra area: half of the no-lift ones a storeroom, a quarter of
    // the lift ones a parking space, and otherwise villas a garden and garage.
    if (!Is(e, "住宅") && !Is(e, "别墅"))
        return QString();
    if (!e.lift && r.Chance(50))
        return QStringLiteral("储藏室约%1平方米").arg(r.Range(5, 12));
    if (e.lift && r.Chance(25))
        return QStringLiteral("地下车位一个");
    return Is(e, "别墅") ? QStringLiteral("花园约%1平方米,车库一间").arg(r.Range(60, 150))
                         : QString();
}

TDBParameters StructureParams(TDemoRandom& r, const TDemoEstate& e, const TLayout& l) {
    // Stairs and Door are stored as text, chosen from the lift flag alone.
    return {Param(QStringLiteral("Room"), l.room),
            Param(QStringLiteral("Hall"), l.hall),
            Param(QStringLiteral("Bath"), l.bath),
            Param(QStringLiteral("Balcony"), l.balcony),
            Param(QStringLiteral("Stairs"), e.lift ? QStringLiteral("2") : QStringLiteral("1")),
            Param(QStringLiteral("Door"), e.lift ? QStringLiteral("4") : QStringLiteral("2")),
            Param(QStringLiteral("BuildArea"), l.area),
            Param(QStringLiteral("AreaNote"), QString()),
            Param(QStringLiteral("OtherArea"), OtherAreaFor(r, e)),
            Param(QStringLiteral("ShareArea"), e.lift ? r.Range(17, 24) : r.Range(8, 12)),
            Param(QStringLiteral("Direction"), DirectionFor(r, e)),
            Param(QStringLiteral("MgrFund"), std::round(l.area * e.mgrFund)),
            Param(QStringLiteral("MgrFundUnit"), QStringLiteral("元/月"))};
}

double SaleFund(TDemoRandom& r, const TDemoEstate& e, double area) {
    const double wan = area * e.unitPrice * r.Real(0.92, 1.08) / 10000;
    // The sale price is in ten thousand yuan with up to 8% noise; from 100 up it is rounded to
    // whole units, below that to halves. 85 m² at 20000 gives 170, and 55 m² at 15000 gives 82.5.
    return wan >= 100 ? std::round(wan) : std::round(wan * 2) / 2;
}

const char* const kSaleNotes = "满五唯一,税费低|满两年|业主诚心出售,价格可谈|可配合商业贷款|"
                               "需一次性付款|带租约出售|学区名额未占用|房东置换,急售";
const char* const kRentNotes = "押一付三|押二付三,可月付|半年付|年付可优惠|可短租|拎包入住";

TDBParameters TradeParams(TDemoRandom& r, const TDemoEstate& e, TDemoHouse& h) {
    // 租售 is both for sale and for rent; rent-only houses get fund and price 0, which the history
    // reads as rent-only.
    const bool sale = h.dealType != QStringLiteral("出租");
    const bool rent = h.dealType != QStringLiteral("出售");
    h.fund = sale ? SaleFund(r, e, h.area) : 0;
    // The unit price is in yuan per square metre: 170 over 85 gives 20000.
    h.price = sale ? std::round(h.fund * 10000 / h.area) : 0;
    // Rent carries up to 10% noise and is rounded to 100: 85 m² at 50 drawing 1.0 gives 4250,
    // which rounds to 4300.
    h.rentFund = rent ? std::round(h.area * e.rentPerMetre * r.Real(0.9, 1.1) / 100) * 100 : 0;
    QString note = sale ? r.Pick(kSaleNotes) : QString();
    // A house for both sale and rent joins the sale and rent notes with ';'.
    if (rent)
        note = (note.isEmpty() ? QString() : note + QStringLiteral(";")) + r.Pick(kRentNotes);
    return {Param(QStringLiteral("DealType"), h.dealType),
            Param(QStringLiteral("Fund"), h.fund),
            Param(QStringLiteral("Price"), h.price),
            Param(QStringLiteral("BasePrice"),
                  sale ? QString::number(std::floor(h.fund * 0.96)) : QString()),
            Param(QStringLiteral("RentFund"), h.rentFund),
            Param(QStringLiteral("RentFundUnit"), rent ? QStringLiteral("元/月") : QString()),
            Param(QStringLiteral("RentBasePrice"),
                  rent ? QString::number(h.rentFund - 200) : QString()),
            Param(QStringLiteral("DealNote"), note)};
}

// Installations in the order of their pick list.
QString UtilitiesFor(TDemoRandom& r, const TDemoEstate& e) {
    // The gas type, parking and entry system depend on a build year of 2005 or later; the items
    // are joined with commas.
    const bool recent = e.buildYear >= 2005;
    QStringList items;
    if (e.lift)
        items << QStringLiteral("电梯");
    items << (recent ? QStringLiteral("天然气") : QStringLiteral("管道煤气"));
    if (recent && r.Chance(40))
        items << QStringLiteral("车位");
    if (!e.lift && r.Chance(50))
        items << QStringLiteral("储藏室");
    if (recent)
        items << QStringLiteral("门禁");
    return items.join(u',');
}

QString DecorationFor(TDemoRandom& r, const TDemoEstate& e) {
    if (Is(e, "写字楼") || Is(e, "商铺"))
        return r.Pick("毛坯|简装|简装|精装");
    return e.buildYear >= 2010 ? r.Pick("毛坯|简装|中装|精装|精装|豪装")
                               : r.Pick("简装|简装|中装|中装|精装");
}

const char* const kDecorationNotes = "|厨卫翻新过|全屋定制柜|地暖已铺,墙面重新刷过|"
                                     "水电重新改过|保养很好,拎包入住|装修有些旧,需稍作翻新";

TDBParameters FittingParams(TDemoRandom& r, const TDemoEstate& e, const QDateTime& now) {
    const QString decoration = DecorationFor(r, e);
    const bool bare = decoration == QStringLiteral("毛坯");
    // A house is furnished only if it is not bare and not for 办公 purpose, with a 60% chance; only
    // then are appliances and furniture listed.
    const bool furnished = !bare && qstrcmp(e.purpose, "办公") != 0 && r.Chance(60);
    // Bare units get year 0; the others get a year from the year after building, capped at last
    // year, up to last year.
    const int year =
        bare ? 0 : r.Range(qMin(e.buildYear + 1, now.date().year() - 1), now.date().year() - 1);
    return {
        Param(QStringLiteral("Decoration"), decoration),
        Param(QStringLiteral("Decorations"), bare ? QString() : r.Pick(kDecorationNotes)),
        Param(QStringLiteral("DecorateYear"), year),
        Param(QStringLiteral("DecorateMonth"), bare ? 0 : r.Range(1, 12)),
        Param(QStringLiteral("OutWall"), e.buildYear >= 2010 ? r.Pick("真石漆|面砖|涂料|石材干挂")
                                                             : r.Pick("面砖|涂料|马赛克")),
        Param(QStringLiteral("InnerWall"), bare ? QString() : r.Pick("乳胶漆|乳胶漆|墙纸|硅藻泥")),
        Param(QStringLiteral("FloorBoard"),
              bare ? QStringLiteral("水泥地面")
                   : r.Pick("实木复合地板|强化复合地板|地砖|实木地板")),
        Param(QStringLiteral("WinDoor"),
              e.buildYear >= 2008 ? QStringLiteral("断桥铝合金窗") : r.Pick("塑钢窗|铝合金窗")),
        Param(QStringLiteral("Utilities"), UtilitiesFor(r, e)),
        Param(QStringLiteral("HomeWirings"),
              furnished ? r.PickSome("空调|冰箱|洗衣机|电视机|热水器|燃气灶|抽油烟机", 4)
                        : QString()),
        Param(QStringLiteral("Furnitures"),
              furnished ? r.PickSome("床|衣柜|沙发|餐桌椅|书桌|鞋柜|整体橱柜|电视柜", 3)
                        : QString())};
}

const char* const kContactNotes = "|业主在外地,看房需提前一天预约|工作日晚上七点后方便联系|"
                                  "钥匙在物业处,看房前电话告知|租客在住,看房需提前约|"
                                  "业主为老人,请联系其女儿";

TDBParameters ContactParams(TDemoRandom& r, int n, TDemoHouse& h) {
    // n is 1-based; about 15% of houses get no broker, though the billman is still recorded.
    h.linkman = TDemoPeople::OwnerName(r);
    const QString broker = TDemoPeople::Broker(r);
    h.billman = broker;
    h.broker = r.Chance(85) ? broker : QString();
    return {Param(QStringLiteral("Linkman"), h.linkman),
            Param(QStringLiteral("LinkTel"), TDemoPeople::OwnerTel(n)),
            Param(QStringLiteral("LinkNote"), r.Pick(kContactNotes)),
            Param(QStringLiteral("Billman"), broker),
            Param(QStringLiteral("Addor"), broker),
            Param(QStringLiteral("Broker"), h.broker),
            Param(QStringLiteral("BillTime"), h.billTime),
            Param(QStringLiteral("State"), h.state),
            Param(QStringLiteral("ComeFrom"),
                  r.Pick("上门登记|电话委托|网络平台|老客户介绍|社区驻点|小区广告")),
            Param(QStringLiteral("Note"),
                  r.Pick("||近地铁站步行约五分钟|小区环境好,绿化率高|楼层好,视野开阔|"
                         "物业管理到位|周边配套成熟"))};
}

// Registered from eight months ago to a few days ago, in code order.
QDateTime BillTimeFor(TDemoRandom& r, int n, const QDateTime& now) {
    // Oldest first: n 0 is 3 + 237 = 240 days ago and the last is 3, so kCount must exceed 1.
    const int daysAgo = 3 + (TDemoHouses::kCount - 1 - n) * 237 / (TDemoHouses::kCount - 1);
    return QDateTime(now.date().addDays(-daysAgo), QTime(r.Range(9, 18), r.Range(0, 59)));
}

TDemoHouse DraftHouse(TDemoRandom& r, int n, const QDateTime& now, QList<TDBParameters>& rows) {
    const auto estates = DemoEstates();
    // estateIndex is kept for the street number in LocationParams.
    const int estateIndex = r.Range(0, int(estates.size()) - 1);
    const TDemoEstate& e = estates[estateIndex];
    const TLayout layout = Layout(r, e);
    TDemoHouse h;
    h.id = n + 1;
    h.code = QStringLiteral("FY%1").arg(n + 1, 5, 10, QLatin1Char('0'));
    h.estate = Text(e.name);
    h.area = layout.area;
    // StateFor forces recycled houses to 无效.
    h.recycled = std::find(std::begin(kRecycled), std::end(kRecycled), n) != std::end(kRecycled);
    h.dealType = DealTypeFor(r, e);
    h.state = StateFor(r, h.dealType, h.recycled);
    h.billTime = BillTimeFor(r, n, now);
    TDBParameters params = {Param(QStringLiteral("Id"), h.id),
                            Param(QStringLiteral("IsRecycle"), h.recycled),
                            Param(QStringLiteral("Code"), h.code)};
    // Groups are appended left to right, which fixes the draw order; ContactParams reads billTime
    // and state, set above, and TradeParams fills the prices into h.
    params << LocationParams(r, estateIndex, e, layout) << StructureParams(r, e, layout)
           << TradeParams(r, e, h) << FittingParams(r, e, now) << ContactParams(r, n + 1, h);
    rows << params;
    return h;
}

} // namespace

QList<TDemoHouse> TDemoHouses::Install(TDatabase& db, TDemoRandom& random, const QDateTime& now) {
    QList<TDemoHouse> houses;
    QList<TDBParameters> rows;
    for (int n = 0; n < kCount; ++n)
        houses << DraftHouse(random, n, now, rows);
    // One batch insert follows once every house is drafted.
    TDeliveredRows::InsertMany(db, QStringLiteral("house"), rows);
    return houses;
}
