#pragma once

#include <QStringList>

// The tips of the daily tip window, in their fixed order.
const QStringList& DailyTips();
// One tip chosen at random, each with the same chance.
QString RandomDailyTip();
