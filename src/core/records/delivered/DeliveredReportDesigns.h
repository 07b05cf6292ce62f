#pragma once

class TDatabase;

// The designs of the starter report templates: "房源资料单", "房源列表",
// "房源推荐单" (group 0), "客户资料单", "客户列表" (group 2). A template of that
// title (or of the title an older database gave it) that was never designed gets
// the design; a missing one is added; a template the agency has designed is
// left as it is.
class TDeliveredReportDesigns {
  public:
    static void Install(TDatabase& db);
};
