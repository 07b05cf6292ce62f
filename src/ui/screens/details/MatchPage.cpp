/*
 * Builds the bar with the loose-match switch, the margins label and the help link above a matching
 * grid. It wires the switch to the grid only through the two functions it is given. Each change of
 * the switch is stored under the grid's key for the rest of the run. A page built for a key that
 * was left on starts switched on.
 */
#include "ui/screens/details/MatchPage.h"

#include "ui/forms/GuardedCommand.h"
#include "ui/forms/HelpFrm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The switch of each grid (by its layout number) as last left.
QHash<int, bool>& RememberedSwitches() {
    // A function-local static is made on first use and kept until the program ends, so the values
    // outlive every page.
    static QHash<int, bool> switches;
    return switches;
}

} // namespace

TMatchPage::TMatchPage(QWidget* grid, int key, std::function<void(bool)> setLoose,
                       std::function<TMatchMargins()> margins, QWidget* parent)
    : QWidget(parent), m_grid(grid), m_key(key), m_setLoose(std::move(setLoose)),
      m_readMargins(std::move(margins)), m_loose(new QCheckBox(QStringLiteral("宽松匹配"))),
      m_margins(new QLabel) {
    setObjectName(QStringLiteral("MatchPage"));
    m_loose->setObjectName(QStringLiteral("chkLooseMatch"));
    m_loose->setToolTip(QStringLiteral("也列出价格、面积、户型相差不多的候选，完全匹配的排在前面"));
    m_margins->setObjectName(QStringLiteral("lblMargins"));
    auto* help = new QLabel(QStringLiteral("<a href=\"help\">说明</a>"));
    help->setObjectName(QStringLiteral("lblLooseHelp"));
    ConnectGuarded(help, &QLabel::linkActivated, this, [] { THelpFrm::Open(HelpTopic()); });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(m_loose);
    bar->addSpacing(12);
    bar->addWidget(m_margins);
    bar->addStretch(1);
    bar->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(grid, 1);

    // An unknown key reads as false. The box is checked before toggled is connected, so Switch
    // runs here once and not twice.
    if (RememberedSwitches().value(m_key)) {
        m_loose->setChecked(true);
        RunGuarded([this] { Switch(true); });
    }
    ConnectGuarded(m_loose, &QCheckBox::toggled, this, &TMatchPage::Switch);
}

void TMatchPage::Switch(bool on) {
    RememberedSwitches().insert(m_key, on);
    m_setLoose(on);
    // The margins are read back after the grid has switched, so the label shows what SetLoose
    // loaded.
    m_margins->setText(on ? m_readMargins().Summary() : QString());
}
