/*
 * Builds the tax page: add, edit and delete buttons above a grid bound to the data set of the
 * TTaxSet passed in, so the grid shows the set's rows as they stand.
 */
#include "ui/settings/fraTaxCfgor.h"

#include "core/records/TaxSet.h"
#include "ui/toolkit/zyDBGrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfraTaxCfgor::TfraTaxCfgor(TTaxSet& taxes, QWidget* parent)
    : TOptionsPage(parent), m_add(new QPushButton(QStringLiteral("增加"), this)),
      m_edit(new QPushButton(QStringLiteral("修改"), this)),
      m_delete(new QPushButton(QStringLiteral("删除"), this)), m_grid(new TzyDBGrid(this)) {
    setObjectName(QStringLiteral("fraTaxCfgor"));
    m_add->setObjectName(QStringLiteral("btnAdd1"));
    m_edit->setObjectName(QStringLiteral("btnEdit1"));
    m_delete->setObjectName(QStringLiteral("btnDelete1"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    // The grid is bound before DefaultColumns runs, so the columns are set up for this data set.
    m_grid->SetDataSet(taxes.DataSet());
    m_grid->DefaultColumns();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
}
