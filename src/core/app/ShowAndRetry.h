#pragma once

#include <functional>

class QString;

// The loop of every editor window: shows it (`execute`, false when the operator
// cancels) until `save` succeeds. When `save` fails, `cancel` drops the pending
// change, the error's message is shown through `show` (ShowInfo when none is
// given; a silent stop shows nothing) and the editor comes back with everything
// the operator entered. True when a save succeeded.
bool ShowAndRetry(const std::function<bool()>& execute, const std::function<void()>& save,
                  const std::function<void()>& cancel = {}, void (*show)(const QString&) = nullptr);
