/*
 * Builds and runs the controls every loan tab shares, and keeps, per term list, the loan terms
 * read from the rate tables. A subclass calls BuildCommon once in its constructor, fills its own
 * term lists with FillTerms and reads them back with TermOf. The shared choices and buttons are
 * wired to the subclass's LoadTerms, RepaymentChanged and Compute. Calculate and ShowSchedule wrap
 * the work in RunGuarded, so an error raised while reading input ends that step.
 */
#include "ui/calculators/LoanFraBase.h"

#include "core/app/Error.h"
#include "core/calculators/NumberInput.h"
#include "core/operations/Rate.h"
#include "ui/calculators/PriceInputs.h"
#include "ui/calculators/ScheduleFrm.h"
#include "ui/calculators/UpDown.h"
#include "ui/forms/GuardedCommand.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

TLoanFraBase::TLoanFraBase(QWidget* parent) : QWidget(parent), m_grid(new QGridLayout(this)) {
    m_grid->setHorizontalSpacing(6);
    m_grid->setVerticalSpacing(6);
}

QLabel* TLoanFraBase::AddLabel(const QString& caption, int row, int column) {
    auto* label = new QLabel(caption, this);
    m_grid->addWidget(label, row, column, Qt::AlignRight);
    return label;
}

int TLoanFraBase::BuildCommon(const QString& typeCaption, const QString& shareCaption) {
    m_prices = new TPriceInputs(this, m_grid, 0);

    m_loanType = new QComboBox(this);
    m_loanType->setObjectName(QStringLiteral("ComboBox1"));
    m_loanType->addItems({QStringLiteral("个人住房"), QStringLiteral("营业房")});
    m_loanType->setCurrentIndex(0);
    AddLabel(typeCaption, 3, 0);
    m_grid->addWidget(m_loanType, 3, 1);

    m_share = NewInputBox(this, "EdtRate1");
    m_share->setMinimumWidth(40);
    m_share->setText(QStringLiteral("8"));
    // The share starts at 8, and its arrows are given the bounds 1 and 10.
    m_upDown = new TUpDown(m_share, 1, 10, this);
    m_upDown->setObjectName(QStringLiteral("UpDown1"));
    auto* shareBox = new QHBoxLayout;
    shareBox->setSpacing(1);
    shareBox->addWidget(m_share);
    shareBox->addWidget(m_upDown);
    shareBox->addWidget(new QLabel(QStringLiteral(" 成"), this));
    AddLabel(shareCaption, 3, 3);
    m_grid->addLayout(shareBox, 3, 4, 1, 2);

    m_equalInstalment = new QRadioButton(QStringLiteral("等额本息"), this);
    m_equalInstalment->setObjectName(QStringLiteral("RbEqualInstalment1"));
    m_equalPrincipal = new QRadioButton(QStringLiteral("等额本金"), this);
    m_equalPrincipal->setObjectName(QStringLiteral("RbEqualPrincipal1"));
    auto* ways = new QButtonGroup(this);
    ways->addButton(m_equalInstalment);
    ways->addButton(m_equalPrincipal);
    // Equal instalments is checked first, so Repayment reports EqualInstalment until the other way
    // is picked.
    m_equalInstalment->setChecked(true);
    m_calc = new QPushButton(QStringLiteral("计算"), this);
    m_calc->setObjectName(QStringLiteral("Button1"));
    m_schedule = new QPushButton(QStringLiteral("还款明细"), this);
    m_schedule->setObjectName(QStringLiteral("BtnSchedule1"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("还款方式:"), this));
    row->addWidget(m_equalInstalment);
    row->addWidget(m_equalPrincipal);
    row->addStretch(1);
    row->addWidget(m_calc);
    row->addWidget(m_schedule);
    m_grid->addLayout(row, 5, 0, 1, 6);

    ConnectGuarded(m_loanType, &QComboBox::activated, this, [this] { LoadTerms(); });
    // Only the equal-principal button is watched. In this two-button exclusive group, its toggled
    // signal fires on every change of the way of repaying.
    ConnectGuarded(m_equalPrincipal, &QRadioButton::toggled, this, [this] { RepaymentChanged(); });
    ConnectGuarded(m_calc, &QPushButton::clicked, this, &TLoanFraBase::Calculate);
    ConnectGuarded(m_schedule, &QPushButton::clicked, this, &TLoanFraBase::ShowSchedule);
    // Rows 0 to 5 are now spoken for: the price rows above 3, the loan type and share at 3, the
    // subclass's term row at 4 and the repayment row at 5.
    return 6;
}

TRepayment TLoanFraBase::Repayment() const {
    return m_equalPrincipal->isChecked() ? TRepayment::EqualPrincipal : TRepayment::EqualInstalment;
}

void TLoanFraBase::SetRepayment(TRepayment way) {
    (way == TRepayment::EqualPrincipal ? m_equalPrincipal : m_equalInstalment)->setChecked(true);
}

void TLoanFraBase::FillTerms(QComboBox* list, int tableId, bool selectFirst) {
    list->clear();
    // The old terms of this list are dropped before the reload. The list then holds only what this
    // table gives, possibly nothing.
    m_terms.remove(list);
    QList<TLoanTerm> terms;
    for (const RRate& rate : TRate().LoadRates(tableId))
        terms << TLoanTerm::From(rate);
    for (const TLoanTerm& term : terms)
        list->addItem(QStringLiteral("%1年(%2)期").arg(term.Years).arg(term.Months));
    m_terms.insert(list, terms);
    // With no terms, or when selectFirst is false, the list is left with no choice (index -1).
    list->setCurrentIndex(selectFirst && !terms.isEmpty() ? 0 : -1);
}

TLoanTerm TLoanFraBase::TermOf(QComboBox* list) const {
    // value gives an empty list for a combo box never filled, which raises the same error as an
    // empty table.
    const QList<TLoanTerm> terms = m_terms.value(list);
    if (terms.isEmpty())
        throw EOrbelError(QStringLiteral("利率表中没有任何贷款期限,无法计算.\r\n"
                                         "请在“选项”的“利率设置”中填写利率表."));
    const int index = list->currentIndex();
    // An index out of range, such as -1 when nothing is chosen, falls back to the first term.
    return terms.value(index < 0 || index >= terms.size() ? 0 : index);
}

int TLoanFraBase::TableId(int loanTypeIndex, bool providentFund) {
    // Index 1 is "营业房". Tables 0 and 1 serve the ordinary loan and 2 and 3 the provident-fund
    // loan; for example, a provident-fund loan on "个人住房" reads table 3.
    const bool business = loanTypeIndex == 1;
    if (providentFund)
        return business ? 2 : 3;
    return business ? 0 : 1;
}

TAmount TLoanFraBase::ReadShare() const {
    return TNumberInput::Read(m_share->text(), TNumberInput::TRange::Share);
}

void TLoanFraBase::Calculate() {
    RunGuarded([this] { Compute(); });
}

void TLoanFraBase::ShowSchedule() {
    RunGuarded([this] {
        // Compute runs first so the output boxes agree with the schedule shown. If it raises, no
        // window opens.
        Compute();
        const TSchedule rows = ComputeSchedule();
        TScheduleFrm window(rows, Repayment(), this);
        window.exec();
    });
}
