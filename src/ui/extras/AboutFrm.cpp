/*
 * Builds the about box: an icon beside a form of product details, with OK and company buttons
 * below. The folder row is a link that opens the program folder through the shell, and the
 * data-source row shows the current connection's DataSource text. All widgets and connections are
 * set up in the constructor, and the header's accessors expose the folder label and both buttons.
 */
#include "ui/extras/AboutFrm.h"

#include "core/app/AppInfo.h"
#include "core/app/ProgramFolder.h"
#include "core/data/Database.h"
#include "core/extras/ShellOpen.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/operators/CompanyInfoFrm.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

TAboutFrm::TAboutFrm(QWidget* parent)
    : TaFrm(parent, Qt::Dialog), lblFolder(new QLabel),
      btnOk(new QPushButton(QStringLiteral("确定"))),
      btnCompany(new QPushButton(QStringLiteral("用户信息"))) {
    setObjectName(QStringLiteral("AboutFrm"));
    setWindowTitle(QStringLiteral("关于..."));
    SetEscCancels(true);
    const QString folder = QDir::toNativeSeparators(ProgramFolder());
    lblFolder->setObjectName(QStringLiteral("lblFolder"));
    // The label renders rich text, so the native-separator folder is HTML-escaped; a "&" or "<" in
    // the path would otherwise break the markup. The href value "folder" is never read.
    lblFolder->setText(QStringLiteral("<a href=\"folder\">%1</a>").arg(folder.toHtmlEscaped()));
    lblFolder->setToolTip(QStringLiteral("打开程序所在的文件夹"));
    lblFolder->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    // The handler ignores the activated link and opens ProgramFolder() again, so any link in this
    // label opens the folder.
    ConnectGuarded(lblFolder, &QLabel::linkActivated, this,
                   [] { TShellOpen::OpenUrl(QUrl::fromLocalFile(ProgramFolder())); });
    auto* dataSource = new QLabel(DbConnection().DataSource());
    dataSource->setWordWrap(true);
    dataSource->setObjectName(QStringLiteral("lblDataSource"));

    auto* picture = new QLabel;
    picture->setPixmap(windowIcon().pixmap(48, 48));
    // When the window icon yields no 48×48 pixmap, the standard computer icon is used so the
    // picture column is never empty.
    if (picture->pixmap().isNull())
        picture->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("产品名称:"), new QLabel(TAppInfo::Title()));
    form->addRow(QStringLiteral("产品版本:"),
                 new QLabel(TAppInfo::Edition() + u' ' + TAppInfo::BuildLabel()));
    form->addRow(QStringLiteral("产品代码:"), new QLabel(TAppInfo::ProductCode()));
    form->addRow(QStringLiteral("安装路径:"), lblFolder);
    form->addRow(QStringLiteral("数据地址:"), dataSource);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(form, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // Both buttons get the same fixed 75×25 size and sit right-aligned behind the stretch.
    for (QPushButton* button : {btnOk, btnCompany}) {
        button->setFixedSize(75, 25);
        buttons->addWidget(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(460, 220);
    ConnectGuarded(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    // ShowCompany is passed false, and the header says the company is shown read-only.
    ConnectGuarded(btnCompany, &QPushButton::clicked, this, [this] { ShowCompany(this, false); });
}
