/*
 * Builds the client contact page from the client manager: six read-only boxes and a contact-note
 * memo bound to the manager's fields. A cover hides them unless the manager allows the operator to
 * see the contact. On each row change the cover is checked again before the view log runs, so the
 * log sees whether the contact is hidden.
 */
#include "ui/screens/details/ClientContactFra.h"

#include "core/operations/ClientMgr.h"
#include "ui/screens/details/ContactViewLog.h"
#include "ui/screens/details/CoverPanel.h"

TClientContactFra::TClientContactFra(TClientMgr& clients, QWidget* parent)
    : TFraBase(clients.DataSet(), parent),
      m_cover(new TCoverPanel(this, FormArea(), [&clients] { return clients.CanSeeContact(); })),
      m_views(new TContactViewLog(this, clients.DataSet(), m_cover)), m_follower(clients, [this] {
          m_cover->Update();
          m_views->Update();
      }) {
    // A span of 2 makes the phone and address boxes take the width of two caption-and-box pairs,
    // which fills the third and fourth pair positions of their rows.
    AddBox(0, 0, QStringLiteral("客户姓名"), clients.LinkmanFld());
    AddBox(0, 1, QStringLiteral("性别"), clients.SexFld());
    AddBox(0, 2, QStringLiteral("联系电话"), clients.LinkTelFld(), 2);
    AddBox(1, 0, QStringLiteral("身份证号"), clients.IdCodeFld());
    AddBox(1, 1, QStringLiteral("从事行业"), clients.IndustryFld());
    AddBox(1, 2, QStringLiteral("地址"), clients.AddressFld(), 2);
    AddMemo(2, 0, QStringLiteral("联系备注"), clients.LinkNoteFld(), Pairs(), 4);
}
