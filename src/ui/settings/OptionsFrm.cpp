/*
 * Builds the options window from PageEntries: each entry makes a page in the stack, a row of the
 * tree and a record in m_pages, all at the same index, and choosing a tree row shows that page.
 * The tax page's buttons drive the owned tax set through a tax editor, and SaveAll saves the pages
 * by rank before the options list.
 */
#include "ui/settings/OptionsFrm.h"

#include "core/data/Options.h"
#include "core/records/TaxSet.h"
#include "ui/forms/GuardedCommand.h"
#include "ui/settings/TaxEditorFrm.h"
#include "ui/settings/fraContactLogOptions.h"
#include "ui/settings/fraDgColorOptions.h"
#include "ui/settings/fraPickList.h"
#include "ui/settings/fraRateCfgor.h"
#include "ui/settings/fraSNOptions.h"
#include "ui/settings/fraStaleOptions.h"
#include "ui/settings/fraTaxCfgor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// The list order is the tree order and the third field is the save rank, so OK saves 编号规则, 下拉选项,
// 其它杂项, 利率设置, then 待跟进 and 联系方式记录, and never 税费设定.
QList<TOptionsFrm::TPageEntry> TOptionsFrm::PageEntries() {
    return {
        {QStringLiteral("编号规则"), [](TOptionsFrm& w) { return new TfraSNOptions(w.Options()); },
         0},
        {QStringLiteral("下拉选项"), [](TOptionsFrm& w) { return new TfraPickList(w.Options()); },
         1},
        {QStringLiteral("利率设置"), [](TOptionsFrm&) { return new TfraRateCfgor; }, 3},
        {QStringLiteral("税费设定"), [](TOptionsFrm& w) { return new TfraTaxCfgor(w.Taxes()); },
         -1},
        {QStringLiteral("其它杂项"),
         [](TOptionsFrm& w) { return new TfraDgColorOptions(w.Options()); }, 2},
        {QStringLiteral("待跟进"), [](TOptionsFrm&) { return new TfraStaleOptions; }, 4},
        {QStringLiteral("联系方式记录"), [](TOptionsFrm&) { return new TfraContactLogOptions; }, 4},
    };
}

TOptionsFrm::TOptionsFrm(QWidget* parent) : TOptionsFrm(ProgramOptions(), parent) {}

TOptionsFrm::TOptionsFrm(TOptions& options, QWidget* parent)
    : TADlgFrm(parent), m_options(options), m_taxes(std::make_unique<TTaxSet>()),
      m_tree(new QTreeWidget(Body())), m_title(new QLabel(Body())),
      m_stack(new QStackedWidget(Body())) {
    setObjectName(QStringLiteral("OptionsFrm"));
    setWindowTitle(QStringLiteral("选项"));
    // The tax page lists the definitions only; the amounts belong to the
    // calculator.
    m_taxes->LiveTaxFund()->SetVisible(false);
    m_taxes->UnLiveTaxFund()->SetVisible(false);
    // Build must run before BindTaxCommands, which looks the tax page up by its title.
    Build();
    BindTaxCommands();
    resize(640, 460);
}

TOptionsFrm::~TOptionsFrm() {
    // The pages' grids let go of the tax list before it goes.
    delete m_stack;
}

void TOptionsFrm::Build() {
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    m_tree->setFixedWidth(130);
    m_title->setObjectName(QStringLiteral("lblTitle1"));
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    for (const TPageEntry& e : PageEntries()) {
        // Make reads Options() and Taxes() through *this, which the member initialisers have
        // already set.
        TOptionsPage* page = e.Make(*this);
        m_stack->addWidget(page);
        m_pages << TPage{e.Title, page, e.SaveRank};
        m_tree->addTopLevelItem(new QTreeWidgetItem(QStringList{e.Title}));
    }
    auto* right = new QVBoxLayout;
    right->addWidget(m_title);
    right->addWidget(m_stack, 1);
    auto* layout = new QHBoxLayout(Body());
    layout->addWidget(m_tree);
    layout->addLayout(right, 1);
    // Connected before the first row is made current, so the title and stack follow that selection
    // at once.
    ConnectGuarded(m_tree, &QTreeWidget::currentItemChanged, this, &TOptionsFrm::EntryChosen);
    m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void TOptionsFrm::EntryChosen() {
    // A null current item gives -1 and changes nothing.
    const int index = m_tree->indexOfTopLevelItem(m_tree->currentItem());
    if (index < 0)
        return;
    m_stack->setCurrentIndex(index);
    m_title->setText(m_pages[index].Title);
}

TOptionsPage* TOptionsFrm::Page(const QString& title) const {
    for (const TPage& p : m_pages) {
        if (p.Title == title)
            return p.Page;
    }
    return nullptr;
}

TOptionsPage* TOptionsFrm::CurrentPage() const {
    return qobject_cast<TOptionsPage*>(m_stack->currentWidget());
}

void TOptionsFrm::SelectPage(const QString& title) {
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages[i].Title == title)
            m_tree->setCurrentItem(m_tree->topLevelItem(i));
    }
}

void TOptionsFrm::BindTaxCommands() {
    auto* page = qobject_cast<TfraTaxCfgor*>(Page(QStringLiteral("税费设定")));
    // Without a tax page the buttons are simply not bound.
    if (!page)
        return;
    ConnectGuarded(page->AddButton(), &QPushButton::clicked, this, [this] {
        // Each click makes a fresh editor that lives only for that call.
        TTaxEditorFrm editor(this);
        m_taxes->AddTax(editor);
    });
    ConnectGuarded(page->EditButton(), &QPushButton::clicked, this, [this] {
        TTaxEditorFrm editor(this);
        m_taxes->EditTax(editor);
    });
    ConnectGuarded(page->DeleteButton(), &QPushButton::clicked, this,
                   [this] { m_taxes->DeleteTax(); });
}

void TOptionsFrm::SaveAll() {
    QList<TPage> order = m_pages;
    // The sort works on a copy, so m_pages and the tree keep their order; the stable sort keeps
    // tree order among equal ranks.
    std::stable_sort(order.begin(), order.end(),
                     [](const TPage& a, const TPage& b) { return a.SaveRank < b.SaveRank; });
    for (const TPage& p : order) {
        if (p.SaveRank >= 0)
            p.Page->Save();
    }
    // The stored default conditions of the two lists go back as they are.
    m_options.SetDefaultSql4Sale(m_options.DefaultSql4Sale());
    m_options.SetDefaultSql4Buy(m_options.DefaultSql4Buy());
    m_options.SaveAll();
}

bool TOptionsFrm::CloseQuery() {
    // Returns true only once SaveAll has finished; a Save that throws leaves before the return.
    SaveAll();
    return true;
}
