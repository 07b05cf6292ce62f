#pragma once

#include "core/reports/RepTemplate.h"

#include <QList>

// The report templates every agency starts with, made by code on the template
// model. Group 0 reads the house list as d0 (its photos as d1), group 2 the
// client list as d0 (its follow-ups as d1).
struct TStarterReport {
    int group;
    QString title;
    QString oldTitle; // the title an older database gave the same report, if any
    TRepTemplate design;
};

class TStarterReports {
  public:
    // "房源资料单", "房源列表", "房源推荐单", "客户资料单", "客户列表".
    static QList<TStarterReport> All();

    static TRepTemplate HouseSheet();
    static TRepTemplate HouseList();
    static TRepTemplate HouseRecommendation();
    static TRepTemplate ClientSheet();
    static TRepTemplate ClientList();
};
