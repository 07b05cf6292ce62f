#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class TDatabase;

// Exit codes a script can test.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// What one run of orbel-admin works with: the command's arguments split into
// positional values and --options, the database (opened on first use from --db
// or the program's cfg.ini), and the terminal for messages and progress.
class TAdminContext {
  public:
    TAdminContext(QStringList positional, QHash<QString, QString> options);
    ~TAdminContext();

    const QStringList& Args() const { return m_positional; }
    // The value of --name (empty when absent); a flag given without a value is "1".
    QString Option(const QString& name) const { return m_options.value(name); }
    bool Flag(const QString& name) const { return m_options.contains(name); }

    // The agency database; raises EOrbelError with the reason when it cannot be opened.
    TDatabase& Database();

    // A line on standard output (results) or standard error (messages).
    static void Print(const QString& line);
    static void Message(const QString& line);
    // Overwrites one progress line on the terminal: "<what> done/total".
    static void Progress(const QString& what, qint64 done, qint64 total);
    static void EndProgress();

  private:
    QStringList m_positional;
    QHash<QString, QString> m_options;
    std::unique_ptr<TDatabase> m_db;
};
