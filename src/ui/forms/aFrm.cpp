/*
 * The base of the program's windows, a QDialog. It sets a common font and catches F1 through an
 * application-wide event filter. It places itself at the pointer when shown and decides what Esc
 * does. Borderless windows are resized from their edges through BorderHitTest, with the cursor
 * shape following the zone under the pointer.
 */
#include "ui/forms/aFrm.h"

#include "ui/forms/BorderHitTest.h"
#include "ui/forms/FormPlacement.h"
#include "ui/forms/HelpFrm.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace {

// The sizing cursor for each zone; Client and unknown values get the arrow.
Qt::CursorShape CursorFor(TBorderHit hit) {
    switch (hit) {
    case TBorderHit::Left:
    case TBorderHit::Right:
        return Qt::SizeHorCursor;
    case TBorderHit::Top:
    case TBorderHit::Bottom:
        return Qt::SizeVerCursor;
    case TBorderHit::TopLeft:
    case TBorderHit::BottomRight:
        return Qt::SizeFDiagCursor;
    case TBorderHit::TopRight:
    case TBorderHit::BottomLeft:
        return Qt::SizeBDiagCursor;
    case TBorderHit::Client:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

TaFrm::TaFrm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {
    setFont(FormFont());
    // Filtering the whole application lets this window see key presses aimed at any of its child
    // widgets before they do.
    qApp->installEventFilter(this);
}

QFont TaFrm::FormFont() {
    QFont font(QStringLiteral("Noto Sans CJK SC"), 9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QString TaFrm::HelpTopicOf(const QString& objectName) {
    // Drops the last three characters: "ToolsSetupFrm" gives "ToolsSetup". A name shorter than
    // three gives an empty topic, which ShowTopic shows as a missing page.
    return objectName.chopped(qMin(3, objectName.size()));
}

void TaFrm::ShowHelp(const QString& topic) {
    THelpFrm::Open(topic.isEmpty() ? HelpTopicOf(objectName()) : topic);
}

bool TaFrm::KeyPreview(QKeyEvent* event) {
    // Only F1 with no modifier opens help.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelp();
        return true;
    }
    return false;
}

bool TaFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        // Only keys for widgets inside this window are handled; those of other windows pass
        // through, each TaFrm running its own filter.
        if (widget->window() == this && KeyPreview(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TaFrm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (IsBorderless())
        setMouseTracking(true);
    // A spontaneous show comes from the window system, such as a restore, so only a show made by
    // the program moves the window.
    if (!event->spontaneous() && isWindow() && m_placeOnShow)
        MoveToPointer();
}

void TaFrm::MoveToPointer() {
    const QPoint pointer = QCursor::pos();
    // The screen under the pointer is used, else the window's own screen; with neither the window
    // stays where it is.
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = this->screen();
    if (!screen)
        return;
    // The frame size includes the title bar and border, matching move(), which places the frame's
    // top-left corner.
    const QSize size = frameGeometry().size();
    const QPoint frameTopLeft = PlaceAtPointer(size, pointer, screen->geometry());
    move(KeepInside(frameTopLeft, size, screen->availableGeometry()));
}

void TaFrm::keyPressEvent(QKeyEvent* event) {
    // A modal window always closes with Esc as Cancel; a window of its own leaves
    // Esc to its controls unless it asked otherwise.
    if (event->key() == Qt::Key_Escape && !m_escCancels && !isModal()) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TaFrm::IsBorderless() const {
    return windowFlags().testFlag(Qt::FramelessWindowHint);
}

void TaFrm::mousePressEvent(QMouseEvent* event) {
    if (IsBorderless() && event->button() == Qt::LeftButton && windowHandle()) {
        const Qt::Edges edges = BorderHitEdges(BorderHitTest(size(), event->position().toPoint()));
        // When startSystemResize refuses, the press falls through to the normal handling.
        if (edges && windowHandle()->startSystemResize(edges))
            return;
    }
    QDialog::mousePressEvent(event);
}

void TaFrm::mouseMoveEvent(QMouseEvent* event) {
    if (IsBorderless()) {
        setCursor(CursorFor(BorderHitTest(size(), event->position().toPoint())));
    }
    QDialog::mouseMoveEvent(event);
}
