/*
 * Registers a factory that opens a new statistics window over the given parent; the window is
 * deleted when it is closed.
 */
#include "statistics/StatisticsHook.h"

#include "app/MainHooks.h"
#include "statistics/StatisticianFrm.h"

void InstallStatistics() {
    TMainHooks::Statistics = [](QWidget* parent) {
        auto* window = new TStatisticianFrm(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    };
}
