#pragma once

#include <QTreeWidget>

class TRep;

// The data the designer can print: the data sets handed in with their fields by
// label, and the variables. Fields drag onto bands as expressions.
class TDesignerDataTree : public QTreeWidget {
  public:
    explicit TDesignerDataTree(TRep& rep, QWidget* parent = nullptr);

    // The item of an expression such as d0."Code", or nullptr.
    QTreeWidgetItem* FindExpression(const QString& expression) const;
    // The expression an item stands for; empty for the data set and group items.
    static QString Expression(const QTreeWidgetItem* item);

  protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;

  private:
    void AddLeaf(QTreeWidgetItem* parent, const QString& text, const QString& expression,
                 const QString& label);
};
