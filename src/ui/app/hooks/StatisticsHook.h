#pragma once

// Offers the statistics window to the main window's command "房源及客户统计".
void InstallStatistics();
