/*
 * Two dialogs that send text to the report service: a feedback form with contact details and a
 * note, and a problem report filled in from the facts of an error. Both send in CloseQuery, show
 * the outcome and return true, so the form closes whether or not the text was delivered. SendBusy
 * wraps each send in the wait cursor.
 */
#include "ui/extras/ReportForms.h"

#include "core/app/AppInfo.h"
#include "core/app/Messenger.h"
#include "core/data/Company.h"
#include "core/data/KeyValue2.h"
#include "core/extras/OsDescription.h"
#include "core/extras/ReportService.h"
#include "core/extras/ReportTexts.h"
#include "ui/forms/GuardedCommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A line edit whose object name is the given Latin-1 name.
QLineEdit* NewBox(const char* name) {
    auto* box = new QLineEdit;
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// Sends with the busy cursor.
TReportService::TResult SendBusy(const QString& text) {
    // The override cursor is pushed before the send and restored after Send returns.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const TReportService::TResult result = TReportService::Send(text);
    QGuiApplication::restoreOverrideCursor();
    return result;
}

} // namespace

TFeedbackFrm::TFeedbackFrm(QWidget* parent)
    : TADlgFrm(parent), edtCompany(NewBox("edtCompany")), edtAddress(NewBox("edtAddress")),
      edtZip(NewBox("edtZip")), edtLinkman(NewBox("edtLinkman")), edtTel(NewBox("edtTel")),
      edtEmail(NewBox("edtEmail")), memNote(new QPlainTextEdit),
      chkPrompt(new QCheckBox(QStringLiteral("退出系统时请显示此反馈表单"))) {
    setObjectName(QStringLiteral("FeedbackFrm"));
    setWindowTitle(QStringLiteral("用户反馈表"));
    SetPlaceOnShow(false);
    // The dialog's OK button is relabelled "提交(&S)".
    OkButton()->setText(QStringLiteral("提交(&S)"));
    memNote->setObjectName(QStringLiteral("memNote"));
    chkPrompt->setObjectName(QStringLiteral("chkPrompt"));
    resize(560, 520);

    auto* intro = new QLabel(
        QStringLiteral("感谢您使用本系统! 您的意见是我们改进的动力, 请告诉我们您的想法, 例如:\n"
                       "  1. 您最常用的功能    2. 使用中遇到的困难    3. 希望增加的功能\n"
                       "  4. 界面与操作的建议  5. 运行速度与稳定性    6. 其他意见和建议\n"
                       "联系方式可以不填."));
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("用户名称："), edtCompany);
    form->addRow(QStringLiteral("通信地址："), edtAddress);
    form->addRow(QStringLiteral("邮政编码："), edtZip);
    form->addRow(QStringLiteral("联系人："), edtLinkman);
    form->addRow(QStringLiteral("联系电话："), edtTel);
    form->addRow(QStringLiteral("E-mail："), edtEmail);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(16, 12, 16, 4);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("您的意见和建议：")));
    layout->addWidget(memNote, 1);
    layout->addWidget(chkPrompt);

    // The checkbox and contact boxes are filled before the toggled handler is connected, so
    // loading does not write the setting back. The company record supplies no e-mail, so that box
    // starts empty.
    RunGuarded([this] {
        chkPrompt->setChecked(TKeyValue2().FeedbackPrompt());
        const TCompany& company = CurrentCompany();
        edtCompany->setText(company.CompanyName);
        edtAddress->setText(company.Address);
        edtZip->setText(company.Zip);
        edtLinkman->setText(company.Manager);
        edtTel->setText(company.Tel);
    });
    ConnectGuarded(chkPrompt, &QCheckBox::toggled, this,
                   [](bool on) { TKeyValue2().SetFeedbackPrompt(on); });
    // Centres the form on the primary screen's available area; this is skipped when there is no
    // screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TFeedbackFrm::ReportText() const {
    // FeedbackText gets the fields in this fixed order: company, address, zip, contact, telephone,
    // e-mail, note.
    return FeedbackText({edtCompany->text(), edtAddress->text(), edtZip->text(), edtLinkman->text(),
                         edtTel->text(), edtEmail->text(), memNote->toPlainText()});
}

bool TFeedbackFrm::CloseQuery() {
    // When the text is not delivered, the service's own message is shown instead of the thanks.
    const TReportService::TResult result = SendBusy(ReportText());
    if (result.delivered)
        ShowMessage(QStringLiteral(":) 反馈成功！谢谢您的支持！"));
    else
        ShowInfo(result.message);
    return true;
}

TProblemReportFrm::TProblemReportFrm(const QString& message, const QString& errorClass,
                                     QWidget* parent)
    : TADlgFrm(parent), memReport(new QPlainTextEdit) {
    // The active window and control are those of the error, not of this form.
    QWidget* activeWindow = QApplication::activeWindow();
    // The focus widget is read before any widget of this form exists to take focus.
    QWidget* activeControl = QApplication::focusWidget();
    setObjectName(QStringLiteral("ProblemReportFrm"));
    setWindowTitle(QStringLiteral("错误与缺陷报告"));
    memReport->setObjectName(QStringLiteral("memReport"));
    // The labels of the report are padded to one column, which lines up only in a
    // fixed-pitch font.
    memReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    resize(600, 560);

    TProblemFacts facts;
    facts.ProductName = TAppInfo::Title();
    facts.ProductVersion = TAppInfo::Edition() + u' ' + TAppInfo::BuildLabel();
    facts.Os = OsDescription();
    facts.CompanyName = CurrentCompany().CompanyName;
    facts.ActiveForm = activeWindow ? activeWindow->objectName() : QString();
    facts.ActiveControl = activeControl ? activeControl->objectName() : QString();
    facts.ExceptionClass = errorClass;
    facts.ExceptionDescribe = message;
    // The time recorded is when the form was built, not when the report is sent.
    facts.ExceptionTime = QDateTime::currentDateTime();
    // The text is generated once. The box stays editable, and CloseQuery sends whatever it holds
    // then.
    memReport->setPlainText(ProblemReportText(facts));

    auto* welcome = new QLabel(QStringLiteral("欢迎"));
    QFont bold = welcome->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    welcome->setFont(bold);
    auto* layout = new QVBoxLayout(Body());
    layout->setContentsMargins(16, 12, 16, 4);
    layout->addWidget(welcome);
    layout->addWidget(new QLabel(QStringLiteral("使用在线报告工具！")));
    layout->addWidget(
        new QLabel(QStringLiteral("请将以下信息反馈给我们，以便能帮助我们解决此问题：")));
    layout->addWidget(memReport, 1);
    layout->addWidget(new QLabel(QStringLiteral("谢谢您的支持！我们将做得更好！")));
    layout->addWidget(new QLabel(QStringLiteral("请务必确定您已连上互联网.")));
}

bool TProblemReportFrm::CloseQuery() {
    // The box contents are sent, including any edits the user made to the generated report.
    const TReportService::TResult result = SendBusy(memReport->toPlainText());
    ShowInfo(result.delivered ? QStringLiteral("报告成功！我们会尽快处理并与您联系，谢谢！")
                              : result.message);
    return true;
}
