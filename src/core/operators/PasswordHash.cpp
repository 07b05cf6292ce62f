/*
 * Builds and checks pbkdf2-sha256 strings. Make draws a random salt and calls Derive. Matches has
 * Parse split a stored value back into count, salt and hash, then derives again. A value Parse
 * rejects is treated as plain text. Derive adds its iterations to one atomic counter, so
 * RoundsSpent counts every check, including the one MatchesNothing runs.
 */
#include "core/operators/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <atomic>

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// A stored count above this is not one we wrote; refusing it keeps a damaged or
// planted value from stalling the login.
constexpr int kMaxIterations = 10'000'000;

// Relaxed order is enough: only the total is read, and nothing else is ordered by it.
std::atomic<qint64> g_roundsSpent{0};

QByteArray FromBase64(const QString& text, bool* ok) {
    // Any invalid base64 character makes ok false and yields an empty array, not a partial decode.
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    *ok = bool(result);
    return *ok ? *result : QByteArray();
}

} // namespace

QString TPasswordHash::Make(const QString& password, int iterations) {
    // 16 random bytes encode to 24 base64 characters and the 32-byte hash to 44. A default hash is
    // therefore the prefix, 75000, $, 24 characters, $, and 44 characters.
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = Derive(password, salt, iterations);
    return QLatin1String(kPrefix) + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') +
           QString::fromLatin1(hash.toBase64());
}

bool TPasswordHash::IsHash(const QString& stored) {
    TParts parts;
    return Parse(stored, parts);
}

bool TPasswordHash::Matches(const QString& stored, const QString& password) {
    TParts parts;
    // Unparseable text, a damaged hash included, is compared as plain text.
    if (!Parse(stored, parts))
        return stored == password;
    return SameBytes(Derive(password, parts.Salt, parts.Iterations), parts.Hash);
}

bool TPasswordHash::MatchesNothing(const QString& password) {
    static const QByteArray salt(kSaltBytes, '\0');
    Derive(password, salt, kIterations);
    return false;
}

bool TPasswordHash::Parse(const QString& stored, TParts& parts) {
    if (!stored.startsWith(QLatin1String(kPrefix)))
        return false;
    // Base64 never contains $, so a well-formed value splits into exactly three fields.
    const QStringList fields = stored.mid(qsizetype(strlen(kPrefix))).split(QLatin1Char('$'));
    if (fields.size() != 3)
        return false;
    bool ok = false;
    parts.Iterations = fields[0].toInt(&ok);
    // A count of 0, a negative count or one above 10,000,000 means the value is not a hash.
    if (!ok || parts.Iterations < 1 || parts.Iterations > kMaxIterations)
        return false;
    parts.Salt = FromBase64(fields[1], &ok);
    if (!ok || parts.Salt.isEmpty())
        return false;
    parts.Hash = FromBase64(fields[2], &ok);
    return ok && parts.Hash.size() == kHashBytes;
}

qint64 TPasswordHash::RoundsSpent() {
    return g_roundsSpent.load(std::memory_order_relaxed);
}

QByteArray TPasswordHash::Derive(const QString& password, const QByteArray& salt, int iterations) {
    // Counted from the requested count, before deriving.
    g_roundsSpent.fetch_add(iterations, std::memory_order_relaxed);
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kHashBytes);
}

// Compares without stopping at the first difference, so the time taken does not
// tell how much of a guess was right.
bool TPasswordHash::SameBytes(const QByteArray& a, const QByteArray& b) {
    // Only the lengths can end the check early. In Matches both sides are 32 bytes.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
