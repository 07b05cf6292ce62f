#pragma once

#include <QStringList>

#include <functional>

class TDatabase;

// Deletes all house data or all client data in one transaction, so an agency can
// start without the demonstration rows. Operators, settings, the company record,
// report templates and the backup settings are never touched.
class TDataCleaner {
  public:
    enum TScope { Houses, Clients };

    // The statements of a scope, in the order they run.
    static QStringList Statements(TScope scope);
    // Runs the statements, then `reload` (the lists on screen), then commits. Any
    // error rolls everything back and is passed on.
    static void Clear(TDatabase& db, TScope scope, const std::function<void()>& reload = {});
};
