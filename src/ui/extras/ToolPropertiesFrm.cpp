/*
 * Edits a TLink as either a web link or a document or program. The radio buttons decide which
 * boxes are enabled. For a web link, edtFile holds TLink::WebLinkFile() and the address is kept in
 * lpParameters. CloseQuery checks through FailedChecks, then writes the fields and inserts or
 * updates the link.
 */
#include "ui/extras/ToolPropertiesFrm.h"

#include "core/extras/Link.h"
#include "ui/extras/DocPropertiesFrm.h"
#include "ui/forms/GuardedCommand.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>

// The default uses the Qt open dialog, and an empty result means cancelled. It is static so it can
// be replaced.
std::function<QString(QWidget*)> TToolPropertiesFrm::ChooseFile = [](QWidget* parent) {
    return QFileDialog::getOpenFileName(parent, QStringLiteral("选择文档或应用程序"));
};

namespace {

// A program named without a folder is looked up on the PATH.
bool FileExists(const QString& file) {
    if (QFileInfo::exists(file))
        return true;
    // A name containing "/" is not looked up on PATH. For example, "notepad" passes when
    // findExecutable finds it, but "bin/tool" must exist as a path.
    return !file.contains(u'/') && !QStandardPaths::findExecutable(file).isEmpty();
}

} // namespace

TToolPropertiesFrm::TToolPropertiesFrm(TLink& link, QWidget* parent)
    : TADlgFrm(parent), m_link(link), edtTitle(new QLineEdit), memNote(new QPlainTextEdit),
      rbWeb(new QRadioButton(QStringLiteral("网页链接"))),
      rbFile(new QRadioButton(QStringLiteral("文档或应用程序"))), edtAddress(new QLineEdit),
      edtFile(new QLineEdit), edtParameters(new QLineEdit),
      btnBrowse(new QPushButton(QStringLiteral("浏览(&D)..."))) {
    setObjectName(QStringLiteral("ToolPropertiesFrm"));
    setWindowTitle(QStringLiteral("工具属性"));
    resize(469, 330);
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->setMaxLength(100);
    memNote->setObjectName(QStringLiteral("memNote"));
    memNote->setMaximumHeight(48);
    rbWeb->setObjectName(QStringLiteral("rbWeb"));
    rbFile->setObjectName(QStringLiteral("rbFile"));
    edtAddress->setObjectName(QStringLiteral("edtAddress"));
    edtFile->setObjectName(QStringLiteral("edtFile"));
    edtParameters->setObjectName(QStringLiteral("edtParameters"));
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    for (QLineEdit* box : {edtAddress, edtFile, edtParameters})
        box->setMaxLength(255);

    auto* grid = new QGridLayout(Body());
    grid->setContentsMargins(16, 12, 16, 4);
    grid->addWidget(new QLabel(QStringLiteral("标题")), 0, 0);
    grid->addWidget(edtTitle, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(必填)")), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("描述")), 1, 0, Qt::AlignTop);
    grid->addWidget(memNote, 1, 1, 1, 3);
    grid->addWidget(rbWeb, 2, 0, 1, 4);
    grid->addWidget(edtAddress, 3, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("(网址)")), 3, 3);
    grid->addWidget(rbFile, 4, 0, 1, 4);
    grid->addWidget(edtFile, 5, 1, 1, 2);
    grid->addWidget(btnBrowse, 5, 3);
    grid->addWidget(new QLabel(QStringLiteral("参数")), 6, 0, Qt::AlignRight);
    grid->addWidget(edtParameters, 6, 1, 1, 2);
    grid->setColumnStretch(1, 1);

    edtTitle->setText(link.Title);
    memNote->setPlainText(link.Note);
    const bool web = link.Id == -1 || link.IsWebLink();
    if (link.Id == -1) {
        edtAddress->setText(QStringLiteral("http://"));
    } else if (web) {
        edtAddress->setText(link.lpParameters);
    } else {
        edtFile->setText(link.lpFile);
        edtParameters->setText(link.lpParameters);
    }
    (web ? rbWeb : rbFile)->setChecked(true);
    if (web)
        edtFile->setText(TLink::WebLinkFile());
    KindChanged();
    ConnectGuarded(rbWeb, &QRadioButton::toggled, this, [this] {
        // Switching to the web kind overwrites edtFile with the web-link file. Switching away
        // clears edtFile only while it still holds that value, so other text is kept.
        if (rbWeb->isChecked())
            edtFile->setText(TLink::WebLinkFile());
        else if (edtFile->text() == TLink::WebLinkFile())
            edtFile->clear();
        KindChanged();
    });
    ConnectGuarded(btnBrowse, &QPushButton::clicked, this, [this] {
        const QString file = ChooseFile(this);
        if (!file.isEmpty())
            edtFile->setText(file);
    });
}

void TToolPropertiesFrm::KindChanged() {
    const bool web = rbWeb->isChecked();
    edtAddress->setEnabled(web);
    edtFile->setEnabled(!web);
    edtParameters->setEnabled(!web);
    btnBrowse->setEnabled(!web);
}

QStringList TToolPropertiesFrm::FailedChecks() const {
    QStringList lines;
    if (edtTitle->text().trimmed().isEmpty())
        lines << EmptyBoxLine(QStringLiteral("标题"));
    if (rbWeb->isChecked()) {
        const QString address = edtAddress->text().trimmed();
        if (address.isEmpty() || address == QStringLiteral("http://"))
            lines << QStringLiteral("\"网址\" 不能为空且应以 \"http://\" 开头");
    } else {
        const QString file = edtFile->text().trimmed();
        if (file.isEmpty())
            lines << EmptyBoxLine(QStringLiteral("文件地址"));
        else if (!FileExists(file))
            lines << QStringLiteral("文件 %1 不存在").arg(file);
    }
    return lines;
}

bool TToolPropertiesFrm::CloseQuery() {
    const QStringList lines = FailedChecks();
    if (!lines.isEmpty())
        return Refuse(nullptr, IncompleteEntriesMessage(lines));
    const bool web = rbWeb->isChecked();
    m_link.Title = edtTitle->text().trimmed();
    // A web link stores the web-link file and the trimmed address. A file link stores the trimmed
    // file and its parameters untrimmed.
    m_link.lpFile = web ? TLink::WebLinkFile() : edtFile->text().trimmed();
    m_link.lpParameters = web ? edtAddress->text().trimmed() : edtParameters->text();
    m_link.Note = memNote->toPlainText();
    if (m_link.Id == -1)
        m_link.InsertLink();
    else
        m_link.UpdateLink();
    return true;
}
