#include "core/maintenance/RowHash.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr quint64 kK0 = 0xa0761d6478bd642full;
constexpr quint64 kK1 = 0xe7037ed1a0b428dbull;
constexpr quint64 kK2 = 0x8ebc6af09c88c6e3ull;
constexpr quint64 kK3 = 0x589965cc75374cc3ull;
constexpr quint64 kK4 = 0x1d8e4e27c47d124full;
constexpr quint64 kK5 = 0x9e3779b97f4a7c15ull;

// The full 128-bit product of two words, its halves folded into one word.
inline quint64 Mix(quint64 a, quint64 b) {
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return quint64(product) ^ quint64(product >> 64);
}

inline quint64 Word(const char* p) {
    return qFromLittleEndian<quint64>(p);
}

} // namespace

TRowHash::TValue TRowHash::Of(const char* bytes, qsizetype size) {
    const quint64 length = quint64(size);
    quint64 s0 = Mix(length ^ kK0, kK1);
    quint64 s1 = Mix(length ^ kK2, kK3);
    qsizetype at = 0;
    for (; size - at >= 16; at += 16) {
        const quint64 a = Word(bytes + at), b = Word(bytes + at + 8);
        s0 = Mix(a ^ kK1, b ^ s0);
        s1 = Mix(b ^ kK2, a ^ s1);
    }
    if (at < size) {
        // The last words padded with zeros; the length seeded above tells the
        // padding from real zero bytes.
        char tail[16] = {};
        std::memcpy(tail, bytes + at, size_t(size - at));
        const quint64 a = Word(tail), b = Word(tail + 8);
        s0 = Mix(a ^ kK1, b ^ s0);
        s1 = Mix(b ^ kK2, a ^ s1);
    }
    TValue value;
    value.low = Mix(s0 ^ kK4, s1 ^ kK5);
    value.high = Mix(s1 ^ kK3, value.low ^ kK0);
    return value;
}
