/*
 * Shows the stored loose-match margins in three spin boxes and a check box; Save writes the
 * widgets' values back through TMatchMargins to the same KeyValues() store they were loaded from.
 */
#include "ui/settings/LooseMatchOptions.h"

#include "core/data/KeyValue.h"
#include "core/records/MatchMargins.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

QSpinBox* Box(const char* name, int highest, const QString& suffix, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(QLatin1String(name));
    // The range is set before the value, so a stored value outside 0 to highest is clamped into
    // it.
    box->setRange(0, highest);
    box->setSuffix(suffix);
    box->setValue(value);
    return box;
}

} // namespace

TLooseMatchOptions::TLooseMatchOptions(QWidget* parent)
    : QGroupBox(QStringLiteral("宽松匹配"), parent) {
    setObjectName(QStringLiteral("grpLooseMatch"));
    const TMatchMargins m = TMatchMargins::Load(KeyValues());
    const QString percent = QStringLiteral(" %");
    m_price = Box("spnLoosePrice", TMatchMargins::kMaxPercent, percent, m.PricePercent);
    m_area = Box("spnLooseArea", TMatchMargins::kMaxPercent, percent, m.AreaPercent);
    m_rooms = Box("spnLooseRooms", TMatchMargins::kMaxRooms, QStringLiteral(" 室"), m.Rooms);
    m_ignoreDistrict = new QCheckBox(QStringLiteral("忽略区域(也列出其他区域的房源和客户)"), this);
    m_ignoreDistrict->setObjectName(QStringLiteral("chkLooseIgnoreDistrict"));
    m_ignoreDistrict->setChecked(m.IgnoreDistrict);

    auto* grid = new QGridLayout(this);
    // The three spin rows share one loop; their captions are narrow literals read as UTF-8.
    const struct {
        const char* caption;
        QSpinBox* box;
    } rows[] = {
        {"价格相差不超过", m_price}, {"面积相差不超过", m_area}, {"户型相差不超过", m_rooms}};
    int row = 0;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption)), row, 0);
        grid->addWidget(r.box, row++, 1);
    }
    // The check box spans the row below the spin boxes; stretching column 2 keeps labels and boxes
    // packed to the left.
    grid->addWidget(m_ignoreDistrict, row, 0, 1, 3);
    grid->setColumnStretch(2, 1);
}

void TLooseMatchOptions::Save() {
    TMatchMargins m;
    m.PricePercent = m_price->value();
    m.AreaPercent = m_area->value();
    m.Rooms = m_rooms->value();
    m.IgnoreDistrict = m_ignoreDistrict->isChecked();
    m.Save(KeyValues());
}
