/*
 * Defines the property list each editor publishes, as names with kinds. Each list is built once in
 * a function-local static and returned by reference, so every later call reuses the same list.
 * Props gives every name in a group the same kind, and the groups are joined with + so their order
 * is kept. House and client lists take their names from the HouseField and ClientField constants.
 * The smaller editors use literal names, which must match the names the dialogs and operations set
 * and read, such as the house manager's DealLinks.
 */
#include "core/operations/AttentionEditor.h"
#include "core/operations/BrokerPicker.h"
#include "core/operations/ClientEditor.h"
#include "core/operations/ContactCard.h"
#include "core/operations/DealEditor.h"
#include "core/operations/HouseEditor.h"
#include "core/operations/HouseFinder.h"
#include "core/operations/NotesEditor.h"
#include "core/operations/VisitEditor.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseSet.h"

// The published properties of every editor the business operations open.

namespace {

// Keeps the order of the names given; a name listed twice would be published twice.
TEditorProperties Props(TPropertyKind kind, const QStringList& names) {
    TEditorProperties list;
    for (const QString& n : names)
        list << TEditorProperty{n, kind};
    return list;
}

const TPropertyKind kText = TPropertyKind::Text;
const TPropertyKind kInteger = TPropertyKind::Integer;
const TPropertyKind kMoney = TPropertyKind::Money;

} // namespace

const TEditorProperties& THouseEditor::Published() {
    using namespace HouseField;
    // BuildArea is the house's only decimal and BillTime a date-time. The change-log order lives
    // separately in the house manager's kEditorFields, so a field added here must also be added
    // there to appear in the log.
    static const TEditorProperties list =
        Props(kText, {Code,        Billman,   ComeFrom,   State,        Broker,        HouseName,
                      Seat,        DoorNo,    District,   Place,        Address,       RightProp,
                      PropNo,      HouseType, Burgage,    Purpose,      Keys,          CanSettle,
                      Direction,   Note,      CanSchool,  Stairs,       Door,          OtherArea,
                      MgrFundUnit, DealType,  BasePrice,  RentFundUnit, RentBasePrice, DealNote,
                      Decoration,  OutWall,   FloorBoard, WinDoor,      InnerWall,     Decorations,
                      Linkman,     LinkTel,   LinkNote,   Utilities,    HomeWirings,   Furnitures,
                      Markets,     Hospitals, Traffics}) +
        Props(kInteger, {Floor, FloorB, FloorCount, BuildYear, BuildMonth, Room, Hall, Bath,
                         Balcony, DecorateYear, DecorateMonth}) +
        Props(kMoney, {MgrFund, Fund, Price, RentFund}) +
        TEditorProperties{{BuildArea, TPropertyKind::Decimal}, {BillTime, TPropertyKind::DateTime}};
    return list;
}

const TEditorProperties& TClientEditor::Published() {
    using namespace ClientField;
    // The client's BillTime is a plain date, unlike the house's date-time; areas are decimals and
    // funds money, both as two-ended ranges.
    static const TEditorProperties list =
        Props(kText, {Code,      State,      ComeFrom,   Billman,    Broker,    Linkman,
                      LinkTel,   Sex,        IdCode,     LinkNote,   Address,   Industry,
                      DealType,  HouseName,  Place,      District,   HouseType, Purpose,
                      Direction, Decoration, RoomCircum, LiveCircum, Note}) +
        Props(kInteger, {Room1, Room2}) + Props(TPropertyKind::Decimal, {Area1, Area2}) +
        Props(kMoney, {Fund1, Fund2}) + TEditorProperties{{BillTime, TPropertyKind::Date}};
    return list;
}

const TEditorProperties& TVisitEditor::Published() {
    // HintDate is an optional date next to the integer HintDays; the reminder lists select on
    // HintDate and HintDate-HintDays.
    static const TEditorProperties list =
        Props(kText, {"Handman", "VizType", "Details"}) +
        TEditorProperties{{"VisDate", TPropertyKind::DateTime},
                          {"HintDate", TPropertyKind::OptionalDate},
                          {"HintDays", kInteger}};
    return list;
}

const TEditorProperties& TDealEditor::Published() {
    // Every name except HouseCode is also in the house manager's DealLinks; HouseCode is set
    // directly for display and never written back to the deal.
    static const TEditorProperties list =
        Props(kText, {"DealType", "HouseCode", "ClientName", "ClientTel", "ClientNote", "Content",
                      "Handman"}) +
        TEditorProperties{{"SignDate", TPropertyKind::Date},
                          {"HintDate", TPropertyKind::OptionalDate},
                          {"HintDays", kInteger}};
    return list;
}

const TEditorProperties& TNotesEditor::Published() {
    static const TEditorProperties list{{"Notes", kText}};
    return list;
}

const TEditorProperties& TAttentionEditor::Published() {
    static const TEditorProperties list{{"Attention", TPropertyKind::Boolean}};
    return list;
}

const TEditorProperties& TContactCard::Published() {
    static const TEditorProperties list = Props(kText, {"LoginId", "Name", "Contact", "Note"});
    return list;
}

const TEditorProperties& THouseFinder::Published() {
    // Every criterion is text, numeric ranges such as FundFrom or FloorTo included, so "不限" or an
    // empty box reaches the search unparsed. Only CanSettle and the two On switches are booleans,
    // and the four range ends are date-times.
    static const TEditorProperties list =
        Props(kText,
              {"District",  "Place",     "HouseName",    "Address",  "Room",    "Hall",
               "Bath",      "Balcony",   "CanSchool",    "FundFrom", "FundTo",  "RentFrom",
               "RentTo",    "FloorFrom", "FloorTo",      "AreaFrom", "AreaTo",  "HouseType",
               "RightProp", "Billman",   "Keyword",      "Code",     "State",   "BuildYearFrom",
               "Broker",    "ComeFrom",  "VisitHandman", "PropNo",   "Linkman", "LinkTel",
               "Purpose",   "Keys"}) +
        Props(TPropertyKind::Boolean, {"CanSettle", "BillDateOn", "VisitDateOn"}) +
        Props(TPropertyKind::DateTime, {"BillFrom", "BillTo", "VisitFrom", "VisitTo"});
    return list;
}

const TEditorProperties& TBrokerPicker::Published() {
    // Broker is a login id as text, empty for no broker; AssignAll is the apply-to-all box.
    static const TEditorProperties list{{"Broker", kText}, {"AssignAll", TPropertyKind::Boolean}};
    return list;
}
