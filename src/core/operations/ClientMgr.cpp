/*
 * Sets up the generic business manager for clients and adds the client's details, reports and
 * editor. ClientSide supplies the settings TBizMgr takes: the text change rule, the editor fields
 * in change-log order, messages and the contact right. RefreshDetails reopens the follow-up and
 * change-log lists for the current client id. ReportData calls it first, so a report always
 * carries the details of the client that is current when it prints.
 */
#include "core/operations/ClientMgr.h"

#include "core/operations/EditorFactory.h"
#include "core/operations/ReportPrinter.h"
#include "core/operators/Rights.h"

namespace {

// The fields the client editor shows, in the order of the change log.
QStringList EditorFields() {
    using namespace ClientField;
    return {Code,    State,     ComeFrom,   Billman,    BillTime,   Broker,   Linkman,  LinkTel,
            Sex,     IdCode,    LinkNote,   Address,    Industry,   DealType, Room1,    Room2,
            Area1,   Area2,     Fund1,      Fund2,      HouseName,  Place,    District, HouseType,
            Purpose, Direction, Decoration, RoomCircum, LiveCircum, Note};
}

} // namespace

TMgrSide TClientMgr::ClientSide() {
    // The Text rule compares against the stored text, so a stored "3" and a new 3 are equal. The
    // two empty strings sit where the house side gives its captions "登记" and "修改", and the last
    // flag is false where the house side gives true.
    return {TCodeOwner::Client,
            TChangeRule::Text,
            EditorFields(),
            QString(),
            QString(),
            QStringLiteral("对不起，您没有权限修改该信息，可能的原因是：\r\n\r\n1. "
                           "您不是该信息的经纪人或者系统不允许经纪人修改\r\n2. "
                           "您没有超级修改权限\r\n3. 只能修改登陆分店的记录."),
            QStringLiteral("号客户, 这将永久删除, 您确定"),
            QStringLiteral("该客户"),
            QStringLiteral("客户ID是%1, 编号是%2."),
            rtClientContact,
            false};
}

TClientMgr::TClientMgr(TDatabase* db) : TBizMgr(ClientSide(), db) {}

void TClientMgr::RefreshDetails() {
    const int id = CurrentId();
    Visits()->OpenByClient(id);
    Changes()->OpenByClient(id);
}

QList<TDataSet*> TClientMgr::ReportData() {
    // Reopening here keeps the detail lists in step with the current row, even if the cursor moved
    // since the last refresh.
    RefreshDetails();
    return {DataSet(), Visits()->DataSet(), Changes()->DataSet()};
}

void TClientMgr::PrintDesign() {
    ReportPrinter().DesignReports(2, ReportData());
}

void TClientMgr::PrintReport(int reportId) {
    ReportPrinter().PrintReport(reportId, ReportData());
}

std::unique_ptr<TPropertyEditor> TClientMgr::CreateEditor() const {
    return EditorFactory().CreateClientEditor();
}
