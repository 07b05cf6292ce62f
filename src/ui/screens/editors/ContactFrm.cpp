/*
 * Builds the read-only contact card: four line edits in a form layout on m_body, each bound by
 * property name, and a button bar whose 关闭 button rejects the dialog. With SetPlaceOnShow(false)
 * set, showEvent positions the card itself. It centres the card on the mouse pointer and lets
 * Placement clamp it inside the screen under the pointer.
 */
#include "ui/screens/editors/ContactFrm.h"

#include "ui/forms/DlgButtonBar.h"
#include "ui/forms/GuardedCommand.h"

#include <QCursor>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

TContactFrm::TContactFrm(QWidget* parent)
    : TPropertyDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                  Qt::WindowCloseButtonHint),
      m_body(new QWidget(this)) {
    setObjectName(QStringLiteral("ContactFrm"));
    setWindowTitle(QStringLiteral("联系信息"));
    SetEscCancels(true);
    SetPlaceOnShow(false);

    // The form layout must exist before AddBox, because AddBox reaches it through m_body->layout()
    // and casts it to QFormLayout.
    auto* form = new QFormLayout(m_body);
    form->setContentsMargins(16, 14, 16, 8);
    form->setVerticalSpacing(8);
    AddBox(QStringLiteral("登陆名"), QStringLiteral("LoginId"), "edtLoginId1");
    AddBox(QStringLiteral("姓名"), QStringLiteral("Name"), "edtName1");
    AddBox(QStringLiteral("联系方式"), QStringLiteral("Contact"), "edtContact1");
    AddBox(QStringLiteral("备注"), QStringLiteral("Note"), "edtNote1");

    auto* bar = new TDlgButtonBar(this);
    QPushButton* close = bar->AddButton(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("btnClose1"));
    // As the default button, 关闭 is also triggered by Enter.
    close->setDefault(true);
    ConnectGuarded(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_body, 1);
    layout->addWidget(bar);
    resize(320, 200);
}

QLineEdit* TContactFrm::AddBox(const QString& caption, const QString& name,
                               const char* objectName) {
    auto* box = new QLineEdit(m_body);
    box->setObjectName(QLatin1String(objectName));
    box->setReadOnly(true);
    static_cast<QFormLayout*>(m_body->layout())->addRow(caption, box);
    Props().BindText(name, box);
    return box;
}

// Example: a 320x200 card on a 1920x1080 screen at the origin. A pointer at (1900,1070) gives top
// 970, clamped to 860, and left 1740, clamped to 1590. A pointer at (100,50) gives -50 and -60,
// both raised to 0.
QPoint TContactFrm::Placement(const QSize& card, const QPoint& pointer, const QRect& screen) {
    // Working in screen-relative coordinates lets the clamps hold on a screen that is not at the
    // origin; the offset is added back on return.
    const QPoint p = pointer - screen.topLeft();
    int top = p.y() - card.height() / 2;
    if (top < 0)
        top = 0;
    if (top > screen.height() - card.height() - 20)
        top = screen.height() - card.height() - 20;
    int left = p.x() - card.width() / 2;
    if (left < 0)
        left = 0;
    if (left > screen.width() - card.width() - 10)
        left = screen.width() - card.width() - 10;
    return screen.topLeft() + QPoint(left, top);
}

void TContactFrm::showEvent(QShowEvent* event) {
    TPropertyDialog::showEvent(event);
    // Only shows the program starts itself move the card; spontaneous shows from the window system
    // keep its position.
    if (!event->spontaneous())
        MoveToPointer();
}

void TContactFrm::MoveToPointer() {
    const QPoint pointer = QCursor::pos();
    // screenAt returns null when the pointer is on no screen. The code then falls back to the
    // widget's own screen, and leaves the card where it is if that is null too.
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = this->screen();
    if (screen)
        move(Placement(frameGeometry().size(), pointer, screen->geometry()));
}
