/*
 * Edits one tax definition: a name plus a rate and unit for 住宅 and for 非住宅. SetValues fills the
 * boxes, Values reads them back and throws on a bad rate, and CloseQuery checks both rates before
 * the dialog may close.
 */
#include "ui/settings/TaxEditorFrm.h"

#include "core/app/Error.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

TTaxEditorFrm::TTaxEditorFrm(QWidget* parent)
    : TADlgFrm(parent), m_name(new QLineEdit(Body())), m_liveRate(new QLineEdit(Body())),
      m_liveUnit(NewUnitBox("cbLiveUnit1")), m_unLiveRate(new QLineEdit(Body())),
      m_unLiveUnit(NewUnitBox("cbUnLiveUnit1")) {
    setObjectName(QStringLiteral("TaxEditorFrm"));
    m_name->setObjectName(QStringLiteral("edtTaxName1"));
    m_name->setMaxLength(50);
    m_liveRate->setObjectName(QStringLiteral("edtLiveRate1"));
    m_unLiveRate->setObjectName(QStringLiteral("edtUnLiveRate1"));
    auto* grid = new QGridLayout(Body());
    grid->addWidget(new QLabel(QStringLiteral("税费名称")), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("住宅")), 1, 0);
    grid->addWidget(m_liveRate, 1, 1);
    grid->addWidget(m_liveUnit, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("非住宅")), 2, 0);
    grid->addWidget(m_unLiveRate, 2, 1);
    grid->addWidget(m_unLiveUnit, 2, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);
    resize(380, 200);
}

QComboBox* TTaxEditorFrm::NewUnitBox(const char* name) {
    auto* box = new QComboBox(Body());
    box->setObjectName(QLatin1String(name));
    // The box index is the unit id that SetValues and Values use: 0 %, 1 元/平方米, 2 元.
    box->addItems({QStringLiteral("%"), QStringLiteral("元/平方米"), QStringLiteral("元")});
    return box;
}

QString TTaxEditorFrm::RateText(double rate) {
    // Shortest round-trip text: 5.0 shows as 5 and 0.1 as 0.1.
    return QString::number(rate, 'g', QLocale::FloatingPointShortest);
}

double TTaxEditorFrm::ReadRate(const QString& text) {
    bool ok = false;
    const double rate = text.trimmed().toDouble(&ok);
    // Surrounding blanks are ignored; text that is not a number, or parses to infinity or NaN,
    // throws, while zero passes.
    if (!ok || !std::isfinite(rate))
        throw EOrbelError(QStringLiteral("“%1”不是有效的数字.").arg(text));
    if (rate < 0)
        throw EOrbelError(QStringLiteral("税率不能是负数(%1).").arg(text));
    return rate;
}

void TTaxEditorFrm::SetValues(const TValues& values) {
    m_name->setText(values.TaxName);
    m_liveRate->setText(RateText(values.LiveRate));
    // An id outside 0 to 2 leaves no unit selected, and Values then reads -1.
    m_liveUnit->setCurrentIndex(values.LiveUnitId >= 0 && values.LiveUnitId <= 2 ? values.LiveUnitId
                                                                                 : -1);
    m_unLiveRate->setText(RateText(values.UnLiveRate));
    m_unLiveUnit->setCurrentIndex(
        values.UnLiveUnitId >= 0 && values.UnLiveUnitId <= 2 ? values.UnLiveUnitId : -1);
}

TTaxEditorFrm::TValues TTaxEditorFrm::Values() const {
    // The live rate is read first, so when both are bad the error names the live text.
    return {m_name->text(), ReadRate(m_liveRate->text()), m_liveUnit->currentIndex(),
            ReadRate(m_unLiveRate->text()), m_unLiveUnit->currentIndex()};
}

bool TTaxEditorFrm::CloseQuery() {
    // Checks the live rate, then the non-live one, and hands the first bad box and its message to
    // Refuse; the name is not checked.
    for (QLineEdit* box : {m_liveRate, m_unLiveRate}) {
        try {
            ReadRate(box->text());
        } catch (const EOrbelError& e) {
            return Refuse(box, e.Message());
        }
    }
    return true;
}
