#pragma once

#include <QString>

// Where grid column layouts are kept: table syscols, one text per layout number.
class TGridLayoutStore {
  public:
    // The stored text of a layout number; empty when none is stored.
    static QString Load(int number);
    // Writes the text under the number, updating the row when one exists.
    // True when exactly one row was written.
    static bool Store(int number, const QString& text);
};
