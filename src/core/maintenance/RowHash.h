#pragma once

#include <QtGlobal>

// A fast 128-bit hash of a byte string, for the checksums of backup files: not
// meant to withstand a deliberate forger, only to catch damaged or changed rows.
// Two lanes of 64-bit multiply-and-fold mixing over 16-byte words, seeded with the
// length; reads the bytes as little-endian words, so the result is the same on
// every machine.
class TRowHash {
  public:
    struct TValue {
        quint64 low = 0;
        quint64 high = 0;
    };

    static TValue Of(const char* bytes, qsizetype size);
};
