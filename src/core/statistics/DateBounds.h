#pragma once

#include <QDate>
#include <QString>

class TDatabase;

// The extra conditions that keep a count to the rows entered between two days:
// " and <column>>=<from>" and " and <column><<the day after to>", each only when
// its day is valid (an invalid day means no bound). The to day counts whole:
// every moment of it lies before the next midnight. Days are written as the
// engine's date literals.
QString DateBounds(const TDatabase& db, const QString& column, const QDate& from, const QDate& to);
