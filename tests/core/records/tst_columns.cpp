// The columns of each record kind are described once: the schema, the record
// set's stored fields and the insert and update statements must name the same
// columns, in the same order where order matters.

#include "core/records/BizSet.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseSet.h"
#include "core/records/Schema.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using TSetFactory = std::function<std::unique_ptr<TBizSet>()>;

char KindCode(TFieldKind kind) {
    switch (kind) {
    case TFieldKind::Integer:
        return 'i';
    case TFieldKind::Float:
        return 'f';
    case TFieldKind::Boolean:
        return 'b';
    case TFieldKind::DateTime:
        return 'd';
    case TFieldKind::Memo:
        return 'm';
    case TFieldKind::Blob:
        return 'x';
    default:
        return 't';
    }
}

QString Unbracketed(const QString& name) {
    QString n = name.trimmed();
    if (n.startsWith(u'[') && n.endsWith(u']'))
        n = n.mid(1, n.size() - 2);
    return n;
}

QStringList SplitNames(const QString& list, bool parameters) {
    QStringList names;
    for (const QString& part : list.split(u',')) {
        QString n = part.trimmed();
        if (parameters) {
            if (!n.startsWith(u':'))
                return {QStringLiteral("<not a parameter: %1>").arg(n)};
            n = n.mid(1);
        }
        names << Unbracketed(n);
    }
    return names;
}

} // namespace

Q_DECLARE_METATYPE(TSetFactory)

class TColumnsTest : public QObject {
    Q_OBJECT
  private slots:
    void agree_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<TSetFactory>("make");
        // Columns the insert leaves to the database (the entry time) or to
        // their own statement (the floor plan picture).
        QTest::addColumn<QStringList>("notInserted");
        QTest::newRow("house") << QStringLiteral("house")
                               << TSetFactory([] { return std::make_unique<THouseSet>(); })
                               << QStringList{QStringLiteral("AddTime"), QStringLiteral("Imagex")};
        QTest::newRow("client") << QStringLiteral("client")
                                << TSetFactory([] { return std::make_unique<TClientSet>(); })
                                << QStringList{QStringLiteral("AddTime")};
    }

    void agree() {
        QFETCH(QString, table);
        QFETCH(TSetFactory, make);
        QFETCH(QStringList, notInserted);
        const std::unique_ptr<TBizSet> set = make();

        // Schema and stored fields: same names, kinds and order.
        QStringList schema;
        for (const TSchemaColumn& c : TSchema::Columns(table))
            schema << c.name + u':' + QLatin1Char(c.kind);
        QStringList fields;
        for (TField* f : set->DataSet()->Fields()) {
            if (!f->Calculated())
                fields << f->FieldName() + u':' + QLatin1Char(KindCode(f->Kind()));
        }
        QCOMPARE(fields, schema);
        QStringList written;
        for (const TSchemaColumn& c : TSchema::Columns(table)) {
            if (!notInserted.contains(c.name))
                written << c.name;
        }

        // Insert: the column list and the parameter list name the same columns
        // one for one, and together every stored column but the ones left out.
        static const QRegularExpression insert(
            QStringLiteral(R"(^insert into (\w+)\s*\(([^)]*)\)\s*values\s*\(([^)]*)\)$)"),
            QRegularExpression::CaseInsensitiveOption);
        const auto ins = insert.match(set->InsertSql().simplified());
        QVERIFY2(ins.hasMatch(), qPrintable(set->InsertSql()));
        QCOMPARE(ins.captured(1), table);
        const QStringList insertColumns = SplitNames(ins.captured(2), false);
        QCOMPARE(SplitNames(ins.captured(3), true), insertColumns);
        QStringList sortedInsert = insertColumns;
        sortedInsert.sort();
        written.sort();
        QCOMPARE(sortedInsert, written);

        // Update: each column set from its own parameter; the same columns as
        // the insert but the Id, which selects the row.
        static const QRegularExpression update(
            QStringLiteral(R"(^update (\w+) set (.*) where Id=:Id$)"),
            QRegularExpression::CaseInsensitiveOption);
        const auto upd = update.match(set->UpdateSql().simplified());
        QVERIFY2(upd.hasMatch(), qPrintable(set->UpdateSql()));
        QCOMPARE(upd.captured(1), table);
        QStringList updateColumns;
        for (const QString& assignment : upd.captured(2).split(u',')) {
            const QString column = Unbracketed(assignment.section(u'=', 0, 0));
            QCOMPARE(SplitNames(assignment.section(u'=', 1), true), QStringList{column});
            updateColumns << column;
        }
        updateColumns << QStringLiteral("Id");
        updateColumns.sort();
        QCOMPARE(updateColumns, written);
    }
};

QTEST_GUILESS_MAIN(TColumnsTest)
#include "tst_columns.moc"
