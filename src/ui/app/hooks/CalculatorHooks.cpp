#include "ui/app/hooks/CalculatorHooks.h"

#include "ui/app/MainHooks.h"
#include "ui/calculators/CalculatorFrm.h"
#include "ui/screens/lists/HouseCenterFra.h"
#include "ui/settings/OptionsFrm.h"

#include <QApplication>

// Fills the calculator and options hooks with modal windows. The house list's calculator opens
// over whichever window is active and starts from the house's area and unit price.
void InstallCalculatorAndOptions() {
    TMainHooks::Calculator = [](QWidget* parent) {
        TCalculatorFrm window(parent);
        window.exec();
    };
    THouseCenterFra::PurchaseCalculator = [](int area, int unitPrice) {
        TCalculatorFrm::ShowFor(area, unitPrice, QApplication::activeWindow());
    };
    TMainHooks::Options = [](QWidget* parent) {
        TOptionsFrm window(parent);
        window.exec();
    };
}
