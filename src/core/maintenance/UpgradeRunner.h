#pragma once

#include <QList>
#include <QString>

#include <functional>

class TDatabase;

// One way of upgrading: the caption of its choice, its script file and the file of
// the older version's database, both in the program's folder.
struct TUpgradeChoice {
    QString caption;
    QString script;
    QString oldDatabase;
};

// Runs an upgrade script that carries an older version's data into the database.
//
// A script is text in GBK with one statement per line (CR LF or LF); blank lines
// are skipped; a line beginning with "showmessage" in its first column shows the
// rest of the line (from the 12th character) and lets the operator stop; in every
// other line each "%dir" in any letter case becomes the program's folder. All
// statements run in one transaction. Older databases of this program are embedded
// database files that a script reads with "ATTACH DATABASE '%dir/…' AS old":
// the embedded engine cannot attach inside a transaction, so the script's ATTACH
// lines run just before it and its DETACH lines just after it ends.
class TUpgradeRunner {
  public:
    explicit TUpgradeRunner(TDatabase& db, const QString& folder = QString());

    static const QList<TUpgradeChoice>& Choices();

    // Called with the line reached and the number of lines.
    void SetProgress(std::function<void(int position, int count)> progress) {
        m_progress = std::move(progress);
    }
    // Runs the choice (-1: none) and shows every outcome as a message. True only
    // when the upgrade was committed.
    bool Run(int choice);

  private:
    bool RunLines(const QStringList& lines);
    QString WithFolder(const QString& line) const;

    TDatabase& m_db;
    QString m_folder;
    std::function<void(int, int)> m_progress;
};
