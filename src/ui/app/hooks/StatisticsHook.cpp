/*
 * Fills the statistics hook with a window that is not modal and deletes itself when closed, so
 * several can be open at once.
 */
#include "ui/app/hooks/StatisticsHook.h"

#include "ui/app/MainHooks.h"
#include "ui/statistics/StatisticianFrm.h"

void InstallStatistics() {
    TMainHooks::Statistics = [](QWidget* parent) {
        auto* window = new TStatisticianFrm(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    };
}
