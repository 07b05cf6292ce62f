/*
 * Builds the options page for the daily contact limit. The spin box starts from the stored
 * TContactTallySet limit, and nothing is stored until Save writes the box's value back.
 */
#include "ui/settings/fraContactLogOptions.h"

#include "core/statistics/ContactTallySet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TfraContactLogOptions::TfraContactLogOptions(QWidget* parent)
    : TOptionsPage(parent), m_limit(new QSpinBox) {
    setObjectName(QStringLiteral("fraContactLogOptions"));
    m_limit->setObjectName(QStringLiteral("edtDailyLimit1"));
    // The box keeps values between 1 and 100000, so a stored limit outside that range is clamped
    // when shown, and Save then writes the clamped value.
    m_limit->setRange(1, 100000);
    m_limit->setValue(TContactTallySet::DailyLimit());
    m_limit->setMinimumWidth(90);

    auto* group = new QGroupBox(QStringLiteral("每日上限"), this);
    auto* row = new QHBoxLayout(group);
    row->addWidget(new QLabel(QStringLiteral("每名操作员每天查看联系方式")));
    row->addWidget(m_limit);
    row->addWidget(new QLabel(QStringLiteral("条")));
    row->addStretch(1);
    auto* note = new QLabel(
        QStringLiteral("每次显示业主信息或客户信息，打印、导出或复制联系方式时，都会记下操作员、"
                       "时间和方式。统计窗口的“联系方式查看”页中，一天内查看的联系方式超过上限的"
                       "操作员标为“超出上限”。"),
        this);
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(note);
    layout->addStretch(1);
}

void TfraContactLogOptions::Save() {
    TContactTallySet::SetDailyLimit(m_limit->value());
}
