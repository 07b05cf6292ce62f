/*
 * Builds a non-modal dialog that deletes itself on close. Each icon is mapped to its command by
 * its index in m_commands, stored in the item's UserRole. Icon activation and the main button both
 * go through Run, which takes only the first choice, closes the dialog and queues the command on
 * the application object, so the command runs after the dialog is gone. Popup places the shown
 * window near the pointer, and changeEvent closes it once another window becomes active.
 */
#include "ui/screens/pickers/AddDlgFrm.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"
#include "ui/forms/FormPlacement.h"
#include "ui/forms/GuardedCommand.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

TAddDlgFrm::TAddDlgFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_current(new QLabel(this)), m_icons(new QListWidget(this)), m_main(new QPushButton(this)),
      m_close(new QPushButton(QStringLiteral("关闭"), this)) {
    setObjectName(QStringLiteral("AddDlgFrm"));
    setWindowTitle(QStringLiteral("新建"));
    // After close the dialog is deleted, which is why Run copies the command and queues it on qApp
    // and not on this object.
    setAttribute(Qt::WA_DeleteOnClose);
    SetPlaceOnShow(false);
    SetEscCancels(true);

    m_current->setObjectName(QStringLiteral("lblCurrent1"));
    m_icons->setObjectName(QStringLiteral("lvIcons1"));
    m_icons->setViewMode(QListView::IconMode);
    m_icons->setIconSize(QSize(32, 32));
    m_icons->setGridSize(QSize(84, 64));
    m_icons->setMovement(QListView::Static);
    m_icons->setResizeMode(QListView::Adjust);
    m_main->setObjectName(QStringLiteral("btnNew1"));
    m_close->setObjectName(QStringLiteral("btnClose1"));
    ConnectGuarded(m_icons, &QListWidget::itemDoubleClicked, this, &TAddDlgFrm::IconActivated);
    ConnectGuarded(m_icons, &QListWidget::itemActivated, this, &TAddDlgFrm::IconActivated);
    ConnectGuarded(m_main, &QPushButton::clicked, this, [this] { Run(m_mainCommand); });
    ConnectGuarded(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_main);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(new QLabel(QStringLiteral("双击框内项目可添加相应信息："), this));
    layout->addWidget(m_current);
    layout->addWidget(m_icons, 1);
    layout->addLayout(buttons);
    resize(260, 210);
}

void TAddDlgFrm::AddIcon(const QString& caption, const QIcon& icon, TCommand command) {
    auto* item = new QListWidgetItem(icon, caption, m_icons);
    // The item stores its command's index, for example the third icon added stores 2.
    item->setData(Qt::UserRole, int(m_commands.size()));
    m_commands << std::move(command);
}

void TAddDlgFrm::SetMainCommand(const QString& caption, TCommand command) {
    m_main->setText(caption);
    m_mainCommand = std::move(command);
}

void TAddDlgFrm::IconActivated(QListWidgetItem* item) {
    if (item)
        Run(m_commands.value(item->data(Qt::UserRole).toInt()));
}

void TAddDlgFrm::Run(const TCommand& command) {
    // A double click also activates the item: the first choice wins.
    if (m_chosen)
        return;
    m_chosen = true;
    close();
    if (!command)
        return;
    // A zero-delay timer runs the command from the event loop; the lambda holds its own copy of
    // the command because the dialog may already be deleted by then.
    QTimer::singleShot(0, qApp, [command] { RunGuarded(command); });
}

QPoint TAddDlgFrm::Placement(const QSize& dialog, const QPoint& pointer, const QRect& available) {
    // For example, a 240-wide dialog with the pointer at (1000, 500) starts at (970, 500) before
    // KeepInside adjusts it.
    return KeepInside(pointer - QPoint(dialog.width() / 8, 0), dialog, available);
}

void TAddDlgFrm::Popup() {
    // The dialog is shown before it is placed so that frameGeometry has the window's real size.
    show();
    const QPoint pointer = QCursor::pos();
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    // Without a usable screen area the dialog goes to the unadjusted spot near the pointer.
    move(available.isValid() ? Placement(frameGeometry().size(), pointer, available)
                             : pointer - QPoint(frameGeometry().width() / 8, 0));
    raise();
    activateWindow();
}

void TAddDlgFrm::changeEvent(QEvent* event) {
    TaFrm::changeEvent(event);
    // It closes only while visible, so deactivation during hiding or closing does not close it
    // again.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow())
        close();
}
