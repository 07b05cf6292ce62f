/*
 * Builds the stale-days page: four spin boxes filled from the stored TStaleDays and grouped as
 * houses and clients. Save collects them into a fresh TStaleDays and stores it.
 */
#include "ui/settings/fraStaleOptions.h"

#include "core/operations/StaleDays.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Makes one day box limited to the TStaleDays range. setValue comes after setRange, so a stored
// count outside the range is clamped and is saved clamped.
QSpinBox* DaysBox(const char* name, int days) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    box->setRange(TStaleDays::kMinDays, TStaleDays::kMaxDays);
    box->setSuffix(QStringLiteral(" 天"));
    box->setValue(days);
    return box;
}

} // namespace

TfraStaleOptions::TfraStaleOptions(QWidget* parent) : TOptionsPage(parent) {
    setObjectName(QStringLiteral("fraStaleOptions"));
    // The stored counts are read once here, and the page shows them until Save.
    const TStaleDays days = TStaleDays::Stored();
    m_sale = DaysBox("seSaleDays1", days.Sale);
    m_rent = DaysBox("seRentDays1", days.Rent);
    m_buy = DaysBox("seBuyDays1", days.Buy);
    m_borrow = DaysBox("seBorrowDays1", days.Borrow);

    auto* houses = new QGroupBox(QStringLiteral("房源"), this);
    auto* houseRows = new QFormLayout(houses);
    houseRows->addRow(QStringLiteral("出售"), m_sale);
    houseRows->addRow(QStringLiteral("出租"), m_rent);
    auto* clients = new QGroupBox(QStringLiteral("客户"), this);
    auto* clientRows = new QFormLayout(clients);
    clientRows->addRow(QStringLiteral("求购"), m_buy);
    clientRows->addRow(QStringLiteral("求租"), m_borrow);
    auto* note = new QLabel(QStringLiteral("超过以上天数没有跟进记录的房源和客户列在“待跟进”中。"
                                           "从未跟进的从登记日期算起；租售房源按出售与出租中"
                                           "较少的天数。"),
                            this);
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(houses);
    layout->addWidget(clients);
    layout->addWidget(note);
    layout->addStretch(1);
}

void TfraStaleOptions::Save() {
    // All four fields are set from the boxes before Store, so every count written is the one the
    // page shows.
    TStaleDays days;
    days.Sale = m_sale->value();
    days.Rent = m_rent->value();
    days.Buy = m_buy->value();
    days.Borrow = m_borrow->value();
    days.Store();
}
