/*
 * Opens SQLite files directly through the C library and computes a table checksum that does not
 * depend on row order. TSqliteFile owns one connection. DigestSqliteTable selects the schema's
 * columns and feeds each value through AddColumn into a TTableDigest, chosen by the column's kind.
 * Each row is then ended, and its hash is added into two 64-bit sums. Date-time texts are brought
 * to one canonical form first, so values that parse to the same moment give the same checksum.
 */
#include "core/maintenance/BackupSqlite.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/RowHash.h"

#include <QVariant>
#include <QtEndian>

#include <sqlite3.h>

#include <cstring>

TSqliteFile::TSqliteFile(const QString& path, bool writable) {
    // A file of this kind is opened, used and closed by one thread: its connection
    // needs no lock of its own, which every column read would otherwise take.
    const int flags =
        (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
        SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    // sqlite3_open_v2 can leave a handle even when it fails; the message is read from that handle
    // before it is closed.
    if (rc != SQLITE_OK) {
        const QString message = SqliteMessage(m_db);
        sqlite3_close_v2(m_db);
        m_db = nullptr;
        throw EOrbelError(message);
    }
    sqlite3_extended_result_codes(m_db, 1);
}

TSqliteFile::~TSqliteFile() {
    if (m_db)
        sqlite3_close_v2(m_db);
}

void TSqliteFile::Exec(const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : SqliteMessage(m_db);
        sqlite3_free(error);
        throw EOrbelError(message);
    }
}

void TSqliteFile::Close() {
    if (!m_db)
        return;
    sqlite3* db = m_db;
    // The member is cleared first, so the destructor never closes this handle a second time, even
    // when this method throws.
    m_db = nullptr;
    // sqlite3_close fails while statements are still open. The handle then goes to
    // sqlite3_close_v2, which closes it once those statements finish, and the error is raised.
    if (sqlite3_close(db) != SQLITE_OK) {
        const QString message = SqliteMessage(db);
        sqlite3_close_v2(db);
        throw EOrbelError(message);
    }
}

bool TTableDigest::AlgorithmNamed(const QString& name, TAlgorithm& algorithm) {
    // An empty name, as in the first backup files, means MD5; an unknown name returns false and
    // leaves algorithm unchanged.
    if (name.isEmpty() || name == NameOf(TAlgorithm::Md5))
        algorithm = TAlgorithm::Md5;
    else if (name == NameOf(TAlgorithm::RowHash))
        algorithm = TAlgorithm::RowHash;
    else
        return false;
    return true;
}

QString TTableDigest::NameOf(TAlgorithm algorithm) {
    return algorithm == TAlgorithm::Md5 ? QStringLiteral("md5") : QStringLiteral("rowhash128");
}

// The row's bytes gathered in m_row are hashed to 128 bits, and the two halves are added into the
// two sums. Because addition does not depend on order, the table result does not depend on row
// order. m_used is reset for the next row.
void TTableDigest::EndRow() {
    if (m_algorithm == TAlgorithm::RowHash) {
        const TRowHash::TValue digest = TRowHash::Of(m_row.data(), m_used);
        m_sum[0] += digest.low;
        m_sum[1] += digest.high;
    } else {
        // One hash object per thread, reset for every row, rather than one made
        // and dropped per row.
        thread_local QCryptographicHash hash(QCryptographicHash::Md5);
        hash.reset();
        hash.addData(QByteArrayView(m_row.data(), m_used));
        const QByteArrayView digest = hash.resultView();
        // The 16-byte MD5 digest is read as two little-endian 64-bit numbers: bytes 0 to 7, then
        // bytes 8 to 15.
        m_sum[0] += qFromLittleEndian<quint64>(digest.data());
        m_sum[1] += qFromLittleEndian<quint64>(digest.data() + 8);
    }
    m_used = 0;
    ++m_rows;
}

// Each sum is written as 16 zero-padded hex digits, giving 32 characters; a first sum of 255
// appears as fourteen zeros followed by ff.
QString TTableDigest::Result() const {
    return QStringLiteral("%1%2")
        .arg(m_sum[0], 16, 16, QLatin1Char('0'))
        .arg(m_sum[1], 16, 16, QLatin1Char('0'));
}

namespace {

bool IsDigits(const char* s, int from, int to) {
    for (int i = from; i < to; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
    }
    return true;
}

} // namespace

// Only the length, the separator positions and the four year digits are checked; this quick test
// lets most stored values skip the slower parsing.
bool IsCanonicalDateTime(const char* text, qsizetype size) {
    return size == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
           text[16] == ':' && IsDigits(text, 0, 4);
}

QByteArray CanonicalDateTime(const char* text, qsizetype size) {
    if (IsCanonicalDateTime(text, size))
        return QByteArray(text, size);
    const QString value = QString::fromUtf8(text, size).trimmed();
    // The forms are tried in order and the first valid parse wins; a date alone parses with the
    // last form and gets a midnight time.
    static const char* const kForms[] = {"yyyy-MM-dd hh:mm:ss",     "yyyy-MM-ddThh:mm:ss",
                                         "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-ddThh:mm:ss.zzz",
                                         "yyyy-MM-dd hh:mm",        "yyyy-MM-dd"};
    for (const char* form : kForms) {
        const QDateTime parsed = QDateTime::fromString(value, QLatin1String(form));
        if (parsed.isValid())
            return parsed.toString(QLatin1String(kDbDateTimeFormat)).toUtf8();
    }
    // A text that none of the forms accept is digested unchanged.
    return QByteArray(text, size);
}

QString QuotedColumns(const QList<TSchemaColumn>& columns, bool server) {
    QStringList names;
    for (const TSchemaColumn& c : columns)
        names << QLatin1Char('"') + (server ? c.name.toLower() : c.name) + QLatin1Char('"');
    return names.join(QStringLiteral(", "));
}

namespace {

bool IsNull(sqlite3_stmt* st, int i) {
    return sqlite3_column_type(st, i) == SQLITE_NULL;
}

// One value of a row by the kind of its column. The value is read first and its
// type asked for only when it reads as zero or nothing, which a NULL does; so
// most values cost one call into the library rather than two.
void AddColumn(TTableDigest& digest, sqlite3_stmt* st, int i, char kind, bool utf8File) {
    switch (kind) {
    case 'i':
    case 'b': {
        const qint64 value = sqlite3_column_int64(st, i);
        if (value == 0 && IsNull(st, i))
            digest.AddNull();
        else
            digest.AddInt(value);
        return;
    }
    case 'f': {
        const double value = sqlite3_column_double(st, i);
        if (value == 0 && IsNull(st, i))
            digest.AddNull();
        else
            digest.AddFloat(value);
        return;
    }
    case 'x': {
        const char* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
        // A zero-length blob also yields a null pointer, so the type check is what tells an empty
        // blob from NULL.
        if (!bytes && IsNull(st, i))
            digest.AddNull();
        else
            digest.AddBlob(bytes, sqlite3_column_bytes(st, i));
        return;
    }
    default:
        break;
    }
    // In a UTF-8 file a text is read as bytes, so the library need not copy it to
    // end it with a zero.
    const char* text = utf8File ? static_cast<const char*>(sqlite3_column_blob(st, i))
                                : reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    if (!text && IsNull(st, i)) {
        digest.AddNull();
        return;
    }
    const int size = sqlite3_column_bytes(st, i);
    // Kind d marks a date-time column, and only texts that fail the quick canonical test are
    // rewritten.
    if (kind == 'd' && !IsCanonicalDateTime(text, size)) {
        const QByteArray canonical = CanonicalDateTime(text, size);
        digest.AddText(canonical.constData(), canonical.size());
        return;
    }
    digest.AddText(text, size);
}

} // namespace

TTableDigest DigestSqliteTable(sqlite3* db, const QString& table,
                               const QList<TSchemaColumn>& columns,
                               TTableDigest::TAlgorithm algorithm) {
    // Columns are selected in schema order with their names as given, so the digest's layout
    // follows the schema and not the file.
    TSqliteStatement select(
        db, QStringLiteral("select %1 from \"%2\"").arg(QuotedColumns(columns, false), table));
    sqlite3_stmt* st = select.Handle();
    QByteArray kinds;
    for (const TSchemaColumn& c : columns)
        kinds.append(c.kind);
    // The encoding is asked once per table, before any row is read.
    TSqliteStatement encoding(db, QStringLiteral("PRAGMA encoding"));
    const bool utf8File =
        encoding.Step() &&
        qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(encoding.Handle(), 0)),
                "UTF-8") == 0;
    TTableDigest digest(algorithm);
    // Every row is closed with EndRow, so the digest's row count equals the number of rows the
    // select returned.
    while (select.Step()) {
        for (int i = 0; i < kinds.size(); ++i)
            AddColumn(digest, st, i, kinds[i], utf8File);
        digest.EndRow();
    }
    return digest;
}
