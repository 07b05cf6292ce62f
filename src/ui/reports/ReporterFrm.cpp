/*
 * Lists the report templates of one group and runs template commands on the report object given by
 * SetReper, which every command needs first. SetGroupId fills the list from the template store,
 * and each item carries its template Id. The commands read that Id through SelectedId, call the
 * report and then reload the list. When shown, the fixed-size window is placed near the mouse
 * pointer by Placement.
 */
#include "ui/reports/ReporterFrm.h"

#include "core/app/Messenger.h"
#include "core/reports/Rep.h"
#include "core/reports/RepSet.h"
#include "ui/forms/GuardedCommand.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kChooseFirst = QStringLiteral("请先从左框列表中选中您要操作的项目.");

QToolButton* ToolButton(QToolBar* bar, const char* name, const QString& caption) {
    auto* button = new QToolButton;
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

} // namespace

TReporterFrm::TReporterFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                        Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("ReporterFrm"));
    setWindowTitle(QStringLiteral("打印"));
    SetPlaceOnShow(false); // placed by its own rule
    SetEscCancels(true);

    auto* toolBar = new QToolBar;
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    btnNew1 = ToolButton(toolBar, "btnNew1", QStringLiteral("新建"));
    btnDelete1 = ToolButton(toolBar, "btnDelete1", QStringLiteral("删除"));
    btnRename1 = ToolButton(toolBar, "btnRename1", QStringLiteral("重命名"));
    btnDesign1 = ToolButton(toolBar, "btnDesign1", QStringLiteral("设计"));

    auto* label = new QLabel(QStringLiteral("请选择一种打印样式"));
    label->setObjectName(QStringLiteral("Label1"));
    lstReports1 = new QListWidget;
    lstReports1->setObjectName(QStringLiteral("lstReports1"));
    btnPreview1 = new QPushButton(QStringLiteral("预览"));
    btnPreview1->setObjectName(QStringLiteral("btnPreview1"));
    btnPreview1->setFixedSize(75, 25);
    btnPreview1->setDefault(true);

    auto* right = new QVBoxLayout;
    right->addWidget(btnPreview1);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    body->addWidget(lstReports1, 1);
    body->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addWidget(label);
    layout->addLayout(body, 1);
    setFixedSize(330, 300);

    ConnectGuarded(btnNew1, &QToolButton::clicked, this, [this] { NewClick(); });
    ConnectGuarded(btnDelete1, &QToolButton::clicked, this, [this] { DeleteClick(); });
    ConnectGuarded(btnRename1, &QToolButton::clicked, this, [this] { RenameClick(); });
    ConnectGuarded(btnDesign1, &QToolButton::clicked, this, [this] { DesignClick(); });
    ConnectGuarded(btnPreview1, &QPushButton::clicked, this, [this] { PreviewClick(); });
    ConnectGuarded(lstReports1, &QListWidget::itemDoubleClicked, this, [this] { PreviewClick(); });
}

void TReporterFrm::SetGroupId(int group) {
    m_groupId = group;
    LoadList();
}

void TReporterFrm::SetCanDesign(bool can) {
    btnNew1->setEnabled(can);
    btnDelete1->setEnabled(can);
    btnRename1->setEnabled(can);
    // "设计" also needs the report core to offer a designer, whatever the right allows.
    btnDesign1->setEnabled(can && TRep::CanDesign());
}

void TReporterFrm::LoadList() {
    lstReports1->clear();
    TRepSet reports;
    reports.OpenGroup(m_groupId);
    // Walks the group's records to the end, adding one item per template with its Id kept in
    // UserRole.
    for (TDataSet* data = reports.DataSet(); !data->Eof(); data->Next()) {
        auto* item = new QListWidgetItem(reports.TitleField()->AsString(), lstReports1);
        item->setData(Qt::UserRole, reports.IdField()->AsInteger());
    }
    // The first template is preselected so that "预览" works at once.
    if (lstReports1->count() > 0)
        lstReports1->setCurrentRow(0);
}

int TReporterFrm::SelectedId() const {
    const QListWidgetItem* item = lstReports1->currentItem();
    // The item must be both current and selected; 0 stands for none.
    if (!item || !item->isSelected()) {
        ShowInfo(kChooseFirst);
        return 0;
    }
    return item->data(Qt::UserRole).toInt();
}

// A new template needs no selected one, so an empty group can get its first.
void TReporterFrm::NewClick() {
    QString title;
    if (!Messenger().InputQuery(QStringLiteral("添加报表"), QStringLiteral("请输入报表名称:\t\t"),
                                title))
        return;
    m_rep->NewTemplate(title, m_groupId);
    LoadList();
}

void TReporterFrm::RenameClick() {
    const int id = SelectedId();
    if (!id)
        return;
    // The input dialog starts from the current title.
    QString title = lstReports1->currentItem()->text();
    if (!Messenger().InputQuery(QStringLiteral("修改报表标题"),
                                QStringLiteral("请输入新的报表名称:\t\t"), title))
        return;
    m_rep->RenameTemplate(id, title);
    LoadList();
}

void TReporterFrm::DeleteClick() {
    const int id = SelectedId();
    if (!id)
        return;
    if (!ConfirmWarning(QStringLiteral("确定要删除") + lstReports1->currentItem()->text() +
                        QStringLiteral("吗?")))
        return;
    m_rep->DeleteTemplate(id);
    LoadList();
}

void TReporterFrm::DesignClick() {
    const int id = SelectedId();
    if (id)
        m_rep->Design(id);
}

void TReporterFrm::PreviewClick() {
    const int id = SelectedId();
    if (!id)
        return;
    m_rep->Preview(id);
    // The list window closes once the preview call has returned.
    accept();
}

QPoint TReporterFrm::Placement(const QSize& window, const QPoint& p, const QSize& screen) {
    const int w = window.width(), h = window.height();
    const int W = screen.width(), H = screen.height();
    int top, left;
    // Falls back to centring when the window would cross the right or bottom edge at the pointer.
    if (p.y() + h > H || p.x() + w > W) {
        // Example: a 330 x 300 window on a 1920 x 1080 screen with the pointer at (1800, 900) does
        // not fit, so top is 390 and left is 960 - 165 = 795.
        top = H / 2 - h / 2;
        left = W / 2;
    } else {
        // Otherwise the window sits a quarter of its height above the pointer and, after the shift
        // below, is centred on it horizontally: at (100, 200) top is 125 and left is 100 - 165 =
        // -65, which is then pulled to 10.
        top = p.y() - h / 4;
        left = p.x();
    }
    left -= w / 2;
    // Negative positions become 10, and then the window is kept inside the right and bottom edges.
    if (top < 0)
        top = 10;
    if (left < 0)
        left = 10;
    if (top > H - h)
        top = H - h;
    if (left > W - w)
        left = W - w;
    return QPoint(left, top);
}

void TReporterFrm::showEvent(QShowEvent* event) {
    TaFrm::showEvent(event);
    const QPoint pointer = QCursor::pos();
    // Uses the screen under the pointer, or else the primary screen; with no screen at all the
    // window keeps its place.
    QScreen* screen = QGuiApplication::screenAt(pointer);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // Placement works in screen-local coordinates, so the pointer is made relative to the screen
    // and the result is moved back; the frame size includes the title bar.
    move(area.topLeft() + Placement(frameGeometry().size(), pointer - area.topLeft(), area.size()));
}
