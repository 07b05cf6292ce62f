/*
 * Builds the code-rule page from rule entries 11 to 14 of TOptions, one group each, with only the
 * house and client groups visible. The single TSN member loads each rule in turn while the groups
 * are built, and formats each in turn when saving. Save checks every prefix and suffix first, then
 * writes every group, hidden ones included.
 */
#include "ui/settings/fraSNOptions.h"

#include "core/data/Options.h"
#include "core/operations/SN.h"
#include "core/settings/SnRuleInput.h"
#include "ui/forms/GuardedCommand.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

TfraSNOptions::TfraSNOptions(TOptions& options, QWidget* parent)
    : TOptionsPage(parent), m_options(options) {
    setObjectName(QStringLiteral("fraSNOptions"));
    auto* layout = new QVBoxLayout(this);
    m_groups << AddGroup(11, QStringLiteral("房源编号规则"), true)
             << AddGroup(12, QStringLiteral("出租编号规则"), false)
             << AddGroup(13, QStringLiteral("客户编号规则"), true)
             << AddGroup(14, QStringLiteral("求租编号规则"), false);
    for (const TGroup& g : m_groups)
        layout->addWidget(g.Box);
    layout->addStretch(1);
}

TfraSNOptions::TGroup TfraSNOptions::AddGroup(int index, const QString& caption, bool shown) {
    TSN& sn = m_sn;
    // m_sn is reloaded for each group, so the widgets below take this rule's prefix, digits and
    // suffix.
    sn.LoadRule(m_options.GetByIndex(index));
    TGroup g{index,        new QGroupBox(caption, this), new QLineEdit(sn.Prefix),
             new QSpinBox, new QLineEdit(sn.Suffix),     new QLabel};
    g.Box->setObjectName(QStringLiteral("GroupBox%1").arg(index));
    g.Box->setVisible(shown);
    // A digit count outside 0 to 100 is clamped when shown.
    g.Digits->setRange(0, 100);
    g.Digits->setValue(sn.Digits);
    g.Preview->setStyleSheet(
        QStringLiteral("QLabel { background: white; font-weight: bold; padding: 2px; }"));
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(new QLabel(QStringLiteral("前缀")));
    inputs->addWidget(g.Prefix, 1);
    inputs->addWidget(new QLabel(QStringLiteral("中间位数")));
    inputs->addWidget(g.Digits);
    inputs->addWidget(new QLabel(QStringLiteral("后缀")));
    inputs->addWidget(g.Suffix, 1);
    auto* preview = new QHBoxLayout;
    preview->addWidget(new QLabel(QStringLiteral("预览")));
    preview->addWidget(g.Preview, 1);
    auto* box = new QVBoxLayout(g.Box);
    box->addLayout(inputs);
    box->addLayout(preview);

    // The lambda holds a copy of the group, whose members are only widget pointers, so it stays
    // usable after AddGroup returns. A change to any of the three inputs redraws the preview.
    auto update = [g] { UpdatePreview(g); };
    ConnectGuarded(g.Prefix, &QLineEdit::textChanged, this, update);
    ConnectGuarded(g.Suffix, &QLineEdit::textChanged, this, update);
    ConnectGuarded(g.Digits, &QSpinBox::valueChanged, this, update);
    UpdatePreview(g);
    return g;
}

void TfraSNOptions::UpdatePreview(const TGroup& g) {
    g.Preview->setText(SnRuleInput::Preview(g.Prefix->text(), g.Digits->value(), g.Suffix->text()));
}

void TfraSNOptions::Check() const {
    for (const TGroup& g : m_groups) {
        SnRuleInput::CheckPart(g.Box->title(), QStringLiteral("前缀"), g.Prefix->text());
        SnRuleInput::CheckPart(g.Box->title(), QStringLiteral("后缀"), g.Suffix->text());
    }
}

void TfraSNOptions::Save() {
    Check();
    TSN& sn = m_sn;
    for (const TGroup& g : m_groups) {
        // The same TSN takes each group's three fields in turn, and its rule text then goes back
        // to the entry the group was loaded from.
        sn.Prefix = g.Prefix->text();
        sn.Digits = g.Digits->value();
        sn.Suffix = g.Suffix->text();
        m_options.SetByIndex(g.Index, sn.RuleText());
    }
}
