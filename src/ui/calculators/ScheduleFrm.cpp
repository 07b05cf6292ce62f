/*
 * Shows a loan repayment schedule in a dialog. The constructor declares an in-memory data set with
 * an integer Month column and four text columns for the amounts, fills it from the given rows, and
 * only then binds the grid and builds its default columns. Above the grid, a title line names the
 * repayment way and the number of periods, beside an export button that fires the grid's own
 * export action.
 */
#include "ui/calculators/ScheduleFrm.h"

#include "core/data/ZyClientDataSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One amount column: field name and its grid header.
struct TColumnDef {
    const char* name;
    const char* label;
};

// Fill writes fields by position, so this order must stay Month at index 0, then these at 1 to 4.
const TColumnDef kAmounts[] = {{"Instalment", "月还款额"},
                               {"Principal", "本金"},
                               {"Interest", "利息"},
                               {"Remaining", "剩余本金"}};

} // namespace

TScheduleFrm::TScheduleFrm(const TSchedule& rows, TRepayment way, QWidget* parent)
    : TAInfoDlgFrm(parent), m_rows(new TZyClientDataSet(this)), m_grid(new TzyDBGrid(Body())) {
    setObjectName(QStringLiteral("ScheduleFrm"));
    setWindowTitle(QStringLiteral("还款明细"));
    TDataSet* ds = m_rows->DataSet();
    TField* month = ds->AddField(TFieldKind::Integer, QStringLiteral("Month"), -1, true,
                                 QStringLiteral("期数"));
    month->SetDisplayWidth(6);
    for (const TColumnDef& c : kAmounts) {
        // Amounts are stored as already formatted text, right-aligned so the digits line up; the
        // grid shows the Format() output rather than numbers it could sum or sort numerically.
        TField* f = ds->AddField(TFieldKind::WideString, QLatin1String(c.name), 30, true,
                                 QString::fromUtf8(c.label));
        f->SetAlignment(TFieldAlignment::Right);
        f->SetDisplayWidth(14);
    }
    Fill(rows);

    // A schedule of 240 rows with EqualPrincipal gives "等额本金,共240期"; every other way is titled
    // 等额本息.
    auto* title = new QLabel((way == TRepayment::EqualPrincipal ? QStringLiteral("等额本金")
                                                                : QStringLiteral("等额本息")) +
                                 QStringLiteral(",共%1期").arg(rows.size()),
                             Body());
    auto* exportButton = new QPushButton(QStringLiteral("导出..."), Body());
    exportButton->setObjectName(QStringLiteral("BtnExport1"));
    // The button is the grid's own export command, offered when the program has one.
    exportButton->setEnabled(m_grid->ActionExport()->isEnabled());
    // The enabled state is copied once here; a later change to the action's enabled state is not
    // reflected on the button.
    ConnectGuarded(exportButton, &QPushButton::clicked, m_grid->ActionExport(), &QAction::trigger);
    auto* head = new QHBoxLayout;
    head->addWidget(title, 1);
    head->addWidget(exportButton);

    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->SetDataSet(ds);
    m_grid->DefaultColumns();
    auto* layout = new QVBoxLayout(Body());
    layout->addLayout(head);
    layout->addWidget(m_grid, 1);
    resize(560, 480);
}

void TScheduleFrm::Fill(const TSchedule& rows) {
    TDataSet* ds = m_rows->DataSet();
    // Controls are disabled while appending so bound views do not refresh once per row; First
    // moves to row one before they are turned back on.
    m_rows->CreateDataSet();
    ds->DisableControls();
    for (const TScheduleRow& r : rows) {
        ds->Append();
        ds->Field(0)->SetAsInteger(r.Month);
        ds->Field(1)->SetAsString(r.Instalment.Format());
        ds->Field(2)->SetAsString(r.Principal.Format());
        ds->Field(3)->SetAsString(r.Interest.Format());
        ds->Field(4)->SetAsString(r.Remaining.Format());
        ds->Post();
    }
    ds->First();
    ds->EnableControls();
}
