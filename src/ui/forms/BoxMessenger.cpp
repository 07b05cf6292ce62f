/*
 * Shows the program's messages in QMessageBox. IconOf and ButtonsOf translate the kind and the
 * button set, and Message maps the clicked button back to a TMsgResult. InputQuery asks for one
 * line of text. Status writes to a visible status bar, or else falls back to the base messenger.
 */
#include "ui/forms/BoxMessenger.h"

#include "core/app/AppInfo.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>

namespace {

// How long a status bar note stays.
constexpr int kStatusMs = 15000;

QMessageBox::Icon IconOf(TMsgKind kind) {
    switch (kind) {
    case TMsgKind::Warning:
        return QMessageBox::Warning;
    case TMsgKind::Question:
        return QMessageBox::Question;
    case TMsgKind::Error:
        return QMessageBox::Critical;
    case TMsgKind::Information:
        break;
    }
    // Information, and any value outside the switch, get the information icon.
    return QMessageBox::Information;
}

struct TBoxButton {
    QMessageBox::StandardButton button;
    const char16_t* caption;
    TMsgResult result;
};

// The order of the list matters: Message makes the first entry the default button and, when there
// are several, the last one the escape button.
QList<TBoxButton> ButtonsOf(TMsgButtons buttons) {
    const TBoxButton ok{QMessageBox::Ok, u"确定", TMsgResult::Ok};
    const TBoxButton cancel{QMessageBox::Cancel, u"取消", TMsgResult::Cancel};
    const TBoxButton yes{QMessageBox::Yes, u"是(&Y)", TMsgResult::Yes};
    const TBoxButton no{QMessageBox::No, u"否(&N)", TMsgResult::No};
    switch (buttons) {
    case TMsgButtons::OkCancel:
        return {ok, cancel};
    case TMsgButtons::YesNo:
        return {yes, no};
    case TMsgButtons::YesNoCancel:
        return {yes, no, cancel};
    case TMsgButtons::Ok:
        break;
    }
    return {ok};
}

} // namespace

QString TBoxMessenger::DisplayText(const QString& text) {
    QString s = text;
    // \r\n is replaced first, so it becomes one line break and not two.
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    qsizetype begin = 0, end = s.size();
    // Only line breaks and tabs are trimmed; spaces stay. "\t\r\nText\t" becomes "\t\nText\t" and
    // then "Text".
    while (begin < end && (s[begin] == u'\n' || s[begin] == u'\t'))
        ++begin;
    while (end > begin && (s[end - 1] == u'\n' || s[end - 1] == u'\t'))
        --end;
    s = s.mid(begin, end - begin);
    // Tabs left inside the text become four spaces.
    s.replace(QLatin1Char('\t'), QStringLiteral("    "));
    return s;
}

TMsgResult TBoxMessenger::Message(TMsgKind kind, const QString& text, TMsgButtons buttons) {
    // With no active window the box has no parent.
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(IconOf(kind));
    box.setWindowTitle(TAppInfo::Title());
    // Messages carry SQL statements and user input: never read them as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(DisplayText(text));
    const QList<TBoxButton> list = ButtonsOf(buttons);
    for (const TBoxButton& b : list)
        box.addButton(b.button)->setText(QString::fromUtf16(b.caption));
    // For YesNo, Yes is the default and No answers Esc.
    box.setDefaultButton(list.first().button);
    if (list.size() > 1)
        box.setEscapeButton(list.last().button);
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // The clicked button is matched back to the result listed with it.
    for (const TBoxButton& b : list)
        if (clicked == box.button(b.button))
            return b.result;
    // When no listed button matches, a one-button box answers Ok and the others answer their last
    // entry, as Esc would.
    return list.size() == 1 ? TMsgResult::Ok : list.last().result;
}

bool TBoxMessenger::InputQuery(const QString& caption, const QString& prompt, QString& value) {
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    dialog.setOkButtonText(QStringLiteral("确定"));
    dialog.setCancelButtonText(QStringLiteral("取消"));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

// The first visible top-level window with a status bar gets the note for 15 seconds; the order of
// topLevelWidgets decides between several.
void TBoxMessenger::Status(const QString& text) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* bar = window->findChild<QStatusBar*>();
        if (bar && window->isVisible()) {
            bar->showMessage(text, kStatusMs);
            return;
        }
    }
    // With no visible status bar the base messenger's Status handles the text.
    TMessenger::Status(text);
}
