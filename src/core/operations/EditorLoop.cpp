/*
 * Adapts a modal dialog to ShowAndRetry, where each round shows the dialog through Execute and
 * passes on its result.
 */
#include "core/operations/EditorLoop.h"

#include "core/app/ShowAndRetry.h"
#include "core/operations/ModalDialog.h"

bool RunEditor(TModalDialog& editor, const std::function<void()>& save,
               const std::function<void()>& cancel, void (*show)(const QString&)) {
    return ShowAndRetry([&editor] { return editor.Execute(); }, save, cancel, show);
}
