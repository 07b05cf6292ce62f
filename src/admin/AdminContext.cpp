/*
 * Carries one admin run's arguments, its lazily opened database and its terminal output. Results
 * go to standard output; messages and progress go to standard error, so a script can capture
 * results alone.
 */
#include "AdminContext.h"

#include "core/app/Error.h"
#include "core/data/Configer.h"
#include "core/data/Database.h"

#include <cstdio>

TAdminContext::TAdminContext(QStringList positional, QHash<QString, QString> options)
    : m_positional(std::move(positional)), m_options(std::move(options)) {}

TAdminContext::~TAdminContext() = default;

// Uses --db first and the program's cfg.ini second, and throws when neither gives a connection
// string. The database is stored only after Connect succeeds, so a failed call leaves nothing
// cached and a later call tries again.
TDatabase& TAdminContext::Database() {
    if (m_db)
        return *m_db;
    QString conn = Option(QStringLiteral("db"));
    if (conn.isEmpty())
        conn = TConfiger().ConnectionString();
    if (conn.isEmpty())
        throw EOrbelError(
            QStringLiteral("没有数据库连接: 请用 --db 指定连接字符串, 或先在程序中设置 cfg.ini"));
    auto db = std::make_unique<TDatabase>();
    // Connect shows its own failure through the console messenger.
    if (!db->Connect(conn))
        throw EOrbelError(QStringLiteral("无法连接数据库"));
    m_db = std::move(db);
    return *m_db;
}

void TAdminContext::Print(const QString& line) {
    // Flushed at once so results and messages keep their order even when both streams go to one
    // terminal or a pipe.
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void TAdminContext::Message(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    std::fflush(stderr);
}

void TAdminContext::Progress(const QString& what, qint64 done, qint64 total) {
    // The leading carriage return moves back to the start of the line so each call overwrites the
    // last; a total of 0 or less prints only the done count.
    if (total > 0)
        std::fprintf(stderr, "\r%s %lld/%lld", what.toUtf8().constData(),
                     static_cast<long long>(done), static_cast<long long>(total));
    else
        std::fprintf(stderr, "\r%s %lld", what.toUtf8().constData(), static_cast<long long>(done));
    std::fflush(stderr);
}

void TAdminContext::EndProgress() {
    // Ends the overwritten progress line so the next output starts on a new line.
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
}
