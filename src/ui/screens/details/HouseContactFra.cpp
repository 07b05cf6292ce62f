/*
 * Builds the read-only contact form of the current house, with a cover over the form area and a
 * log of contact views. Both the cover and the log are refreshed on every row change.
 */
#include "ui/screens/details/HouseContactFra.h"

#include "core/operations/HouseMgr.h"
#include "ui/screens/details/ContactViewLog.h"
#include "ui/screens/details/CoverPanel.h"

THouseContactFra::THouseContactFra(THouseMgr& houses, QWidget* parent)
    : TFraBase(houses.DataSet(), parent),
      m_cover(new TCoverPanel(this, FormArea(), [&houses] { return houses.CanSeeContact(); })),
      m_views(new TContactViewLog(this, houses.DataSet(), m_cover)), m_follower(houses, [this] {
          // The handler uses the cover and the log, which are declared before the follower and so
          // already exist when it is hooked up.
          m_cover->Update();
          m_views->Update();
      }) {
    AddBox(0, 0, QStringLiteral("联系人"), houses.LinkmanFld());
    AddBox(0, 1, QStringLiteral("联系电话"), houses.LinkTelFld(), 2);
    AddBox(1, 0, QStringLiteral("保密地址"), houses.DoorNoFld(), 2);
    // The note spans all pairs of its row and is four lines high.
    AddMemo(2, 0, QStringLiteral("联系备注"), houses.LinkNoteFld(), Pairs(), 4);
}
