#include "core/app/ShowAndRetry.h"

#include "core/app/Error.h"
#include "core/app/Messenger.h"

namespace {

// An empty message, as a silent stop gives, shows nothing; a null show falls back to ShowInfo.
void Report(void (*show)(const QString&), const QString& message) {
    if (message.isEmpty())
        return;
    (show ? show : ShowInfo)(message);
}

} // namespace

bool ShowAndRetry(const std::function<bool()>& execute, const std::function<void()>& save,
                  const std::function<void()>& cancel, void (*show)(const QString&)) {
    // Each failed save is followed by cancel and by the message, and then the editor is executed
    // again.
    while (execute()) {
        QString message;
        try {
            save();
            return true;
        } catch (const EOrbelError& e) {
            message = e.Message();
        } catch (const std::exception& e) {
            message = QString::fromUtf8(e.what());
        }
        if (cancel)
            cancel();
        Report(show, message);
    }
    return false;
}
