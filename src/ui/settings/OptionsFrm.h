#pragma once

#include "ui/forms/ADlgFrm.h"

#include <QList>

#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class TOptions;
class TOptionsPage;
class TTaxSet;

// "选项": the pages that adapt the program, chosen in a tree. OK saves every page
// in a fixed order and the options list after them; a failure is shown and the
// window stays open with what was saved so far. Cancel saves nothing (the tax
// page writes each change at once).
class TOptionsFrm : public TADlgFrm {
    Q_OBJECT
  public:
    explicit TOptionsFrm(QWidget* parent = nullptr);
    // Edits `options` rather than the program's options list.
    TOptionsFrm(TOptions& options, QWidget* parent);
    ~TOptionsFrm() override;

    // One entry of the tree: its text, how to make its page, and when the page
    // saves on OK (lower first; negative: the page saves nothing).
    struct TPageEntry {
        QString Title;
        std::function<TOptionsPage*(TOptionsFrm&)> Make;
        int SaveRank;
    };
    static QList<TPageEntry> PageEntries();

    QTreeWidget* Tree() const { return m_tree; }
    QLabel* Title() const { return m_title; }
    // The page of a tree entry, by its text; nullptr when there is none.
    TOptionsPage* Page(const QString& title) const;
    TOptionsPage* CurrentPage() const;
    void SelectPage(const QString& title);

    TOptions& Options() const { return m_options; }
    TTaxSet& Taxes() const { return *m_taxes; }

    // What OK does, in order.
    void SaveAll();

  protected:
    bool CloseQuery() override;

  private:
    void Build();
    void EntryChosen();
    void BindTaxCommands();

    TOptions& m_options;
    std::unique_ptr<TTaxSet> m_taxes;
    QTreeWidget* m_tree;
    QLabel* m_title;
    QStackedWidget* m_stack;
    struct TPage {
        QString Title;
        TOptionsPage* Page;
        int SaveRank;
    };
    QList<TPage> m_pages;
};
