/*
 * Runs statements straight through the SQLite C library on a connection that Qt's driver opened.
 * SqliteHandle takes the sqlite3 handle from the driver, and the constructor prepares the text.
 * Bind fills the parameters, Step walks the rows, and Reset readies the statement for another run.
 * Errors from preparing or stepping are raised as exceptions that carry the library's message.
 */
#include "core/data/SqliteStatement.h"

#include "core/app/Error.h"
#include "core/data/Database.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

QString SqliteMessage(sqlite3* db) {
    // A null handle means the library could not even allocate a connection, so there is no
    // connection to ask for a message.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

sqlite3* SqliteHandle(TDatabase& db) {
    const QVariant handle = db.EnsureOpen().driver()->handle();
    // The handle's type name is checked before the cast, so a connection to another engine is
    // refused instead of misread.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EOrbelError(QStringLiteral("数据库连接不是 SQLite 数据库文件."));
    return *static_cast<sqlite3* const*>(handle.constData());
}

TSqliteStatement::TSqliteStatement(sqlite3* db, const QString& sql) : m_db(db) {
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &m_st, nullptr) != SQLITE_OK)
        throw EStatementError(SqliteMessage(db), sql,
                              QString::number(sqlite3_extended_errcode(db)));
}

TSqliteStatement::~TSqliteStatement() {
    sqlite3_finalize(m_st);
}

int TSqliteStatement::Bind(int index, const QVariant& value) {
    const void* data = value.constData();
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString* text = static_cast<const QString*>(data);
        // A null QString binds NULL, while an empty but non-null one binds empty text. The same
        // holds for bytes below.
        if (text->isNull())
            return sqlite3_bind_null(m_st, index);
        // size() * 2 is the UTF-16 length in bytes. SQLITE_STATIC makes the library read the
        // caller's buffer in place, which is why the value must outlive the step.
        return sqlite3_bind_text16(m_st, index, text->constData(), int(text->size() * 2),
                                   SQLITE_STATIC);
    }
    case QMetaType::QByteArray: {
        const QByteArray* bytes = static_cast<const QByteArray*>(data);
        if (bytes->isNull())
            return sqlite3_bind_null(m_st, index);
        return sqlite3_bind_blob(m_st, index, bytes->constData(), int(bytes->size()),
                                 SQLITE_STATIC);
    }
    default:
        break;
    }
    // Texts and bytes test their own nullness above. Any other null value of any type becomes NULL
    // here.
    if (value.isNull())
        return sqlite3_bind_null(m_st, index);
    QString text;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::Bool:
        // A bool binds as 0 or 1.
        return sqlite3_bind_int(m_st, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(m_st, index, value.toDouble());
    // UInt goes through the 64-bit binder because values above the int range would not fit.
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(m_st, index, value.toLongLong());
    case QMetaType::QDateTime:
        // Milliseconds are kept, e.g. 2000-01-02T03:04:05.678.
        text = value.toDateTime().toString(Qt::ISODateWithMs);
        break;
    default:
        text = value.toString();
        break;
    }
    // The converted text is local to this call, so SQLITE_TRANSIENT makes the library copy it
    // before returning.
    return sqlite3_bind_text16(m_st, index, text.constData(), int(text.size() * 2),
                               SQLITE_TRANSIENT);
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
    // Reset rewinds the statement and clear_bindings sets every parameter back to NULL, so a value
    // bound for the last run is not reused by the next.
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
}
