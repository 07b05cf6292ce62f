/*
 * Holds table options as a local copy ordered by [Key] and addresses entries by row position, not
 * by key value. Getters and setters first move to the row, raising when it is missing. Setters
 * change only the copy, and SaveAll writes every row back under its own key. Items splits a
 * pick-list text into its lines.
 */
#include "core/data/Options.h"

#include "core/app/Error.h"
#include "core/data/Database.h"

TOptions::TOptions(TDatabase* db) : TRecordSet(db) {
    m_key = AddField(TFieldKind::Integer, QStringLiteral("Key"), -1, true, QStringLiteral("Key"));
    m_list = AddField(TFieldKind::Memo, QStringLiteral("List"), -1, true, QStringLiteral("List"));
    Open(QStringLiteral("select * from options order by [Key]"));
}

TOptions& ProgramOptions() {
    static TOptions* options = new TOptions;
    return *options;
}

void TOptions::MoveTo(int index) const {
    TDataSet* ds = DataSet();
    // The index is a position, not a [Key]: with keys 0, 1 and 3, index 2 is the row of key 3.
    if (index < 0 || !ds->Active() || index >= ds->RecordCount())
        throw EOrbelError(QStringLiteral("选项表中没有第 %1 项.").arg(index));
    ds->SetCurrentRow(index);
}

QString TOptions::GetByIndex(int index) const {
    MoveTo(index);
    return m_list->AsString();
}

void TOptions::SetByIndex(int index, const QString& text) {
    MoveTo(index);
    DataSet()->Edit();
    m_list->SetAsString(text);
    DataSet()->Post();
}

void TOptions::SaveAll() {
    // Each entry goes back to the row it was read from, so a gap in the keys
    // does not send an entry's text to a key that has no row.
    TDataSet* ds = DataSet();
    for (int p = 0; p < ds->RecordCount(); ++p) {
        ds->SetCurrentRow(p);
        Database().Execute(QStringLiteral("update options set List=:List where [Key]=:Id"),
                           {Param(QStringLiteral("List"), m_list->AsString()),
                            Param(QStringLiteral("Id"), m_key->AsInteger())});
    }
}

QStringList TOptions::Items(const QString& text) {
    QStringList items;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // "A\r\n\r\n B\r\n" gives "A" and " B": the CR is dropped, the blank and empty lines are
        // left out and the leading space is kept.
        const QString item = line.endsWith(QLatin1Char('\r')) ? line.chopped(1) : line;
        if (!item.trimmed().isEmpty())
            items << item;
    }
    return items;
}
