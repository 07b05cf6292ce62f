#include "core/maintenance/BackupSqlite.h"

#include "core/app/Error.h"
#include "core/data/Database.h"

#include <QVariant>
#include <QtEndian>

#include <sqlite3.h>

#include <cstring>

TSqliteFile::TSqliteFile(const QString& path, bool writable) {
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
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
    m_db = nullptr;
    if (sqlite3_close(db) != SQLITE_OK) {
        const QString message = SqliteMessage(db);
        sqlite3_close_v2(db);
        throw EOrbelError(message);
    }
}

void TTableDigest::AddNull() {
    m_row.append(QByteArrayView("N", 1));
}

void TTableDigest::AddInt(qint64 value) {
    char bytes[9] = {'I'};
    qToLittleEndian(value, bytes + 1);
    m_row.append(QByteArrayView(bytes, 9));
}

void TTableDigest::AddFloat(double value) {
    char bytes[9] = {'F'};
    std::memcpy(bytes + 1, &value, 8);
    m_row.append(QByteArrayView(bytes, 9));
}

void TTableDigest::AddText(const char* utf8, qsizetype size) {
    char head[5] = {'T'};
    qToLittleEndian(quint32(size), head + 1);
    m_row.append(QByteArrayView(head, 5));
    m_row.append(QByteArrayView(utf8, size));
}

void TTableDigest::AddBlob(const char* bytes, qsizetype size) {
    char head[5] = {'X'};
    qToLittleEndian(quint32(size), head + 1);
    m_row.append(QByteArrayView(head, 5));
    m_row.append(QByteArrayView(bytes, size));
}

void TTableDigest::EndRow() {
    // One hash object per thread, reset for every row, rather than one made and
    // dropped per row; the row buffer keeps its capacity from row to row.
    thread_local QCryptographicHash hash(QCryptographicHash::Md5);
    hash.reset();
    hash.addData(m_row);
    const QByteArrayView digest = hash.resultView();
    m_sum[0] += qFromLittleEndian<quint64>(digest.data());
    m_sum[1] += qFromLittleEndian<quint64>(digest.data() + 8);
    m_row.resize(0);
    ++m_rows;
}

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

QByteArray CanonicalDateTime(const char* text, qsizetype size) {
    // The usual case, checked without parsing: yyyy-MM-dd hh:mm:ss.
    if (size == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
        text[16] == ':' && IsDigits(text, 0, 4))
        return QByteArray(text, size);
    const QString value = QString::fromUtf8(text, size).trimmed();
    static const char* const kForms[] = {"yyyy-MM-dd hh:mm:ss",     "yyyy-MM-ddThh:mm:ss",
                                         "yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-ddThh:mm:ss.zzz",
                                         "yyyy-MM-dd hh:mm",        "yyyy-MM-dd"};
    for (const char* form : kForms) {
        const QDateTime parsed = QDateTime::fromString(value, QLatin1String(form));
        if (parsed.isValid())
            return parsed.toString(QLatin1String(kDbDateTimeFormat)).toUtf8();
    }
    return QByteArray(text, size);
}

QString QuotedColumns(const QList<TSchemaColumn>& columns, bool server) {
    QStringList names;
    for (const TSchemaColumn& c : columns)
        names << QLatin1Char('"') + (server ? c.name.toLower() : c.name) + QLatin1Char('"');
    return names.join(QStringLiteral(", "));
}

TTableDigest DigestSqliteTable(sqlite3* db, const QString& table,
                               const QList<TSchemaColumn>& columns) {
    TSqliteStatement select(
        db, QStringLiteral("select %1 from \"%2\"").arg(QuotedColumns(columns, false), table));
    sqlite3_stmt* st = select.Handle();
    TTableDigest digest;
    while (select.Step()) {
        for (int i = 0; i < columns.size(); ++i) {
            if (sqlite3_column_type(st, i) == SQLITE_NULL) {
                digest.AddNull();
                continue;
            }
            switch (columns[i].kind) {
            case 'i':
            case 'b':
                digest.AddInt(sqlite3_column_int64(st, i));
                break;
            case 'f':
                digest.AddFloat(sqlite3_column_double(st, i));
                break;
            case 'x': {
                const char* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
                digest.AddBlob(bytes, sqlite3_column_bytes(st, i));
                break;
            }
            case 'd': {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                const QByteArray canonical = CanonicalDateTime(text, sqlite3_column_bytes(st, i));
                digest.AddText(canonical.constData(), canonical.size());
                break;
            }
            default: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                digest.AddText(text, sqlite3_column_bytes(st, i));
            }
            }
        }
        digest.EndRow();
    }
    return digest;
}
