/*
 * Runs an upgrade script chosen from a fixed list: the file named by the choice is read from the
 * folder, decoded by TGbkText and split into lines. RunLines makes two passes over the lines. The
 * first executes every attach line at once and collects the detach lines. The second executes the
 * remaining lines inside one transaction, where a showmessage line asks the user whether to go on.
 * The collected detach lines run after the transaction on every outcome, and only a commit reports
 * success.
 */
#include "core/maintenance/UpgradeRunner.h"

#include "core/app/Error.h"
#include "core/app/GbkText.h"
#include "core/app/Messenger.h"
#include "core/app/ProgramFolder.h"
#include "core/data/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Unlike StartsWithWord, this match is case-sensitive and does not trim the line.
bool IsPrompt(const QString& line) {
    return line.startsWith(QLatin1String("showmessage"));
}

bool StartsWithWord(const QString& line, const char* word) {
    return line.trimmed().startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

void Inform(const QString& text) {
    Messenger().Message(TMsgKind::Information, text, TMsgButtons::Ok);
}

} // namespace

TUpgradeRunner::TUpgradeRunner(TDatabase& db, const QString& folder)
    : m_db(db), m_folder(folder.isEmpty() ? ProgramFolder() : folder) {
    // Trailing slashes are removed so that %1/%2 joins with one slash; a lone / stays.
    while (m_folder.size() > 1 && m_folder.endsWith(u'/'))
        m_folder.chop(1);
}

const QList<TUpgradeChoice>& TUpgradeRunner::Choices() {
    static const QList<TUpgradeChoice> choices = {
        {QStringLiteral("从 2.0 升级到 2.5"), QStringLiteral("20to25"),
         QStringLiteral("zyfczj2.mdb")},
        {QStringLiteral("从 2.1 升级到 2.5"), QStringLiteral("21to25"),
         QStringLiteral("zyfczj21.mdb")},
        {QStringLiteral("从 2.2 升级到 2.5"), QStringLiteral("22to25"),
         QStringLiteral("zyfczj22.mdb")},
        {QStringLiteral("从 2.3 升级到 2.5"), QStringLiteral("23to25"),
         QStringLiteral("zyfczj23.mdb")},
        {QStringLiteral("从 2.4 升级到 2.5"), QStringLiteral("24to25"),
         QStringLiteral("orbel24.mdb")},
    };
    return choices;
}

// Every %dir, in any case, becomes the folder.
QString TUpgradeRunner::WithFolder(const QString& line) const {
    QString sql = line;
    return sql.replace(QStringLiteral("%dir"), m_folder, Qt::CaseInsensitive);
}

bool TUpgradeRunner::Run(int choice) {
    // An index outside Choices informs the user and returns false.
    if (choice < 0 || choice >= Choices().size()) {
        Inform(QStringLiteral("必须选择升级方式"));
        return false;
    }
    const TUpgradeChoice& c = Choices()[choice];
    const QString script = QStringLiteral("%1/%2.sql").arg(m_folder, c.script);
    if (!QFileInfo::exists(script)) {
        Inform(QStringLiteral("sql升级文件不存在."));
        return false;
    }
    // The older version's database is a file beside the program; with the server
    // engine the script reaches the old data its own way.
    if (!m_db.IsSqlServer()) {
        const QString old = QStringLiteral("%1/%2").arg(m_folder, c.oldDatabase);
        if (!QFileInfo::exists(old)) {
            Inform(QStringLiteral("旧版数据库文件不存在:") + QDir::toNativeSeparators(old));
            return false;
        }
    }
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly)) {
        Inform(QStringLiteral("sql升级文件不存在."));
        return false;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        Inform(QStringLiteral("sql升级文件为空."));
        return false;
    }
    QStringList lines = TGbkText::Decode(bytes).split(u'\n');
    // A final newline leaves an empty last line, and CRLF endings leave a carriage return on each
    // line; both are dropped.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return RunLines(lines);
}

bool TUpgradeRunner::RunLines(const QStringList& lines) {
    QStringList detach;
    QString current;
    // Shows the engine's text for a refused statement, otherwise the error's message, together
    // with the last statement tried with %dir expanded.
    auto fail = [&](const EOrbelError& e) {
        const auto* statement = dynamic_cast<const EStatementError*>(&e);
        Inform(QStringLiteral("\r\n对不起! 数据库升级失败.详细如下:\r\n") +
               (statement ? statement->EngineMessage() : e.Message()) + QStringLiteral("\r\n") +
               QStringLiteral("附当时语句是:") + current);
    };
    auto detachAll = [&] {
        // Errors are swallowed so one failing detach neither stops the rest nor hides the outcome
        // being reported.
        for (const QString& sql : std::as_const(detach)) {
            try {
                m_db.Execute(sql);
            } catch (const EOrbelError&) {
            }
        }
    };
    // Attach lines run before the transaction, since SQLite refuses ATTACH inside one. A failure
    // here is reported, and whatever detach lines were read before it are run.
    try {
        for (const QString& line : lines) {
            if (!IsPrompt(line) && StartsWithWord(line, "attach")) {
                current = WithFolder(line);
                m_db.Execute(current);
            } else if (!IsPrompt(line) && StartsWithWord(line, "detach")) {
                detach << WithFolder(line);
            }
        }
    } catch (const EOrbelError& e) {
        fail(e);
        detachAll();
        return false;
    }
    bool committed = false;
    try {
        TTransaction transaction(m_db);
        int position = 0;
        bool cancelled = false;
        for (const QString& line : lines) {
            // Every line counts toward progress, skipped ones too, so the count ends at
            // lines.size().
            if (m_progress)
                m_progress(++position, int(lines.size()));
            if (line.trimmed().isEmpty() || StartsWithWord(line, "attach") ||
                StartsWithWord(line, "detach"))
                continue;
            if (IsPrompt(line)) {
                // mid(11) drops the word showmessage, which is 11 letters, and shows the rest as
                // the question.
                if (Messenger().Message(TMsgKind::Question, QStringLiteral("\r\n") + line.mid(11),
                                        TMsgButtons::OkCancel) != TMsgResult::Ok) {
                    cancelled = true;
                    break;
                }
                continue;
            }
            current = WithFolder(line);
            m_db.Execute(current);
        }
        // A cancel leaves the transaction uncommitted and returns false without a message.
        if (!cancelled) {
            transaction.Commit();
            committed = true;
        }
    } catch (const EOrbelError& e) {
        fail(e);
    }
    detachAll();
    if (committed)
        Inform(QStringLiteral("\r\n恭喜! 数据库升级成功."));
    return committed;
}
