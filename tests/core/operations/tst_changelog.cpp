/*
 * Checks how a change log turns an edited value into a line and when it stays silent. Each compare
 * case builds a one-row table holding the stored value, compares it with a new value under the
 * Typed or the Text rule, and expects either nothing or one labelled line. Further cases fix the
 * text form of values, the conversion the editors apply to what their boxes hold, and the
 * behaviour of the scripted editor that the manager tests depend on.
 */
#include "ScriptedEditors.h"

#include "core/app/Error.h"
#include "core/data/ZyClientDataSet.h"
#include "core/operations/ChangeLog.h"

#include <QTest>

// Registers the three enums with the meta-type system so that QTest::addColumn and QFETCH can
// carry them as data columns.
Q_DECLARE_METATYPE(TFieldKind)
Q_DECLARE_METATYPE(TChangeRule)
Q_DECLARE_METATYPE(TPropertyKind)

namespace {

// A midnight and a 10:30 on the same day. ValueText prints the first as a bare date and the second
// with its time, and the date rows of both the compare and the valueText tables rely on that
// difference.
const QDateTime kDay = QDateTime(QDate(2024, 1, 5), QTime(0, 0));
const QDateTime kNoon = QDateTime(QDate(2024, 1, 5), QTime(10, 30));

// A one-row table with one field of the given kind holding `stored`.
struct TOneRow {
    // The field is added before CreateDataSet, and the value is set between Append and Post, so
    // the row is stored and Compare finds `stored` as the field's current value. The null rows use
    // this to start from an empty field.
    TOneRow(TFieldKind kind, const QVariant& stored) {
        field =
            rows.DataSet()->AddField(kind, QStringLiteral("F"), -1, true, QStringLiteral("标签"));
        rows.CreateDataSet();
        rows.DataSet()->Append();
        field->SetValue(stored);
        rows.DataSet()->Post();
    }
    TZyClientDataSet rows;
    TField* field;
};

// The line the log is expected to write for the one-row table: the field's label, both values
// quoted and joined by an arrow, then CRLF. For example, Line("5000", "5200") is the expected
// result of the changed-price row.
QString Line(const QString& from, const QString& to) {
    return QStringLiteral("标签: \"%1\" → \"%2\"\r\n").arg(from, to);
}

} // namespace

class TstChangeLog : public QObject {
    Q_OBJECT
  private slots:
    // Typed compares by value and type: 3.0 and 3 are equal, but NULL against an empty string or 0
    // is a change, logged as "" → "" or "" → "0". Text compares text forms, so an empty stored
    // number or date equals 0, an empty string or an invalid date, and only a real value such as
    // 80 is logged.
    void compare_data() {
        QTest::addColumn<TChangeRule>("rule");
        QTest::addColumn<TFieldKind>("kind");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("newValue");
        QTest::addColumn<QString>("line");
        const auto T = TChangeRule::Typed;
        const auto X = TChangeRule::Text;
        const auto F = TFieldKind::Float;
        const auto I = TFieldKind::Integer;
        const auto S = TFieldKind::WideString;
        const auto D = TFieldKind::DateTime;
        const QVariant null;
        QTest::newRow("typed price changed")
            << T << F << QVariant(5000.0) << QVariant(5200.0) << Line("5000", "5200");
        // An empty expected line means Compare must append nothing at all, not even an empty line.
        QTest::newRow("typed price same") << T << F << QVariant(5000.0) << QVariant(5000.0) << "";
        QTest::newRow("typed float vs int") << T << F << QVariant(3.0) << QVariant(3) << "";
        QTest::newRow("typed fraction")
            << T << F << QVariant(85.5) << QVariant(85.25) << Line("85.5", "85.25");
        QTest::newRow("typed text same") << T << S << QVariant("东区") << QVariant("东区") << "";
        QTest::newRow("typed text case")
            << T << S << QVariant("a") << QVariant("A") << Line("a", "A");
        QTest::newRow("typed null text gets empty")
            << T << S << null << QVariant(QString()) << Line("", "");
        QTest::newRow("typed null int gets 0") << T << I << null << QVariant(0) << Line("", "0");
        QTest::newRow("typed date same") << T << D << QVariant(kDay) << QVariant(kDay) << "";
        // Midnight and 10:30 differ only in the time, yet Typed logs the change, with the old
        // value shown as a bare date.
        QTest::newRow("typed date gets time") << T << D << QVariant(kDay) << QVariant(kNoon)
                                              << Line("2024-01-05", "2024-01-05 10:30:00");
        QTest::newRow("typed date cleared")
            << T << D << QVariant(kDay) << null << Line("2024-01-05", "");
        QTest::newRow("text empty stays empty") << X << S << null << QVariant(QString()) << "";
        QTest::newRow("text empty filled")
            << X << S << QVariant("") << QVariant("13900000000") << Line("", "13900000000");
        QTest::newRow("text int same") << X << I << QVariant(2) << QVariant(2) << "";
        QTest::newRow("text int changed") << X << I << QVariant(2) << QVariant(3) << Line("2", "3");
        QTest::newRow("text empty int vs 0") << X << I << null << QVariant(0) << "";
        QTest::newRow("text empty float vs value")
            << X << F << null << QVariant(80.0) << Line("", "80");
        QTest::newRow("text float same")
            << X << F << QVariant(500000.0) << QVariant(500000.0) << "";
        QTest::newRow("text empty date vs none") << X << D << null << null << "";
        QTest::newRow("text empty date vs invalid")
            << X << D << null << QVariant(QDateTime()) << "";
        QTest::newRow("text empty date vs day")
            << X << D << null << QVariant(kDay) << Line("", "2024-01-05");
        QTest::newRow("text date same") << X << D << QVariant(kDay) << QVariant(kDay) << "";
        // Under Text as well, a stored time against a plain day counts as a change, because the
        // two text forms differ.
        QTest::newRow("text date with time vs day") << X << D << QVariant(kNoon) << QVariant(kDay)
                                                    << Line("2024-01-05 10:30:00", "2024-01-05");
    }
    void compare() {
        QFETCH(TChangeRule, rule);
        QFETCH(TFieldKind, kind);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, newValue);
        QFETCH(QString, line);
        TOneRow row(kind, stored);
        TChangeLog log(rule);
        // Only the new value is passed; the old value is read from the field itself.
        log.Compare(*row.field, newValue);
        QCOMPARE(log.Text(), line);
    }

    // Lines follow the order of comparison and are appended to what is there.
    void linesInOrder() {
        TZyClientDataSet rows;
        TDataSet* ds = rows.DataSet();
        TField* tel = ds->AddField(TFieldKind::WideString, "LinkTel", 100, true, "联系电话");
        TField* price = ds->AddField(TFieldKind::Float, "Price", -1, true, "单价(元)");
        TField* name = ds->AddField(TFieldKind::WideString, "Linkman", 20, true, "联系人");
        rows.CreateDataSet();
        ds->Append();
        tel->SetValue("1390");
        price->SetValue(5000.0);
        name->SetValue("王");
        ds->Post();
        TChangeLog log(TChangeRule::Typed);
        log.Compare(*tel, QStringLiteral("1391"));
        // The unchanged price adds no line, so the log holds only the phone and name lines, in the
        // order Compare was called.
        log.Compare(*price, 5000.0);
        // The "%1" must appear literally in the log, which shows that no further argument
        // substitution is run over the values.
        log.Compare(*name, QStringLiteral("李%1"));
        QCOMPARE(log.Text(), QStringLiteral("联系电话: \"1390\" → \"1391\"\r\n"
                                            "联系人: \"王\" → \"李%1\"\r\n"));
    }

    void valueText_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole double") << QVariant(5200.0) << "5200";
        QTest::newRow("money") << QVariant(12.3456) << "12.3456";
        // 0.1 + 0.2 is not exactly 0.3 as a double; the expected "0.3" shows that ValueText rounds
        // such noise away instead of printing every digit.
        QTest::newRow("float noise") << QVariant(0.1 + 0.2) << "0.3";
        QTest::newRow("negative") << QVariant(-1.5) << "-1.5";
        // A large whole double must print in full, without an exponent or a trailing ".0".
        QTest::newRow("large") << QVariant(123456789012.0) << "123456789012";
        QTest::newRow("int") << QVariant(-3) << "-3";
        QTest::newRow("midnight") << QVariant(kDay) << "2024-01-05";
        QTest::newRow("date") << QVariant(QDate(2024, 1, 5)) << "2024-01-05";
        QTest::newRow("null") << QVariant() << "";
    }
    void valueText() {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(TChangeLog::ValueText(value), text);
    }

    // Editors convert what their boxes hold the way the dialogs' typed accessors do.
    void normalize_data() {
        QTest::addColumn<TPropertyKind>("kind");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("output");
        QTest::addColumn<QString>("error");
        const auto I = TPropertyKind::Integer;
        const auto M = TPropertyKind::Money;
        // Integer text is trimmed before it is converted, and an empty box reads as 0 rather than
        // as an error.
        QTest::newRow("int text") << I << QVariant(" 12 ") << QVariant(12) << "";
        QTest::newRow("int empty") << I << QVariant("") << QVariant(0) << "";
        QTest::newRow("int bad") << I << QVariant("3室") << QVariant() << "\"3室\" 不是有效的整数.";
        QTest::newRow("decimal bad") << TPropertyKind::Decimal << QVariant("八十") << QVariant()
                                     << "\"八十\" 不是有效的数字.";
        // Money is rounded to four decimals: 1.234567 becomes 1.2346.
        QTest::newRow("money rounds") << M << QVariant(1.234567) << QVariant(1.2346) << "";
        QTest::newRow("money text") << M << QVariant("5200") << QVariant(5200.0) << "";
        QTest::newRow("date drops time")
            << TPropertyKind::Date << QVariant(kNoon) << QVariant(kDay) << "";
        QTest::newRow("optional none")
            << TPropertyKind::OptionalDate << QVariant() << QVariant() << "";
        QTest::newRow("optional day")
            << TPropertyKind::OptionalDate << QVariant(kNoon) << QVariant(kDay) << "";
        QTest::newRow("empty date-time")
            << TPropertyKind::DateTime << QVariant(QDateTime()) << QVariant(QDateTime()) << "";
        QTest::newRow("text of null")
            << TPropertyKind::Text << QVariant() << QVariant(QString()) << "";
    }
    void normalize() {
        QFETCH(TPropertyKind, kind);
        QFETCH(QVariant, input);
        QFETCH(QVariant, output);
        QFETCH(QString, error);
        // When Normalize throws, only the message is compared, so error rows never check `output`.
        // When it returns, any expected error makes the row fail.
        try {
            const QVariant v = TPropertyEditor::Normalize(kind, input);
            QVERIFY2(error.isEmpty(), "a conversion error was expected");
            QCOMPARE(v, output);
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), error);
        }
    }

    // The scripted editors stand in for the dialogs: they keep what the caller
    // loaded, answer from their queue and fail reading a box with bad text.
    void scriptedEditor() {
        // No factory is installed yet, so EditorFactory() throws. The factory below installs
        // itself for the rest of this function and removes itself when it goes out of scope.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, EditorFactory());
        TScriptedEditorFactory factory;
        // The first answer types "x" into the integer box Room. The scripted editor keeps it as
        // typed, so the failure only appears later, when Integer reads the box.
        factory.house.Ok({{"Room", "x"}});
        factory.house.Ok({{"Room", 3}, {"HouseName", "碧园"}});
        auto editor = EditorFactory().CreateHouseEditor();
        editor->SetCaption(QStringLiteral("登记"));
        // This is set before the first show, so loaded[0] records it, and Text still reads it
        // after OK because the answer does not touch Code.
        editor->SetProperty("Code", "F001");
        QVERIFY(editor->Execute());
        QCOMPARE(editor->Text("Code"), QStringLiteral("F001"));
        QVERIFY_THROWS_EXCEPTION(EOrbelError, editor->Integer("Room"));
        QVERIFY(editor->Execute());
        QCOMPARE(editor->Integer("Room"), 3);
        // The queue is now empty, and an empty queue answers as a cancel.
        QVERIFY(!editor->Execute()); // an empty queue cancels
        QCOMPARE(factory.house.shown, 3);
        // SetCaption replaced the house script's caption, which the factory leaves empty, and
        // every show records the caption in use.
        QCOMPARE(factory.house.captions, QStringList(3, QStringLiteral("登记")));
        QCOMPARE(factory.house.loaded[0].value("Code").toString(), QStringLiteral("F001"));
        // KindOf rejects names that are not published, both when a box is read and when an answer
        // enters a value.
        QVERIFY_THROWS_EXCEPTION(EOrbelError, editor->Property("NoSuchBox"));
        // These checks fix how many properties each editor publishes, so adding or removing one
        // must also change this test.
        QCOMPARE(THouseEditor::Published().size(), 62);
        QCOMPARE(TClientEditor::Published().size(), 30);
    }
};

QTEST_GUILESS_MAIN(TstChangeLog)
#include "tst_changelog.moc"
