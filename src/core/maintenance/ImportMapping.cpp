/*
 * Matches source columns of an import file to the fields of a house or client record set, and
 * stores the chosen pairs between imports. Build goes in three passes: columns remembered from the
 * last import, then exact labels, then proposals by Normalize and Synonyms. A column taken in an
 * earlier pass is skipped in later ones. Save and Load turn the choices into tab-separated lines,
 * and Remembered and Remember keep those lines in the key-value table under one key per kind.
 */
#include "core/maintenance/ImportMapping.h"

#include "core/data/DataSet.h"
#include "core/data/KeyValue2.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Keys of the remembered mappings in the typed key-value store.
constexpr int kHouseMappingKey = 31;
constexpr int kClientMappingKey = 32;

int MappingKey(const QString& kind) {
    // Any kind other than "client" uses the house key.
    return kind == QLatin1String("client") ? kClientMappingKey : kHouseMappingKey;
}

} // namespace

QString TImportMapping::Normalize(const QString& title) {
    QString s;
    s.reserve(title.size());
    for (QChar c : title) {
        ushort u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            u = ushort(u - 0xFEE0); // full-width ASCII
        // The ideographic space and any other whitespace are dropped.
        if (u == 0x3000 || QChar(u).isSpace())
            continue;
        s += QChar(u);
    }
    // A unit at the end: "(平方米)", "（元）", "[万元]".
    static const QRegularExpression unit(
        QStringLiteral("[\\(\\[【（][^\\(\\)\\[\\]（）【】]*[\\)\\]】）]$"));
    // A title that is nothing but a bracketed unit, such as "(元)", stays as it was, so it does not
    // normalise to an empty key.
    const QString stripped = QString(s).remove(unit);
    if (!stripped.isEmpty())
        s = stripped;
    return s.toLower();
}

QStringList TImportMapping::Synonyms(const QString& t) {
    // Titles agencies commonly use, by the labels they stand for. A title may
    // name fields of either side; only the labels the target has count.
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("电话"), {QStringLiteral("联系电话")}},
        {QStringLiteral("手机"), {QStringLiteral("联系电话")}},
        {QStringLiteral("联系方式"), {QStringLiteral("联系电话")}},
        {QStringLiteral("手机号码"), {QStringLiteral("联系电话")}},
        {QStringLiteral("电话号码"), {QStringLiteral("联系电话")}},
        {QStringLiteral("小区"), {QStringLiteral("物业名称"), QStringLiteral("楼盘")}},
        {QStringLiteral("楼盘名称"), {QStringLiteral("物业名称"), QStringLiteral("楼盘")}},
        {QStringLiteral("小区名称"), {QStringLiteral("物业名称"), QStringLiteral("楼盘")}},
        {QStringLiteral("楼盘"), {QStringLiteral("物业名称")}},
        {QStringLiteral("售价"), {QStringLiteral("售价")}},
        {QStringLiteral("价格"), {QStringLiteral("售价")}},
        {QStringLiteral("总价"), {QStringLiteral("售价")}},
        {QStringLiteral("面积"), {QStringLiteral("建筑面积")}},
        {QStringLiteral("地址"), {QStringLiteral("物业地址")}},
        {QStringLiteral("业主"), {QStringLiteral("联系人")}},
        {QStringLiteral("房东"), {QStringLiteral("联系人")}},
        {QStringLiteral("业主姓名"), {QStringLiteral("联系人")}},
        {QStringLiteral("姓名"), {QStringLiteral("客户姓名")}},
        {QStringLiteral("客户"), {QStringLiteral("客户姓名")}},
        {QStringLiteral("租金"), {QStringLiteral("租价")}},
        {QStringLiteral("楼层"), {QStringLiteral("层次")}},
        {QStringLiteral("所在楼层"), {QStringLiteral("层次")}},
        {QStringLiteral("区县"), {QStringLiteral("区域")}},
        {QStringLiteral("片区"), {QStringLiteral("地块")}},
        {QStringLiteral("房号"), {QStringLiteral("保密地址")}},
        {QStringLiteral("登记日期"), {QStringLiteral("委托日期")}},
        {QStringLiteral("委托日期"), {QStringLiteral("登记日期")}},
    };
    // The key has to be normalised already; unknown titles give an empty list.
    return table.value(t);
}

QList<TImportMapEntry> TImportMapping::Build(const TDataSet& target, const QStringList& columns,
                                             const QList<QPair<QString, QString>>& remembered) {
    QList<TImportMapEntry> entries;
    for (TField* f : target.Fields()) {
        // Calculated fields and Id get no entry, because import never writes them.
        if (f->Calculated() ||
            f->FieldName().compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0)
            continue;
        TImportMapEntry e;
        e.label = f->DisplayLabel();
        e.fieldName = f->FieldName();
        e.kind = f->Kind();
        entries << e;
    }
    QSet<QString> used;
    for (TImportMapEntry& e : entries) {
        for (const auto& r : remembered) {
            // If several remembered pairs name the same label, the last one whose column exists
            // wins.
            if (r.first == e.label && columns.contains(r.second)) {
                e.source = r.second;
                e.match = TImportMapEntry::TMatch::Remembered;
                used.insert(r.second);
            }
        }
    }
    for (TImportMapEntry& e : entries) {
        // Only entries still unmatched try an exact title, so a remembered choice is never
        // replaced.
        if (e.match == TImportMapEntry::TMatch::None && columns.contains(e.label)) {
            e.source = e.label;
            e.match = TImportMapEntry::TMatch::Exact;
            used.insert(e.label);
        }
    }
    // Proposals: each remaining column to the one free field whose normalised
    // label equals its normalised title or one of its synonyms.
    QHash<QString, QList<int>> byNormalLabel;
    for (int i = 0; i < entries.size(); ++i)
        byNormalLabel[Normalize(entries[i].label)] << i;
    for (const QString& column : columns) {
        if (used.contains(column))
            continue;
        const QString n = Normalize(column);
        QList<int> fits = byNormalLabel.value(n);
        if (fits.isEmpty()) {
            // Synonyms are tried only when no label fits directly. "手机" fits the field labelled
            // "联系电话".
            for (const QString& s : Synonyms(n))
                fits << byNormalLabel.value(Normalize(s));
        }
        // Ambiguity gives no proposal. "小区" names both "物业名称" and "楼盘", so a target with both
        // fields gets neither.
        if (fits.size() != 1)
            continue;
        TImportMapEntry& e = entries[fits.front()];
        // A single fit that is already matched blocks the column, rather than moving on to another
        // field.
        if (e.match != TImportMapEntry::TMatch::None)
            continue;
        e.source = column;
        e.match = TImportMapEntry::TMatch::Proposed;
        used.insert(column);
    }
    return entries;
}

QString TImportMapping::Save(const QList<TImportMapEntry>& entries) {
    QStringList lines;
    // Entries without a source are left out, so Load returns only chosen pairs.
    for (const TImportMapEntry& e : entries)
        if (!e.source.isEmpty())
            lines << e.label + QLatin1Char('\t') + e.source;
    return lines.join(QLatin1Char('\n'));
}

QList<QPair<QString, QString>> TImportMapping::Load(const QString& text) {
    QList<QPair<QString, QString>> pairs;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // The split is at the first tab, and an empty label is rejected: "\t列" is skipped.
        if (tab > 0)
            pairs << qMakePair(line.left(tab), line.mid(tab + 1));
    }
    return pairs;
}

QList<QPair<QString, QString>> TImportMapping::Remembered(const QString& kind, TDatabase& db) {
    TKeyValue2 kv(&db);
    kv.Open(QStringLiteral("select * from keyvalue where KeyId=:KeyId"),
            {Param(QStringLiteral("KeyId"), MappingKey(kind))});
    // No stored record for the kind means nothing was remembered.
    if (kv.DataSet()->IsEmpty())
        return {};
    return Load(kv.VstrFld()->AsString());
}

void TImportMapping::Remember(const QString& kind, const QList<TImportMapEntry>& entries,
                              TDatabase& db) {
    TKeyValue2 kv(&db);
    kv.Store(MappingKey(kind), Save(entries), false, 0, 0);
}
