/*
 * Shows one random tip in a read-only box under a bold heading, with a start-up checkbox and
 * buttons for another tip, close and help. The checkbox is read from TKeyValue2 once in the
 * constructor, and each toggle writes back at once. Previous and next both call ShowRandomTip, so
 * "前一贴" draws a new random tip rather than going back.
 */
#include "ui/extras/DailyTipFrm.h"

#include "core/data/KeyValue2.h"
#include "core/extras/DailyTips.h"
#include "ui/forms/GuardedCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TDailyTipFrm::TDailyTipFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog), memTip(new QPlainTextEdit),
      chkPrompt(new QCheckBox(QStringLiteral("启动时显示每日一贴"))),
      btnPrevious(new QPushButton(QStringLiteral("前一贴"))),
      btnNext(new QPushButton(QStringLiteral("后一贴"))),
      btnClose(new QPushButton(QStringLiteral("关闭"))),
      btnHelp(new QPushButton(QStringLiteral("帮助"))) {
    setObjectName(QStringLiteral("DailyTipFrm"));
    setWindowTitle(QStringLiteral("每日一贴"));
    // Placement on show is switched off; the constructor centres the window on the parent's window
    // itself at its end.
    SetPlaceOnShow(false);
    SetEscCancels(true);
    memTip->setObjectName(QStringLiteral("memTip"));
    memTip->setReadOnly(true);
    chkPrompt->setObjectName(QStringLiteral("chkPrompt"));

    auto* picture = new QLabel;
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* heading = new QLabel(QStringLiteral("您知道吗？"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    heading->setFont(bold);
    auto* text = new QVBoxLayout;
    text->addWidget(heading);
    text->addWidget(memTip, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkPrompt);
    buttons->addStretch(1);
    for (QPushButton* button : {btnPrevious, btnNext, btnClose, btnHelp}) {
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(520, 240);

    // The box is set before its toggled handler is connected, so loading the stored value does not
    // write it straight back.
    RunGuarded([this] { chkPrompt->setChecked(TKeyValue2().DailyTipPrompt()); });
    ConnectGuarded(chkPrompt, &QCheckBox::toggled, this,
                   [](bool on) { TKeyValue2().SetDailyTipPrompt(on); });
    ConnectGuarded(btnPrevious, &QPushButton::clicked, this, &TDailyTipFrm::ShowRandomTip);
    ConnectGuarded(btnNext, &QPushButton::clicked, this, &TDailyTipFrm::ShowRandomTip);
    ConnectGuarded(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(btnHelp, &QPushButton::clicked, this, [this] { ShowHelp(); });
    // A tip is filled in during construction so the box is never empty when the window opens.
    ShowRandomTip();
    if (parent) {
        QWidget* main = parent->window();
        // The dialog's rect centre is put on the main window's centre. For example, a main window
        // centred at (800,450) and the 520×240 dialog (rect centre (259,119)) give the position
        // (541,331). Without a parent the position is left alone.
        move(main->geometry().center() - rect().center());
    }
}

void TDailyTipFrm::ShowRandomTip() {
    // The two leading line breaks push the tip down in the box, and Tip() strips exactly these two
    // characters.
    memTip->setPlainText(QStringLiteral("\n\n") + RandomDailyTip());
}

QString TDailyTipFrm::Tip() const {
    // mid(2) drops the two "\n" that ShowRandomTip puts in front. The box is read-only, so the
    // text is still as it was set.
    return memTip->toPlainText().mid(2);
}
