/*
 * Registers calculator, repayment schedule, options and tax editor screens, each built by a
 * function that fills in values and computes before the window is shown. All calculator screens
 * share one builder that takes the tab and the repayment method. Options screens get one name per
 * page, numbered from 1 in the order PageEntries returns them.
 */
#include "CalculatorScreens.h"

#include "core/calculators/LoanMath.h"
#include "core/operations/Rate.h"
#include "ui/calculators/CalculatorFrm.h"
#include "ui/calculators/ScheduleFrm.h"
#include "ui/settings/OptionsFrm.h"
#include "ui/settings/TaxEditorFrm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The calculator for a house of 96 m² at 12,500 yuan/m², worked out on `tab`.
TScreen Calculator(int tab, bool equalPrincipal) {
    auto window = std::make_unique<TCalculatorFrm>();
    window->SetArea(96);
    window->SetPrice(TAmount::FromYuan(12500));
    window->Pages()->setCurrentIndex(tab);
    QWidget* page = window->Pages()->widget(tab);
    // Only pages that have this combo get it set; on the other pages findChild returns null and
    // the step is skipped.
    if (auto* share = page->findChild<QComboBox*>(QStringLiteral("CmbxGjRate1")))
        share->setCurrentIndex(3);
    // Twenty years, the term most buyers ask about.
    for (QComboBox* terms : page->findChildren<QComboBox*>()) {
        // Every combo whose name contains Year and which has more than 19 entries is set, so all
        // term choices on the page agree.
        if (terms->objectName().contains(QStringLiteral("Year")) && terms->count() > 19)
            terms->setCurrentIndex(19);
    }
    if (equalPrincipal)
        page->findChild<QRadioButton*>(QStringLiteral("RbEqualPrincipal1"))->setChecked(true);
    // Clicking the page's compute button fills in the results before the window is shown.
    page->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    return TScreen{std::move(window), {}};
}

TScreen Schedule() {
    const RRates rates = TRate().LoadRates(1);
    // value() gives a default entry when fewer than 20 rates are loaded. With no rates at all the
    // term stays default-constructed.
    const TLoanTerm term = rates.isEmpty() ? TLoanTerm{} : TLoanTerm::From(rates.value(19));
    const TAmount loan = TAmount::FromYuan(840000);
    return TScreen{
        std::make_unique<TScheduleFrm>(LoanMath::Schedule(TRepayment::EqualPrincipal, loan, term),
                                       TRepayment::EqualPrincipal),
        {}};
}

TScreen Options(const QString& page) {
    auto window = std::make_unique<TOptionsFrm>();
    window->SelectPage(page);
    return TScreen{std::move(window), {}};
}

TScreen TaxEditor() {
    auto editor = std::make_unique<TTaxEditorFrm>();
    editor->SetCaption(QStringLiteral("修改"));
    editor->SetValues({QStringLiteral("契税(首套140平方米及以下)"), 1, 0, 3, 0});
    return TScreen{std::move(editor), {}};
}

} // namespace

void RegisterCalculatorScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("calculators_anjie"), [] { return Calculator(0, false); });
    registry.Add(QStringLiteral("calculators_anjie_principal"), [] { return Calculator(0, true); });
    registry.Add(QStringLiteral("calculators_gongjijin"), [] { return Calculator(1, false); });
    registry.Add(QStringLiteral("calculators_zuhe"), [] { return Calculator(2, false); });
    registry.Add(QStringLiteral("calculators_zuhe_principal"), [] { return Calculator(2, true); });
    registry.Add(QStringLiteral("calculators_shuilv"), [] { return Calculator(3, false); });
    registry.Add(QStringLiteral("calculators_schedule"), Schedule);
    const QList<TOptionsFrm::TPageEntry> pages = TOptionsFrm::PageEntries();
    for (int i = 0; i < pages.size(); ++i) {
        const QString title = pages[i].Title;
        // The title is captured by value, so each lambda keeps its own page after the loop ends.
        registry.Add(QStringLiteral("settings_options_%1").arg(i + 1),
                     [title] { return Options(title); });
    }
    registry.Add(QStringLiteral("settings_tax_editor"), TaxEditor);
}
