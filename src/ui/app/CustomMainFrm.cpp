/*
 * The main window frame: a menu bar, a horizontal tool bar, a vertical view bar beside the client
 * panel, and a status bar of four panels. While it exists it serves as the application's error
 * handler, showing each error and, on OK, passing it to ProblemReport. The static hooks
 * ProblemReport, FeedbackForm and AutoBackup are assigned from outside, and each is called only
 * when set. On close, the feedback and backup hooks run before the database connection is closed.
 */
#include "ui/app/CustomMainFrm.h"

#include "core/app/AppInfo.h"
#include "core/app/Messenger.h"
#include "core/data/Database.h"
#include "core/data/KeyValue2.h"
#include "core/data/RecordSet.h"
#include "core/extras/Doc.h"
#include "core/extras/Link.h"
#include "ui/app/OrbelApplication.h"
#include "ui/forms/GuardedCommand.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

std::function<void(const QString&, const QString&)> TCustomMainFrm::ProblemReport;
std::function<void()> TCustomMainFrm::FeedbackForm;
std::function<void()> TCustomMainFrm::AutoBackup;

TCustomMainFrm::TCustomMainFrm(QWidget* parent)
    : TaFrm(parent, Qt::Window), m_menuBar(new QMenuBar(this)),
      m_toolBar(new QToolBar(QStringLiteral("工具栏"), this)), m_viewBar(new QToolBar(this)),
      m_clientPanel(new QWidget(this)), m_statusBar(new QStatusBar(this)) {
    setObjectName(QStringLiteral("mainFrm"));
    SetPlaceOnShow(false);
    // A non-native menu bar stays inside the window's layout on every platform instead of moving
    // to a system menu bar.
    m_menuBar->setNativeMenuBar(false);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_toolBar->setIconSize(QSize(32, 32));
    m_viewBar->setObjectName(QStringLiteral("ToolBar2"));
    m_viewBar->setOrientation(Qt::Vertical);
    m_viewBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_viewBar->setIconSize(QSize(32, 32));
    m_clientPanel->setObjectName(QStringLiteral("ClientPanel1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_toolBar);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(2);
    middle->addWidget(m_viewBar);
    middle->addWidget(m_clientPanel, 1);
    layout->addLayout(middle, 1);
    layout->addWidget(m_statusBar);
    CreateStatusBar();

    // The handler is installed only when the application is a TOrbelApplication. The destructor
    // clears it, so no error reaches a deleted window.
    if (auto* app = qobject_cast<TOrbelApplication*>(QCoreApplication::instance())) {
        app->SetErrorHandler([this](const QString& message, const QString& errorClass) {
            AppException(message, errorClass);
        });
    }
}

TCustomMainFrm::~TCustomMainFrm() {
    if (auto* app = qobject_cast<TOrbelApplication*>(QCoreApplication::instance()))
        app->SetErrorHandler({});
}

// Panel 0 takes whatever the other three leave; the status bar's layout does
// the recomputing whenever the bar is resized.
void TCustomMainFrm::CreateStatusBar() {
    m_statusBar->setSizeGripEnabled(false);
    const int widths[4] = {0, 65, 120, 200};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(m_statusBar);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        if (widths[i] > 0)
            m_panels[i]->setFixedWidth(widths[i]);
        m_statusBar->addPermanentWidget(m_panels[i], i == 0 ? 1 : 0);
    }
}

QLabel* TCustomMainFrm::StatusPanel(int index) const {
    // The index is not checked, so it must be 0 to 3.
    return m_panels[index];
}

void TCustomMainFrm::AppException(const QString& message, const QString& errorClass) {
    const QString text = QStringLiteral("\r\n对不起,系统遇到如下异常:\r\n\r\n") + message +
                         QStringLiteral("\r\n\r\n请点击\"确定\"将此问题报告给我们!");
    // Cancel, or an unset ProblemReport, ends here. Only OK with the hook set sends the report,
    // and it sends the original message rather than the framed text.
    if (Messenger().Message(TMsgKind::Error, text, TMsgButtons::OkCancel) == TMsgResult::Ok &&
        ProblemReport)
        ProblemReport(message, errorClass);
}

bool TCustomMainFrm::event(QEvent* event) {
    // Status tips from menus and actions go to panel 0 instead of the status bar's own message
    // area. Returning true stops any further handling.
    if (event->type() == QEvent::StatusTip) {
        StatusPanel(0)->setText(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return TaFrm::event(event);
}

void TCustomMainFrm::showEvent(QShowEvent* event) {
    setWindowTitle(TAppInfo::Title() + QStringLiteral(" - ") + TAppInfo::Edition());
    TaFrm::showEvent(event);
}

void TCustomMainFrm::closeEvent(QCloseEvent* event) {
    // The window hides first, so the feedback form and the backup run without it showing. The
    // feedback prompt needs a live connection, and the connection is closed only after both hooks
    // have run.
    hide();
    if (DbConnection().Connected() && FeedbackForm && TKeyValue2().FeedbackPrompt())
        FeedbackForm();
    if (AutoBackup)
        AutoBackup();
    DbConnection().Close();
    event->accept();
}

void TCustomMainFrm::RebuildStoredMenu(QMenu* menu, int keep, const QList<TStoredEntry>& entries,
                                       const std::function<void(int)>& open) {
    const QList<QAction*> actions = menu->actions();
    // Actions before keep stay, and every later one is removed and deleted, so fixed items must
    // come first. Entries are then appended in list order.
    for (int i = keep; i < actions.size(); ++i) {
        menu->removeAction(actions[i]);
        delete actions[i];
    }
    for (const TStoredEntry& entry : entries) {
        const int id = entry.id;
        QAction* item = menu->addAction(entry.title);
        item->setData(id);
        item->setStatusTip(entry.note);
        // The id is captured by value, so each item opens its own entry when triggered.
        ConnectGuarded(item, &QAction::triggered, menu, [open, id] { open(id); });
    }
}

void TCustomMainFrm::RunLink(int id) {
    TLink link;
    if (link.LoadLink(id))
        link.RunLink();
}

// The document is written under its own file name into the temporary folder
// and opened with the program the desktop associates with it.
void TCustomMainFrm::OpenDoc(int id) {
    TDoc doc;
    doc.LoadDoc(id);
    // The document is opened only when loading set its Id to the requested one, which is taken as
    // the sign that it was found.
    if (doc.Id == id)
        doc.OpenDoc();
}
