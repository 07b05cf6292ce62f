/*
 * Builds the five-pair house form: six rows of bound boxes, a last row for the note, and the
 * record info bar as the line kept below the scroll area. The info bar is bound through this
 * page's binder along with the boxes. Clicks on its two operator names go, guarded, to the
 * manager's commands for those operators' contact cards.
 */
#include "ui/screens/details/HouseDetailsFra.h"

#include "core/operations/HouseMgr.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/details/RecordInfoBar.h"

#include <QHBoxLayout>
#include <QLineEdit>

THouseDetailsFra::THouseDetailsFra(THouseMgr& houses, QWidget* parent)
    : TFraBase(houses.DataSet(), parent, 5), m_houses(houses),
      m_info(new TRecordInfoBar(houses.DataSet(), Binder(), true)), m_follower(houses, [] {}) {
    BuildForm();
    SetBottomLine(m_info);
    ConnectGuarded(m_info, &TRecordInfoBar::BillmanClicked, this,
                   [this] { m_houses.ShowAddmanClick(); });
    ConnectGuarded(m_info, &TRecordInfoBar::BrokerClicked, this,
                   [this] { m_houses.ShowBrokermanClick(); });
}

void THouseDetailsFra::BuildForm() {
    THouseMgr& h = m_houses;
    AddBox(0, 0, QStringLiteral("物业名称"), h.HouseNameFld());
    AddBox(0, 1, QStringLiteral("幢/座"), h.SeatFld());
    AddBox(0, 2, QStringLiteral("楼层"), h.FloorCalcFld());
    AddBox(0, 3, QStringLiteral("面积"), h.AreaCalcFld());
    AddBox(0, 4, QStringLiteral("建成年月"), h.BuildDateCalcFld());

    // The room type with the stairs and flats per floor in a short box beside it.
    auto* rooms = new QWidget;
    auto* roomsRow = new QHBoxLayout(rooms);
    roomsRow->setContentsMargins(0, 0, 0, 0);
    roomsRow->setSpacing(2);
    // Stretch factors 2 and 1 share the row: of about 180 pixels, less the 2-pixel gap, the room
    // type gets roughly 119 and the door box 59.
    roomsRow->addWidget(NewBox(h.RoomTypeCalcFld()), 2);
    roomsRow->addWidget(NewBox(h.DoorCalcFld()), 1);
    // The combined widget spans two pairs, so the next field starts at pair 2.
    Place(1, 0, QStringLiteral("户型结构"), rooms, 2);
    // The two confidential boxes are kept so that DoorNoBox and PropNoBox can hand them out.
    m_doorNo = AddBox(1, 2, QStringLiteral("保密地址"), h.DoorNoFld());
    m_propNo = AddBox(1, 3, QStringLiteral("产权证号"), h.PropNoFld());
    AddBox(1, 4, QStringLiteral("所处区域"), h.DistrictFld());

    AddBox(2, 0, QStringLiteral("地块"), h.PlaceFld());
    AddBox(2, 1, QStringLiteral("街道地址"), h.AddressFld(), 2);
    AddBox(2, 3, QStringLiteral("物业类别"), h.HouseTypeFld());
    AddBox(2, 4, QStringLiteral("用途"), h.PurposeFld());

    AddBox(3, 0, QStringLiteral("朝向"), h.DirectionFld());
    AddBox(3, 1, QStringLiteral("外墙"), h.OutWallFld());
    AddBox(3, 2, QStringLiteral("钥匙"), h.KeysFld());
    AddBox(3, 3, QStringLiteral("土地性质"), h.BurgageFld());
    AddBox(3, 4, QStringLiteral("产权类型"), h.RightPropFld());

    AddBox(4, 0, QStringLiteral("落户"), h.CanSettleFld());
    AddBox(4, 1, QStringLiteral("划片学校"), h.CanSchoolFld());
    AddBox(4, 2, QStringLiteral("装修情况"), h.DecorationCalcFld(), 2);
    AddBox(4, 4, QStringLiteral("设施"), h.UtilitiesFld());

    AddBox(5, 0, QStringLiteral("家电"), h.HomeWiringsFld());
    AddBox(5, 1, QStringLiteral("家私"), h.FurnituresFld());
    AddBox(5, 2, QStringLiteral("商场超市"), h.MarketsFld());
    AddBox(5, 3, QStringLiteral("附近医院"), h.HospitalsFld());
    AddBox(5, 4, QStringLiteral("公交线路"), h.TrafficsFld());

    // Pairs() is 5 here, so the note fills the whole last row.
    AddBox(6, 0, QStringLiteral("备注"), h.NoteFld(), Pairs());
}
