/*
 * Watches the show and hide events of a contact page and records one view per record while the
 * page stays in sight. m_logged holds the id last recorded and goes back to -1 on hide, so the
 * next showing logs again.
 */
#include "ui/screens/details/ContactViewLog.h"

#include "core/data/DataSet.h"
#include "core/records/ContactTrail.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/details/CoverPanel.h"

#include <QEvent>
#include <QWidget>

TContactViewLog::TContactViewLog(QWidget* page, TDataSet* data, TCoverPanel* cover)
    : QObject(page), m_page(page), m_data(data), m_cover(cover) {
    page->installEventFilter(this);
}

void TContactViewLog::Update() {
    if (!m_page->isVisible() || m_cover->Covering() || !m_data->Active() || m_data->IsEmpty())
        return;
    TContactTrail shown;
    shown.NoteContact(*m_data, m_data->CurrentRow());
    if (shown.IsEmpty())
        return;
    TContactOwner owner = TContactOwner::House;
    // House stays the owner kind unless OwnerOf sets another for this data set.
    TContactLog::OwnerOf(*m_data, &owner);
    const int id = shown.Ids(owner).value(0);
    if (id == m_logged)
        return;
    // m_logged moves only after a successful write, so a failed one is tried again on the next
    // Update.
    if (RunGuarded([&shown] { shown.Record(TContactAction::View); }))
        m_logged = id;
}

bool TContactViewLog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page) {
        if (event->type() == QEvent::Show)
            Update();
        else if (event->type() == QEvent::Hide)
            m_logged = -1;
    }
    return QObject::eventFilter(watched, event);
}
