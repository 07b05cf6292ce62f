#include "core/maintenance/BackupSqlite.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/maintenance/RowHash.h"

#include <QSqlDriver>
#include <QVariant>
#include <QtEndian>

#include <sqlite3.h>

#include <cstring>

QString SqliteMessage(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

sqlite3* SqliteHandle(TDatabase& db) {
    const QVariant handle = db.EnsureOpen().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EOrbelError(QStringLiteral("数据库连接不是 SQLite 数据库文件."));
    return *static_cast<sqlite3* const*>(handle.constData());
}

TSqliteFile::TSqliteFile(const QString& path, bool writable) {
    // A file of this kind is opened, used and closed by one thread: its connection
    // needs no lock of its own, which every column read would otherwise take.
    const int flags =
        (writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
        SQLITE_OPEN_NOMUTEX;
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

TSqliteStatement::TSqliteStatement(sqlite3* db, const QString& sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_st, nullptr) != SQLITE_OK)
        throw EOrbelError(SqliteMessage(db) + QStringLiteral("\r\n") + sql);
}

TSqliteStatement::~TSqliteStatement() {
    sqlite3_finalize(m_st);
}

bool TSqliteStatement::Step() {
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    throw EOrbelError(SqliteMessage(m_db));
}

void TSqliteStatement::Reset() {
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
}

bool TTableDigest::AlgorithmNamed(const QString& name, TAlgorithm& algorithm) {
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
    if (m_algorithm == TAlgorithm::RowHash) {
        const TRowHash::TValue digest = TRowHash::Of(m_row.constData(), m_row.size());
        m_sum[0] += digest.low;
        m_sum[1] += digest.high;
    } else {
        // One hash object per thread, reset for every row, rather than one made
        // and dropped per row.
        thread_local QCryptographicHash hash(QCryptographicHash::Md5);
        hash.reset();
        hash.addData(m_row);
        const QByteArrayView digest = hash.resultView();
        m_sum[0] += qFromLittleEndian<quint64>(digest.data());
        m_sum[1] += qFromLittleEndian<quint64>(digest.data() + 8);
    }
    // The row buffer keeps its capacity from row to row.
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

bool IsCanonicalDateTime(const char* text, qsizetype size) {
    return size == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':' &&
           text[16] == ':' && IsDigits(text, 0, 4);
}

QByteArray CanonicalDateTime(const char* text, qsizetype size) {
    if (IsCanonicalDateTime(text, size))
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
                               const QList<TSchemaColumn>& columns,
                               TTableDigest::TAlgorithm algorithm) {
    TSqliteStatement select(
        db, QStringLiteral("select %1 from \"%2\"").arg(QuotedColumns(columns, false), table));
    sqlite3_stmt* st = select.Handle();
    TTableDigest digest(algorithm);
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
                const int size = sqlite3_column_bytes(st, i);
                if (IsCanonicalDateTime(text, size)) {
                    digest.AddText(text, size);
                    break;
                }
                const QByteArray canonical = CanonicalDateTime(text, size);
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
