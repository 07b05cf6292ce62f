#pragma once

#include "ScreenRegistry.h"

// The login, password, operator and company dialogs, and the reminder and
// recycle box windows, over the demonstration database.
TScreen LoginScreen();
TScreen PasswordChangerScreen();
TScreen OperatorsScreen();
TScreen OperatorEditorScreen();
TScreen CompanyEditScreen();
TScreen CompanyReadOnlyScreen();
TScreen RemindersScreen();
// The reminder window on its "待跟进" group, as the broker liqiang sees it.
TScreen RemindersStaleScreen();
TScreen RecycleBoxScreen();
