#include "core/maintenance/XmlScanner.h"

#include <QTest>

namespace {

// Takes a shortcut for the elements v, t and is where one applies, and writes
// the tokens it stands for; false when none applies.
bool Shortcut(TXmlScanner& scanner, QStringList& out) {
    QByteArrayView text;
    for (const char* name : {"v", "t"}) {
        if (scanner.PlainElement(name, &text)) {
            out << QStringLiteral("S %1").arg(QLatin1String(name));
            if (!text.isEmpty())
                out << QStringLiteral("T ") + QString::fromUtf8(text);
            out << QStringLiteral("E %1").arg(QLatin1String(name));
            return true;
        }
    }
    for (const char* name : {"is", "c"}) {
        if (scanner.PlainStart(name)) {
            out << QStringLiteral("S %1").arg(QLatin1String(name));
            return true;
        }
        if (scanner.PlainEnd(name)) {
            out << QStringLiteral("E %1").arg(QLatin1String(name));
            return true;
        }
    }
    return false;
}

// The tokens of `xml` fed `piece` bytes at a time, as "S name[attr=value]",
// "E name", "T text" and "F", joined by " | "; the attributes looked at are
// x, y, id and v. "error" when the scanner refuses the input. With
// `shortcuts` the scanner's shortcuts are taken wherever they apply.
QString Tokens(const QByteArray& xml, int piece, bool shortcuts = false) {
    qsizetype fed = 0;
    TXmlScanner scanner([&] {
        const QByteArray more = xml.mid(fed, piece);
        fed += more.size();
        return more;
    });
    QStringList out;
    try {
        for (;;) {
            if (shortcuts && Shortcut(scanner, out))
                continue;
            const TXmlScanner::TToken token = scanner.Next();
            const QString name = QString::fromUtf8(scanner.Name());
            if (token == TXmlScanner::TToken::Start) {
                QStringList attributes;
                for (const char* a : {"x", "y", "id", "v"})
                    if (!scanner.Attribute(a).isNull())
                        attributes << QStringLiteral("%1=%2").arg(
                            QLatin1String(a), QString::fromUtf8(scanner.Attribute(a)));
                out << QStringLiteral("S %1").arg(name) +
                           (attributes.isEmpty()
                                ? QString()
                                : QStringLiteral("[%1]").arg(attributes.join(QLatin1Char(','))));
            } else if (token == TXmlScanner::TToken::End) {
                out << QStringLiteral("E ") + name;
            } else if (token == TXmlScanner::TToken::Text) {
                out << QStringLiteral("T ") + QString::fromUtf8(scanner.Text());
            } else {
                out << QStringLiteral("F");
                break;
            }
        }
    } catch (const TXmlScanner::EError&) {
        return QStringLiteral("error");
    }
    return out.join(QStringLiteral(" | "));
}

} // namespace

class TXmlScannerTest : public QObject {
    Q_OBJECT

  private slots:
    void tokens_data();
    void tokens();
    void shortcuts_data();
    void shortcuts();
};

void TXmlScannerTest::tokens_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("expected");
    QTest::newRow("attributes, entities, cdata")
        << QByteArray("<a x=\"1\" y='&lt;2&gt;'><b/>t&amp;u&#x4E2D;&#25991;"
                      "<![CDATA[<raw>&amp;]]></a>")
        << QStringLiteral("S a[x=1,y=<2>] | S b | E b | T t&u中文 | T <raw>&amp; | E a | F");
    QTest::newRow("namespace prefixes") << QByteArray("<x:a xmlns:x=\"u\"><x:b r:id=\"3\" /></x:a>")
                                        << QStringLiteral("S a | S b[id=3] | E b | E a | F");
    QTest::newRow("declaration, comment, line breaks")
        << QByteArray("<?xml version=\"1.0\"?>\n<!-- <a> -->\n<a>\r\nx\ry</a>\n")
        << QStringLiteral("S a | T \nx\ny | E a | F");
    QTest::newRow("closing bracket in a value")
        << QByteArray("<a v=\"1>2\"/>") << QStringLiteral("S a[v=1>2] | E a | F");
    QTest::newRow("cut inside an element") << QByteArray("<a><b>text") << QStringLiteral("error");
    QTest::newRow("cut inside a tag") << QByteArray("<a><b x=\"1") << QStringLiteral("error");
    QTest::newRow("mismatched end") << QByteArray("<a></b>") << QStringLiteral("error");
    QTest::newRow("unknown entity") << QByteArray("<a>&nbsp;</a>") << QStringLiteral("error");
    QTest::newRow("entity in a value") << QByteArray("<a v=\"&bad;\"/>") << QStringLiteral("error");
    QTest::newRow("document type") << QByteArray("<!DOCTYPE a><a/>") << QStringLiteral("error");
    QTest::newRow("second root") << QByteArray("<a/><b/>") << QStringLiteral("error");
    QTest::newRow("text after the root") << QByteArray("<a/>x") << QStringLiteral("error");
    QTest::newRow("nothing") << QByteArray() << QStringLiteral("error");
    QTest::newRow("open comment") << QByteArray("<a><!-- </a>") << QStringLiteral("error");
    QTest::newRow("attribute without quotes") << QByteArray("<a v=1/>") << QStringLiteral("error");
}

// Every input read whole and one byte at a time, so that every token is split
// between two pieces of input somewhere.
void TXmlScannerTest::tokens() {
    QFETCH(QByteArray, xml);
    QFETCH(QString, expected);
    QCOMPARE(Tokens(xml, 1 << 20), expected);
    QCOMPARE(Tokens(xml, 1), expected);
}

void TXmlScannerTest::shortcuts_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("usual cells") << QByteArray(
        "<r><c a=\"1\"><v>12</v></c><c><is><t>ab</t></is></c><c><v></v></c></r>");
    QTest::newRow("other shapes") << QByteArray(
        "<r><c><v>1&amp;2</v></c><c><v>a\r\nb</v></c><c><v x=\"1\">3</v></c>"
        "<c><is><r><t>a</t></r><rPh><t>b</t></rPh></is></c><c><v>4</v><f>x</f></c>"
        "<c><x:v>5</x:v></c><c><v>6</v ></c><c><is/></c><c/></r>");
    QTest::newRow("wrong end") << QByteArray("<r><c><v>1</w></c></r>");
    QTest::newRow("cut in a value") << QByteArray("<r><c><v>12");
    QTest::newRow("end of the wrong element") << QByteArray("<r><c><is></c></is></r>");
}

// The shortcuts give the same tokens as Next, with the input split at every
// place: a shape they do not take, or one cut by the end of what is read in,
// is left to Next.
void TXmlScannerTest::shortcuts() {
    QFETCH(QByteArray, xml);
    for (int piece = 1; piece <= xml.size() + 1; ++piece)
        QCOMPARE(Tokens(xml, piece, true), Tokens(xml, piece));
}

QTEST_GUILESS_MAIN(TXmlScannerTest)
#include "tst_xmlscanner.moc"
