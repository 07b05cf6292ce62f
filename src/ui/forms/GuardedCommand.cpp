#include "ui/forms/GuardedCommand.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"

void RunGuarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const EAbort&) {
    } catch (const EOrbelError& e) {
        ShowInfo(e.Message());
    }
}
