/*
 * Sets up the generic business manager for houses and adds what only houses have: per-house deals
 * and photos, a computed decoration description, masked door and certificate numbers, copying a
 * house, contact cards and the advanced search. RefreshDetails reopens the follow-ups, deals,
 * change log and images of the current house, and reports call it first. Deal operations call
 * RequireOwnerOr4 with the house's broker for a new deal, or the deal's billman for an existing
 * one. They then run the deal editor through RunEditor, so a failed save drops the pending deal
 * row and the editor reopens.
 */
#include "core/operations/HouseMgr.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "core/operations/EditorFactory.h"
#include "core/operations/EditorLoop.h"
#include "core/operations/HouseSearch.h"
#include "core/operations/ReportPrinter.h"
#include "core/operators/Operator.h"
#include "core/operators/Rights.h"
#include "core/records/Confidential.h"

namespace {

// The fields the house editor shows, in the order of the change log.
const QStringList kEditorFields = [] {
    using namespace HouseField;
    // This order is both the change-log order and the editor field list that HouseSide hands the
    // base manager.
    return QStringList{
        DoorNo,       Linkman,       LinkTel,       LinkNote,   Code,        Billman,
        BillTime,     ComeFrom,      State,         Broker,     District,    Place,
        HouseName,    BuildYear,     BuildMonth,    Direction,  CanSettle,   Purpose,
        Burgage,      RightProp,     PropNo,        HouseType,  Address,     Keys,
        Seat,         Floor,         FloorB,        FloorCount, BuildArea,   OtherArea,
        Room,         Hall,          Bath,          Balcony,    Stairs,      Door,
        Note,         DealType,      DealNote,      Price,      Fund,        BasePrice,
        RentFund,     RentFundUnit,  RentBasePrice, MgrFund,    MgrFundUnit, Decoration,
        DecorateYear, DecorateMonth, OutWall,       InnerWall,  FloorBoard,  WinDoor,
        Decorations,  Utilities,     HomeWirings,   Furnitures, CanSchool,   Hospitals,
        Markets,      Traffics};
}();

// What a copy takes over from the current house: the editor's fields except the
// code, registration, broker, address details, contacts, certificate, door and
// base prices, which start empty.
const QStringList kCopiedFields = [] {
    using namespace HouseField;
    // Starts from the editor fields and removes each excluded name once; every name appears only
    // once in kEditorFields.
    QStringList fields = kEditorFields;
    for (QLatin1String left : {DoorNo, Linkman, LinkTel, LinkNote, Code, Billman, BillTime, Broker,
                               PropNo, Door, BasePrice, RentBasePrice})
        fields.removeOne(left);
    return fields;
}();

// Same names on both sides, so each deal column maps to the editor property of that name.
const TFieldLinks& DealLinks() {
    static const TFieldLinks links =
        SameNames({"DealType", "ClientName", "ClientTel", "ClientNote", "SignDate", "Content",
                   "HintDate", "HintDays", "Handman"});
    return links;
}

} // namespace

TMgrSide THouseMgr::HouseSide() {
    // The Typed rule compares by field kind, so a stored integer 3 and a new 3.0 are equal.
    return {TCodeOwner::House,
            TChangeRule::Typed,
            kEditorFields,
            QStringLiteral("登记"),
            QStringLiteral("修改"),
            QStringLiteral("对不起，您没有权限修改该信息."),
            QStringLiteral("号房源, 这将永久删除, 您确定"),
            QStringLiteral("该房源"),
            QStringLiteral("房源ID是%1, 编号是%2."),
            rtHouseContact,
            true};
}

THouseMgr::THouseMgr(TDatabase* db) : TBizMgr(HouseSide(), db), m_deals(db), m_images(db) {
    // Created once here and filled on every row by CalcFields.
    m_decorationCalc = AddCalcField(TFieldKind::WideString, QStringLiteral("DecorationCalc"), 50,
                                    false, QStringLiteral("装修描述"));
}

void THouseMgr::CalcFields() {
    // The base calculation runs first, because the decorate-date calc field read next is one of
    // its results.
    THouseSet::CalcFields();
    // Seven parts are joined by single spaces and empty parts are kept, so a missing decoration
    // text leaves two adjacent spaces.
    QStringList parts{DecorateDateCalcFld()->AsString()};
    for (TField* f : {DecorationFld(), OutWallFld(), InnerWallFld(), FloorBoardFld(), WinDoorFld(),
                      DecorationsFld()})
        parts << f->AsString();
    m_decorationCalc->SetAsString(parts.join(u' '));
}

void THouseMgr::RefreshDetails() {
    const int id = CurrentId();
    Visits()->OpenByHouse(id);
    m_deals.OpenByHouse(id);
    Changes()->OpenByHouse(id);
    m_images.OpenByHouse(id);
}

QList<TDataSet*> THouseMgr::ReportData() {
    RefreshDetails();
    return {DataSet(), m_images.DataSet(), Visits()->DataSet(), m_deals.DataSet(),
            Changes()->DataSet()};
}

void THouseMgr::PrintDesign() {
    ReportPrinter().DesignReports(0, ReportData());
}

void THouseMgr::PrintReport(int reportId) {
    ReportPrinter().PrintReport(reportId, ReportData());
}

std::unique_ptr<TPropertyEditor> THouseMgr::CreateEditor() const {
    return EditorFactory().CreateHouseEditor();
}

bool THouseMgr::IsDuplicate(const TPropertyEditor& editor, int id) {
    return CheckDuplicate(editor.Text(HouseField::HouseName), editor.Text(HouseField::Seat),
                          editor.Text(HouseField::DoorNo), id, editor.Integer(HouseField::Floor),
                          editor.Integer(HouseField::FloorB));
}

bool THouseMgr::CanSeeSecret() const {
    // With no current house this is false, so Secret shows "无权限" on an empty list.
    return HasCurrent() && MaySeeConfidential(BrokerFld()->AsString(), rtSecretAddress);
}

QString THouseMgr::Secret(TField* field) const {
    return CanSeeSecret() ? field->AsString() : QStringLiteral("无权限");
}

QString THouseMgr::DoorNo() const {
    return Secret(DoorNoFld());
}

QString THouseMgr::PropNo() const {
    return Secret(PropNoFld());
}

void THouseMgr::CopyClick() {
    // The right is checked before any editor is created.
    CurrentOperator().RequireRight(rtRegister);
    std::unique_ptr<TPropertyEditor> editor = CreateEditor();
    // PrepareNew and ProposeCode run before the copy, and the copied fields exclude Code, so the
    // proposed code is kept.
    PrepareNew(*editor);
    ProposeCode(*editor);
    if (HasCurrent())
        LoadEditor(*editor, *DataSet(), SameNames(kCopiedFields));
    // The result is ignored; a failed save calls CancelAll before the editor returns.
    RunEditor(
        *editor, [&] { SaveNew(*editor, false); }, [this] { CancelAll(); });
}

void THouseMgr::ShowContact(const QString& loginId) const {
    TOperator person;
    person.LoadOperator(loginId);
    std::unique_ptr<TContactCard> card = EditorFactory().CreateContactCard();
    card->SetProperty(QStringLiteral("LoginId"), person.LoginId);
    card->SetProperty(QStringLiteral("Name"), person.Name);
    card->SetProperty(QStringLiteral("Contact"), person.Contact);
    card->SetProperty(QStringLiteral("Note"), person.Note);
    card->Execute();
}

void THouseMgr::ShowAddmanClick() {
    // With no current house, an empty login id is loaded and shown.
    ShowContact(HasCurrent() ? BillmanFld()->AsString() : QString());
}

void THouseMgr::ShowBrokermanClick() {
    ShowContact(HasCurrent() ? BrokerFld()->AsString() : QString());
}

void THouseMgr::PictureClick() {
    if (HasCurrent())
        EditorFactory().CreatePhotoManager(*this)->Execute();
}

void THouseMgr::DealAddClick() {
    if (!HasCurrent())
        return;
    // A new deal is checked against the house's broker.
    RequireOwnerOr4(BrokerFld()->AsString());
    std::unique_ptr<TDealEditor> editor = EditorFactory().CreateDealEditor();
    editor->SetProperty(QStringLiteral("HouseCode"), CodeFld()->AsString());
    // The id is taken before the editor opens, so the deal belongs to the house that was current
    // then.
    const int id = CurrentId();
    RunEditor(
        *editor,
        [&] { AppendHistory(m_deals, *editor, DealLinks(), id, CurrentOperator().LoginId); },
        [this] { CancelPending(*m_deals.DataSet()); });
}

void THouseMgr::DealEditClick() {
    // Editing and deleting need an open, non-empty deal list; otherwise nothing happens.
    if (!m_deals.DataSet()->Active() || m_deals.DataSet()->IsEmpty())
        return;
    // An existing deal is checked against the billman who entered it, not against the house's
    // broker.
    RequireOwnerOr4(m_deals.BillmanFld()->AsString());
    std::unique_ptr<TDealEditor> editor = EditorFactory().CreateDealEditor();
    editor->SetProperty(QStringLiteral("HouseCode"), HasCurrent() ? CodeFld()->AsString() : "");
    LoadEditor(*editor, *m_deals.DataSet(), DealLinks());
    RunEditor(
        *editor, [&] { RewriteHistory(m_deals, *editor, DealLinks()); },
        [this] { CancelPending(*m_deals.DataSet()); });
}

void THouseMgr::DealDeleteClick() {
    if (!m_deals.DataSet()->Active() || m_deals.DataSet()->IsEmpty())
        return;
    RequireOwnerOr4(m_deals.BillmanFld()->AsString());
    if (ConfirmDelete(QStringLiteral("该成交记录")))
        m_deals.DeleteCurrent();
}

void THouseMgr::AdvancedFind(const QString& dealType) {
    std::unique_ptr<THouseFinder> finder = EditorFactory().CreateHouseFinder();
    // A cancelled search leaves the current list as it was.
    if (!finder->Execute())
        return;
    FindHouses(HouseSearch(*finder, dealType));
}
