/*
 * Hosts the contact-log grid under a cover panel. On every reload the operator's right is checked
 * again, and the log is then either closed or read for the given record. An operator without the
 * right gets nothing read.
 */
#include "ui/screens/details/ContactLogFra.h"

#include "core/operators/Operator.h"
#include "core/operators/Rights.h"
#include "core/records/ContactLogSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/screens/details/CoverPanel.h"
#include "ui/screens/details/DetailGrid.h"

#include <QVBoxLayout>

TContactLogFra::TContactLogFra(TContactOwner owner, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_set(std::make_unique<TContactLogSet>()),
      m_grid(new TDetailGrid(this)) {
    setObjectName(QStringLiteral("ContactLogFra"));
    m_grid->setObjectName(QStringLiteral("grdContactLog1"));
    m_grid->SetContactLog(m_set.get());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    m_cover = new TCoverPanel(this, m_grid, &TContactLogFra::Allowed);
}

TContactLogFra::~TContactLogFra() {
    // The follower goes first because its callback calls Reload on this page.
    m_follower.reset();
    // The grid lets go of the log's rows before they go.
    delete m_grid;
}

bool TContactLogFra::Allowed() {
    return CurrentOperator().HasRight(rtContactLog);
}

void TContactLogFra::Reload(int recordId) {
    m_cover->Update();
    // The set is closed so that rows read for an earlier record don't stay behind the cover.
    if (m_cover->Covering()) {
        m_set->Close();
        return;
    }
    // An error reading the log is shown, not passed out of the row-change callback.
    RunGuarded([this, recordId] { m_set->OpenFor(m_owner, recordId); });
}
