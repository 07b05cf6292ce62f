/*
 * A dialog for editing what an object prints. Every change to the line edit runs Check, which asks
 * DesignerExprCheck for a reason, shows it in green or red, and enables OK only when there is
 * none. Double-clicks on a data leaf or a function go to InsertExpression, which adds brackets for
 * text objects and places the cursor.
 */
#include "ui/reports/DesignerExprEditor.h"

#include "core/reports/RepExpression.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/reports/DesignerDataTree.h"
#include "ui/reports/DesignerExprCheck.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDesignerExprEditor::TDesignerExprEditor(TRep& rep, TRepObjectKind kind, const QString& text,
                                         QWidget* parent)
    : QDialog(parent), m_kind(kind) {
    setObjectName(QStringLiteral("DesignerExprEditor"));
    setWindowTitle(QStringLiteral("表达式编辑器"));
    m_text = new QLineEdit(text, this);
    m_text->setObjectName(QStringLiteral("exprText"));
    m_tree = new TDesignerDataTree(rep, this);
    m_tree->setObjectName(QStringLiteral("exprData"));
    // Here the tree inserts by double-click instead of dragging.
    m_tree->setDragEnabled(false);
    m_functions = new QListWidget(this);
    m_functions->setObjectName(QStringLiteral("exprFunctions"));
    m_check = new QLabel(this);
    m_check->setObjectName(QStringLiteral("exprCheck"));
    m_check->setWordWrap(true);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    m_buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    BuildFunctions();

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(kind == TRepObjectKind::Text
                                     ? QStringLiteral("内容 (表达式写在方括号里):")
                                     : QStringLiteral("表达式:"),
                                 this),
                      0, 0, 1, 2);
    layout->addWidget(m_text, 1, 0, 1, 2);
    layout->addWidget(m_check, 2, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("数据 (双击插入):"), this), 3, 0);
    layout->addWidget(new QLabel(QStringLiteral("函数 (双击插入):"), this), 3, 1);
    layout->addWidget(m_tree, 4, 0);
    layout->addWidget(m_functions, 4, 1);
    layout->addWidget(m_buttons, 5, 0, 1, 2);
    layout->setRowStretch(4, 1);

    ConnectGuarded(m_text, &QLineEdit::textChanged, this, [this] { Check(); });
    ConnectGuarded(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const QString expression = TDesignerDataTree::Expression(item);
        if (!expression.isEmpty())
            InsertExpression(expression);
    });
    ConnectGuarded(m_functions, &QListWidget::itemDoubleClicked, this,
                   [this](QListWidgetItem* item) {
                       // A function item's data is its call text, which is inserted with the
                       // cursor placed for the argument.
                       InsertExpression(item->data(Qt::UserRole).toString(), true);
                   });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(620, 440);
    // The initial text was set before textChanged was connected, so it is checked here to start OK
    // in the right state.
    Check();
}

void TDesignerExprEditor::BuildFunctions() {
    for (const TRepFunction& f : RepFunctions()) {
        auto* item = new QListWidgetItem(f.name, m_functions);
        item->setData(Qt::UserRole, f.call);
        item->setToolTip(QStringLiteral("%1\n例: %2").arg(f.help, f.example));
    }
}

QString TDesignerExprEditor::Text() const {
    return m_text->text();
}

bool TDesignerExprEditor::CursorInsideBrackets() const {
    // Compares the last opening and closing brackets before the cursor. In "a [b" with the cursor
    // at the end, 2 beats -1, so the cursor is inside; in "[x] y" it is outside.
    const QString before = m_text->text().left(m_text->cursorPosition());
    return before.lastIndexOf(QLatin1Char('[')) > before.lastIndexOf(QLatin1Char(']'));
}

void TDesignerExprEditor::InsertExpression(const QString& expression, bool call) {
    const bool bracket = m_kind == TRepObjectKind::Text && !CursorInsideBrackets();
    const QString inserted = bracket ? QStringLiteral("[%1]").arg(expression) : expression;
    m_text->insert(inserted);
    if (call) {
        // Back before the call's closing parenthesis (and the bracket).
        m_text->setCursorPosition(m_text->cursorPosition() - (bracket ? 2 : 1));
    }
    // Focus returns to the text after a double-click in either list.
    m_text->setFocus();
}

void TDesignerExprEditor::Check() {
    const QString reason = DesignerExprCheck(m_kind, m_text->text());
    m_check->setText(reason.isEmpty() ? QStringLiteral("表达式正确")
                                      : QStringLiteral("#错误:%1").arg(reason));
    m_check->setStyleSheet(reason.isEmpty() ? QStringLiteral("color: #007000;")
                                            : QStringLiteral("color: #c00000;"));
    // OK stays disabled while any expression fails to parse.
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(reason.isEmpty());
}
