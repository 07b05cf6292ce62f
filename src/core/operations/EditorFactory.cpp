/*
 * Holds a program-wide factory and a per-thread one that takes precedence, so one thread can use
 * scripted editors without affecting the others; neither pointer is owned.
 */
#include "core/operations/EditorFactory.h"

#include "core/app/Error.h"

namespace {

TEditorFactory* g_factory = nullptr;
thread_local TEditorFactory* t_factory = nullptr;

} // namespace

TEditorFactory& EditorFactory() {
    if (t_factory)
        return *t_factory;
    if (!g_factory)
        throw EOrbelError(QStringLiteral("没有可用的编辑窗口."));
    return *g_factory;
}

void SetThreadEditorFactory(TEditorFactory* factory) {
    t_factory = factory;
}

void SetEditorFactory(TEditorFactory* factory) {
    g_factory = factory;
}
