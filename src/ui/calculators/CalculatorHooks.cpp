/*
 * Installs the calculator and options windows into the hooks the main window and the house list
 * call. Each hook opens a modal window that lasts only until it closes.
 */
#include "calculators/CalculatorHooks.h"

#include "app/MainHooks.h"
#include "calculators/CalculatorFrm.h"
#include "screens/HouseCenterFra.h"
#include "settings/OptionsFrm.h"

#include <QApplication>

void InstallCalculatorAndOptions() {
    TMainHooks::Calculator = [](QWidget* parent) {
        TCalculatorFrm window(parent);
        window.exec();
    };
    // This hook is given no parent, so the window takes whichever window is active.
    THouseCenterFra::PurchaseCalculator = [](int area, int unitPrice) {
        TCalculatorFrm::ShowFor(area, unitPrice, QApplication::activeWindow());
    };
    TMainHooks::Options = [](QWidget* parent) {
        TOptionsFrm window(parent);
        window.exec();
    };
}
