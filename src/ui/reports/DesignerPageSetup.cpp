/*
 * Lets the user edit a template's page: a paper preset or a custom size, the orientation and four
 * margins, each in its own field. The constructor fills the fields from the template and selects
 * the preset whose size matches. Choosing a preset copies its size into the width and height
 * fields and locks them, while the custom entry unlocks them. Nothing is written back until Apply
 * copies every field into a template.
 */
#include "ui/reports/DesignerPageSetup.h"

#include "ui/forms/GuardedCommand.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A preset paper, stored portrait with the width below the height.
struct TPaper {
    const char* name;
    double width, height; // portrait, mm
};

// Order matters, because each entry's index here is its index in the paper combo box.
const TPaper kPapers[] = {{"A4", 210, 297}, {"A5", 148, 210}, {"Letter", 215.9, 279.4}};
// Index of the custom entry, which is added right after the presets. It equals the number of
// presets, so every index below it is a preset.
constexpr int kCustom = 3;

} // namespace

TDesignerPageSetup::TDesignerPageSetup(const TRepTemplate& design, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DesignerPageSetup"));
    setWindowTitle(QStringLiteral("页面设置"));
    auto* form = new QFormLayout(this);
    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("cbPaper"));
    for (const TPaper& p : kPapers)
        m_paper->addItem(QLatin1String(p.name));
    m_paper->addItem(QStringLiteral("自定义"));
    form->addRow(QStringLiteral("纸张"), m_paper);
    // Page sides may go down to 20 mm, while the margins below go down to 0.
    m_width = Spin("edWidth", design.pageSize.width(), 20);
    m_height = Spin("edHeight", design.pageSize.height(), 20);
    form->addRow(QStringLiteral("宽(毫米)"), m_width);
    form->addRow(QStringLiteral("高(毫米)"), m_height);
    auto* orientation = new QHBoxLayout;
    m_portrait = new QRadioButton(QStringLiteral("纵向"), this);
    m_landscape = new QRadioButton(QStringLiteral("横向"), this);
    m_portrait->setObjectName(QStringLiteral("rbPortrait"));
    m_landscape->setObjectName(QStringLiteral("rbLandscape"));
    (design.landscape ? m_landscape : m_portrait)->setChecked(true);
    orientation->addWidget(m_portrait);
    orientation->addWidget(m_landscape);
    form->addRow(QStringLiteral("方向"), orientation);
    m_left = Spin("edLeft", design.marginLeft, 0);
    m_top = Spin("edTop", design.marginTop, 0);
    m_right = Spin("edRight", design.marginRight, 0);
    m_bottom = Spin("edBottom", design.marginBottom, 0);
    form->addRow(QStringLiteral("左边距(毫米)"), m_left);
    form->addRow(QStringLiteral("上边距(毫米)"), m_top);
    form->addRow(QStringLiteral("右边距(毫米)"), m_right);
    form->addRow(QStringLiteral("下边距(毫米)"), m_bottom);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    ConnectGuarded(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    ConnectGuarded(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    // Selects the preset whose width and height both match the template, otherwise custom. For
    // example, 148 × 210 selects A5 (index 1), while 150 × 210 stays custom.
    int paper = kCustom;
    for (int i = 0; i < kCustom; ++i)
        if (qFuzzyCompare(kPapers[i].width, design.pageSize.width()) &&
            qFuzzyCompare(kPapers[i].height, design.pageSize.height()))
            paper = i;
    m_paper->setCurrentIndex(paper);
    // setCurrentIndex does not emit activated, so the field enabling is set here directly.
    PaperChosen(paper);
    // activated fires only on a user's choice.
    ConnectGuarded(m_paper, &QComboBox::activated, this, [this](int i) { PaperChosen(i); });
}

QDoubleSpinBox* TDesignerPageSetup::Spin(const char* name, double value, double min) {
    auto* spin = new QDoubleSpinBox(this);
    spin->setObjectName(QLatin1String(name));
    // Values run up to 2000 mm and are shown to one decimal.
    spin->setRange(min, 2000);
    spin->setDecimals(1);
    spin->setValue(value);
    return spin;
}

void TDesignerPageSetup::PaperChosen(int index) {
    if (index >= 0 && index < kCustom) {
        m_width->setValue(kPapers[index].width);
        m_height->setValue(kPapers[index].height);
    }
    // Width and height are editable only for the custom entry, so a preset's size cannot drift
    // from its name.
    m_width->setEnabled(index == kCustom);
    m_height->setEnabled(index == kCustom);
}

void TDesignerPageSetup::Apply(TRepTemplate& design) const {
    // The size is taken as entered. Orientation is stored as its own flag, and the size is not
    // swapped here.
    design.pageSize = QSizeF(m_width->value(), m_height->value());
    design.landscape = m_landscape->isChecked();
    design.marginLeft = m_left->value();
    design.marginTop = m_top->value();
    design.marginRight = m_right->value();
    design.marginBottom = m_bottom->value();
}
