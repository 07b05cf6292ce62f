#pragma once

#include <QStringList>

class TDatabase;

// The indexes of the list searches and matches: a district or a price range is
// read from an index, not from the whole table. Part of every new database and
// a delivered step for older ones; an index added later comes with a later step
// that makes whichever index is missing.
class TSearchIndexes {
  public:
    // The statements, each making its index when it is missing.
    static QStringList Statements();
    // Runs them, in the caller's transaction.
    static void Create(TDatabase& db);
};
