/*
 * Edits one TDoc's title and note; the source is shown but cannot be edited. The edits reach the
 * document only when CloseQuery accepts them, and it then inserts a new document or updates a
 * stored one. Also defines the message helpers shared with the tool dialog.
 */
#include "ui/extras/DocPropertiesFrm.h"

#include "core/app/Messenger.h"
#include "core/extras/Doc.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

QString IncompleteEntriesMessage(const QStringList& lines) {
    // The heading ends in a tab and "\r", and each line starts with "\r\n". For example, one line
    // gives the heading, a line break, that line and a final ".".
    QString text = QStringLiteral("请按以下提示完成各项内容:\t\r");
    for (const QString& line : lines)
        text += QStringLiteral("\r\n") + line;
    return text + u'.';
}

QString EmptyBoxLine(const QString& name) {
    return u'"' + name + QStringLiteral("\" 不能为空");
}

TDocPropertiesFrm::TDocPropertiesFrm(TDoc& doc, QWidget* parent)
    : TADlgFrm(parent), m_doc(doc), edtTitle(new QLineEdit), memNote(new QPlainTextEdit) {
    setObjectName(QStringLiteral("DocPropertiesFrm"));
    setWindowTitle(QStringLiteral("文档属性"));
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtTitle->setMaxLength(100);
    edtTitle->setText(doc.Title);
    memNote->setObjectName(QStringLiteral("memNote"));
    memNote->setPlainText(doc.Note);
    auto* source = new QLabel(doc.Source);
    source->setWordWrap(true);
    auto* required = new QLabel(QStringLiteral("(必填)"));
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(edtTitle, 1);
    titleRow->addWidget(required);
    auto* form = new QFormLayout(Body());
    form->setContentsMargins(16, 16, 16, 8);
    form->addRow(QStringLiteral("标题"), titleRow);
    form->addRow(QStringLiteral("来源"), source);
    form->addRow(QStringLiteral("描述"), memNote);
}

bool TDocPropertiesFrm::CloseQuery() {
    // A title made only of spaces counts as empty. Refuse gets the title box along with the
    // message, and its result is returned.
    if (edtTitle->text().trimmed().isEmpty())
        return Refuse(edtTitle, IncompleteEntriesMessage({EmptyBoxLine(QStringLiteral("标题"))}));
    // The title is stored trimmed, the same form that was checked.
    m_doc.Title = edtTitle->text().trimmed();
    m_doc.Note = memNote->toPlainText();
    // Id -1 marks a document that has not been stored yet.
    if (m_doc.Id == -1)
        m_doc.InsertDoc();
    else
        m_doc.UpdateDoc();
    return true;
}
