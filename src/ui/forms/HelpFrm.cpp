/*
 * Keeps one help window in s_current. Open creates or reuses it, ties it to the open modal dialog
 * through AttachTo, and shows the topic. ShowTopic loads help/<topic>.htm from the program's
 * folder or shows a note, and OpenText shows a GBK text file in the same browser.
 */
#include "ui/forms/HelpFrm.h"

#include "core/app/AppInfo.h"
#include "core/app/GbkText.h"
#include "core/app/ProgramFolder.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/forms/aFrm.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

// A QPointer turns null when the window deletes itself on close, so the next Open builds a new
// one.
QPointer<THelpFrm> THelpFrm::s_current;

THelpFrm::THelpFrm() : QWidget(nullptr, Qt::Window), m_browser(new QTextBrowser(this)) {
    // Closing destroys the window; s_current follows through the QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("HelpFrm"));
    setFont(TaFrm::FormFont());
    setWindowTitle(QStringLiteral("帮助 - %1").arg(TAppInfo::Title()));
    resize(760, 560);

    m_browser->setOpenExternalLinks(true);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Back and forward are disabled until the browser reports history, and are kept in step by the
    // two connects below.
    QAction* back = bar->addAction(QStringLiteral("后退"), m_browser,
                                   Guarded(m_browser, &QTextBrowser::backward));
    QAction* forward = bar->addAction(QStringLiteral("前进"), m_browser,
                                      Guarded(m_browser, &QTextBrowser::forward));
    bar->addAction(QStringLiteral("目录"), this,
                   Guarded([this] { ShowTopic(QStringLiteral("main")); }));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);

    // Esc closes the help window, as it closes every dialog.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WindowShortcut: Esc acts only while the help window is the active window.
    esc->setContext(Qt::WindowShortcut);
    ConnectGuarded(esc, &QShortcut::activated, this, &QWidget::close);
}

THelpFrm* THelpFrm::Open(const QString& topic) {
    if (!s_current)
        s_current = new THelpFrm;
    // With no modal dialog open the owner is null, and the window stands on its own.
    s_current->AttachTo(QApplication::activeModalWidget());
    s_current->ShowTopic(topic);
    s_current->show();
    s_current->raise();
    s_current->activateWindow();
    return s_current;
}

void THelpFrm::AttachTo(QWidget* owner) {
    // Nothing is done when the owner is the window itself or is already its parent.
    if (owner == this || owner == parentWidget())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(parentWidget()))
        disconnect(dialog, &QDialog::finished, this, nullptr);
    // setParent hides a widget, so the visibility and geometry are saved first and restored after
    // it.
    const bool visible = isVisible();
    const QRect geometry = this->geometry();
    setParent(owner, Qt::Window);
    setGeometry(geometry);
    if (visible)
        show();
    if (auto* dialog = qobject_cast<QDialog*>(owner))
        ConnectGuarded(dialog, &QDialog::finished, this,
                       [this] { AttachTo(QApplication::activeModalWidget()); });
}

THelpFrm* THelpFrm::OpenText(const QString& path) {
    // Open with an empty topic shows the missing-page note, which the file text then replaces.
    THelpFrm* help = Open(QString());
    QFile file(path);
    // The topic becomes the file name, e.g. "readme.txt".
    help->m_topic = QFileInfo(path).fileName();
    if (file.open(QIODevice::ReadOnly))
        help->m_browser->setPlainText(TGbkText::Decode(file.readAll()));
    else
        help->m_browser->setPlainText(QStringLiteral("找不到文件 %1").arg(path));
    return help;
}

QString THelpFrm::PagePath(const QString& topic) {
    return ProgramFile(QStringLiteral("help/%1.htm").arg(topic));
}

void THelpFrm::ShowTopic(const QString& topic) {
    m_topic = topic;
    const QString path = PagePath(topic);
    // An empty topic or a path that is not a file gets the note instead of a page.
    if (topic.isEmpty() || !QFileInfo(path).isFile()) {
        ShowMissing(topic);
        return;
    }
    // With the file's URL as source, relative links in the page resolve against the help folder.
    m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
}

void THelpFrm::ShowMissing(const QString& topic) {
    // The topic is escaped because it is placed inside HTML.
    m_browser->setHtml(QStringLiteral("<h3>没有关于此主题的帮助</h3>"
                                      "<p>帮助目录中没有主题“%1”的页面（help/%1.htm）。</p>"
                                      "<p>请点击上方的“目录”查看帮助的主页。</p>")
                           .arg(topic.toHtmlEscaped()));
}
