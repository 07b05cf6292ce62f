/*
 * Builds the first-run dialog: two mode radio buttons, a group of upgrade choices enabled only
 * while the upgrade mode is checked, a progress bar, and OK and help buttons. OK either accepts at
 * once or runs the upgrade with the checked choice, driving the bar from the runner's callback,
 * and accepts only on success. Reject is overridden to do nothing.
 */
#include "ui/maintenance/UpgradeRunnerFrm.h"

#include "core/maintenance/UpgradeRunner.h"
#include "ui/forms/GuardedCommand.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

TUpgradeRunnerFrm::TUpgradeRunnerFrm(TDatabase& db, const QString& folder, QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::MSWindowsFixedSizeDialogHint),
      m_db(db), m_folder(folder), m_firstUse(new QRadioButton(QStringLiteral("初次试用"))),
      m_upgrade(new QRadioButton(QStringLiteral("老用户升级"))),
      m_choiceBox(new QGroupBox(QStringLiteral("请选择升级方式"))),
      m_choices(new QButtonGroup(this)), m_progress(new QProgressBar) {
    setObjectName(QStringLiteral("UpgradeRunnerFrm"));
    setWindowTitle(QStringLiteral("第一次使用"));
    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* demo = new QLabel(
        QStringLiteral("系统内置部份演示数据供学习、参考使用，在正式使用时可以清除这些数据。"));
    auto* old = new QLabel(QStringLiteral("如果是老用户则可以选择此功能来升级原版本的数据。"));
    demo->setWordWrap(true);
    old->setWordWrap(true);
    // The modes get their own group so the choice radios in m_choices do not share exclusivity
    // with them.
    auto* modes = new QButtonGroup(this);
    modes->addButton(m_firstUse);
    modes->addButton(m_upgrade);
    m_firstUse->setChecked(true);

    auto* choiceGrid = new QGridLayout(m_choiceBox);
    const QList<TUpgradeChoice>& choices = TUpgradeRunner::Choices();
    // The button id is the choice's index, which checkedId later passes to Run.
    for (int i = 0; i < choices.size(); ++i) {
        auto* radio = new QRadioButton(choices[i].caption);
        m_choices->addButton(radio, i);
        // Fills three rows per column: for example choice 4 lands at row 1, column 1.
        choiceGrid->addWidget(radio, i % 3, i / 3);
    }
    // Disabled until the upgrade mode is toggled on, since first use starts checked.
    m_choiceBox->setEnabled(false);
    ConnectGuarded(m_upgrade, &QRadioButton::toggled, m_choiceBox, &QWidget::setEnabled);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);

    auto* ok = new QPushButton(QStringLiteral("确定"));
    auto* help = new QPushButton(QStringLiteral("帮助"));
    ok->setDefault(true);
    ConnectGuarded(ok, &QPushButton::clicked, this, &TUpgradeRunnerFrm::OkClicked);
    ConnectGuarded(help, &QPushButton::clicked, this, [this] { ShowHelp(); });

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(picture, 0, 0, 4, 1);
    grid->addWidget(demo, 0, 1);
    grid->addWidget(m_firstUse, 1, 1);
    grid->addWidget(old, 2, 1);
    grid->addWidget(m_upgrade, 3, 1);
    grid->addWidget(m_choiceBox, 4, 1);
    grid->addWidget(m_progress, 5, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(help);
    grid->addLayout(buttons, 6, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // The size is fixed at least 460 pixels wide; the height follows the layout's hint.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

void TUpgradeRunnerFrm::OkClicked() {
    if (m_firstUse->isChecked()) {
        accept();
        return;
    }
    TUpgradeRunner runner(m_db, m_folder);
    // Each report resizes the bar and processes pending non-input events, so the bar repaints
    // during the run without letting clicks in mid-upgrade.
    runner.SetProgress([this](int position, int count) {
        m_progress->setMaximum(count);
        m_progress->setValue(position);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    // With no choice checked, checkedId is -1 and goes to Run as is; on failure the dialog stays
    // open.
    if (runner.Run(m_choices->checkedId()))
        accept();
}

// The dialog has no close button and Esc does not close it: it ends with "确定".
void TUpgradeRunnerFrm::reject() {}
