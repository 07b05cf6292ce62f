/*
 * Fills the screen registry with every named screen the tool can make. The toolkit, operator,
 * photo and reminder screens are added here one by one, and the other areas through their own
 * Register functions. Each name starts with its area, such as operators_, screens_ or operations_,
 * followed by the window or view it shows.
 */
#include "BackupScreens.h"
#include "CalculatorScreens.h"
#include "ConfidentialScreens.h"
#include "DesignerScreens.h"
#include "DetailScreens.h"
#include "EditorScreens.h"
#include "ExtrasScreens.h"
#include "GridDialogScreens.h"
#include "HelpScreens.h"
#include "ImportScreens.h"
#include "MainScreens.h"
#include "OperatorScreens.h"
#include "PhotoScreens.h"
#include "PickerScreens.h"
#include "ReportScreens.h"
#include "ScreenRegistry.h"
#include "StatisticsScreens.h"
#include "ToolkitScreens.h"

// Each Add here receives a factory function rather than a window. None of these factories is
// called while registering, so the windows they make and the database changes they seed happen
// only when a screen is asked for.
void RegisterScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("toolkit_zyDBGrid_houses"), HouseGridScreen);
    registry.Add(QStringLiteral("toolkit_zyDBGrid_menu"), HouseGridMenuScreen);
    registry.Add(QStringLiteral("toolkit_zyGridcx_clients"), ClientGridcxScreen);
    registry.Add(QStringLiteral("operators_login"), LoginScreen);
    registry.Add(QStringLiteral("operators_password"), PasswordChangerScreen);
    registry.Add(QStringLiteral("operators_list"), OperatorsScreen);
    registry.Add(QStringLiteral("operators_editor"), OperatorEditorScreen);
    registry.Add(QStringLiteral("operators_company"), CompanyEditScreen);
    registry.Add(QStringLiteral("operators_company_readonly"), CompanyReadOnlyScreen);
    RegisterDetailScreens(registry);
    registry.Add(QStringLiteral("screens_ImgMgrFrm"), ImageManagerScreen);
    registry.Add(QStringLiteral("screens_ImgMgrFrm_menu"), ImageManagerMenuScreen);
    registry.Add(QStringLiteral("screens_ImageDlgFrm"), ImageDialogScreen);
    registry.Add(QStringLiteral("screens_HouseImageFra"), HouseImagePageScreen);
    RegisterEditorScreens(registry);
    registry.Add(QStringLiteral("operations_reminders"), RemindersScreen);
    registry.Add(QStringLiteral("operations_reminders_stale"), RemindersStaleScreen);
    registry.Add(QStringLiteral("operations_recyclebox"), RecycleBoxScreen);
    RegisterPickerScreens(registry);
    RegisterMainScreens(registry);
    RegisterCalculatorScreens(registry);
    RegisterStatisticsScreens(registry);
    RegisterReportScreens(registry);
    RegisterBackupScreens(registry);
    RegisterImportScreens(registry);
    RegisterExtrasScreens(registry);
    RegisterDesignerScreens(registry);
    RegisterGridDialogScreens(registry);
    RegisterConfidentialScreens(registry);
    RegisterHelpScreens(registry);
}
