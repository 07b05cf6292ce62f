/*
 * Lists the data the designer can print as a tree whose leaves carry an expression and a label in
 * two item roles. The constructor adds a top item per data source with its fields, then a
 * variables item holding the report's variables and three built-in ones. Dragging a leaf packs
 * both roles into the designer view's field format, and FindExpression and Expression read the
 * same expression role back.
 */
#include "ui/reports/DesignerDataTree.h"

#include "core/reports/Rep.h"
#include "core/reports/RepDataSource.h"
#include "ui/reports/DesignerView.h"

#include <QMimeData>

namespace {
constexpr int kExpressionRole = Qt::UserRole;
constexpr int kLabelRole = Qt::UserRole + 1;
} // namespace

TDesignerDataTree::TDesignerDataTree(TRep& rep, QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    setSelectionMode(SingleSelection);
    for (TRepDataSource* source : rep.Sources()) {
        if (source->Name() == QLatin1String("u"))
            continue;
        auto* top = new QTreeWidgetItem(this, {source->Name()});
        for (int f = 0; f < source->FieldCount(); ++f) {
            const QString label = source->FieldLabel(f);
            const QString name = source->FieldName(f);
            // A field labelled 编码 with the name Code in d0 shows as "编码 (Code)" and carries
            // d0."Code"; a field whose label equals its name shows the name alone.
            AddLeaf(top, label == name ? label : QStringLiteral("%1 (%2)").arg(label, name),
                    QStringLiteral("%1.\"%2\"").arg(source->Name(), name), label);
        }
    }
    auto* variables = new QTreeWidgetItem(this, {QStringLiteral("变量")});
    // A report variable's name serves as its text, its expression and its label alike.
    for (const auto& v : rep.Variables())
        AddLeaf(variables, v.first, v.first, v.first);
    AddLeaf(variables, QStringLiteral("日期 (Date)"), QStringLiteral("Date"),
            QStringLiteral("日期"));
    AddLeaf(variables, QStringLiteral("页码 (Page#)"), QStringLiteral("Page#"),
            QStringLiteral("页码"));
    AddLeaf(variables, QStringLiteral("总页数 (TotalPages#)"), QStringLiteral("TotalPages#"),
            QStringLiteral("总页数"));
    expandAll();
}

void TDesignerDataTree::AddLeaf(QTreeWidgetItem* parent, const QString& text,
                                const QString& expression, const QString& label) {
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, kExpressionRole, expression);
    item->setData(0, kLabelRole, label);
    item->setToolTip(0, QStringLiteral("[%1]").arg(expression));
}

QTreeWidgetItem* TDesignerDataTree::FindExpression(const QString& expression) const {
    // The iterator needs a non-const tree, hence the cast. It walks every item depth first, and
    // the first match wins.
    for (QTreeWidgetItemIterator it(const_cast<TDesignerDataTree*>(this)); *it; ++it)
        if ((*it)->data(0, kExpressionRole).toString() == expression)
            return *it;
    return nullptr;
}

QString TDesignerDataTree::Expression(const QTreeWidgetItem* item) {
    return item ? item->data(0, kExpressionRole).toString() : QString();
}

QStringList TDesignerDataTree::mimeTypes() const {
    return {TDesignerView::kFieldMime};
}

QMimeData* TDesignerDataTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
    // Top-level items have no expression, and returning nullptr means no drag starts from them.
    if (items.isEmpty() || items.first()->data(0, kExpressionRole).toString().isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    const QString expression = items.first()->data(0, kExpressionRole).toString();
    // The payload is the expression and the label on two lines, in UTF-8. The bracketed plain text
    // serves drop targets that do not know the field format.
    data->setData(
        TDesignerView::kFieldMime,
        (expression + QLatin1Char('\n') + items.first()->data(0, kLabelRole).toString()).toUtf8());
    data->setText(QStringLiteral("[%1]").arg(expression));
    return data;
}
