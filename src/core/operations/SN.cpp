/*
 * Builds and looks up record codes from a numbering rule of prefix, digit count and suffix. Each
 * operation that takes a rule first parses it into Prefix, Digits and Suffix through LoadRule, so
 * those members hold the last rule handled. GenerateCode finds the highest stored code fitting the
 * rule in the house or client table and increments its numeric part; LockRule, called earlier in
 * the same transaction, makes that look-up and the insert after it one step.
 */
#include "core/operations/SN.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/data/Options.h"
#include "core/data/RecordSet.h"
#include "core/operations/Conversions.h"

#include <QCryptographicHash>

#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Makes `text` match itself in a LIKE pattern with escape character '\'.
QString LikeLiteral(QString text) {
    // Backslashes are escaped first so the escapes added for % and _ are not doubled; "5%_"
    // becomes "5\%\_".
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

QString TableOf(TCodeOwner owner) {
    return owner == TCodeOwner::House ? QStringLiteral("house") : QStringLiteral("client");
}

} // namespace

const QString TSN::kOverflowMsg = QStringLiteral("编号越界,请升级位数.");

void TSN::LoadRule(const QString& rule) {
    QString rest = rule;
    // Expects CR LF breaks, skipping the two characters after each CR: "FY\r\n5\r\nA" gives prefix
    // FY, digits 5, suffix A.
    qsizetype cr = rest.indexOf(QLatin1Char('\r'));
    if (cr >= 0) {
        Prefix = rest.left(cr);
        rest = rest.mid(cr + 2);
    }
    cr = rest.indexOf(QLatin1Char('\r'));
    if (cr >= 0) {
        Digits = StrToInt32(rest.left(cr));
        rest = rest.mid(cr + 2);
    }
    Suffix = rest;
}

QString TSN::RuleText() const {
    return Prefix + kCrLf + QString::number(Digits) + kCrLf + Suffix;
}

QString TSN::CodePattern(const QString& rule) {
    LoadRule(rule);
    return Prefix + QString(qMax(Digits, 0), QLatin1Char('%')) + Suffix;
}

QString TSN::NextCode(const QString& rule, const QString& lastCode) {
    LoadRule(rule);
    // Takes the Digits characters after the prefix of the last code: rule FY with 5 digits and
    // "FY00042" give "00043", so "FY00043"; no last code gives "FY00001".
    const QString number = lastCode.isEmpty()
                               ? IncNumber(QStringLiteral("0"))
                               : IncNumber(lastCode.mid(Prefix.size(), qMax(Digits, 0)));
    return Prefix + number + Suffix;
}

QString TSN::IncNumber(const QString& number) const {
    // No number fits zero digits, whatever text stands where it would be.
    if (Digits <= 0)
        throw EOrbelError(kOverflowMsg);
    const qint64 value = StrToInt(number);
    // Checked before adding one so the increment cannot overflow; with 2 digits, "99" gives "100",
    // which is too long and raises.
    if (value == std::numeric_limits<qint64>::max())
        throw EOrbelError(kOverflowMsg);
    const QString next = QString::number(value + 1);
    if (next.size() > Digits)
        throw EOrbelError(kOverflowMsg);
    return next.rightJustified(Digits, QLatin1Char('0'));
}

QString TSN::LastCode(TCodeOwner owner, const QString& rule) {
    return LastCode(owner, rule, DbConnection());
}

QString TSN::LastCode(TCodeOwner owner, const QString& rule, TDatabase& db) {
    LoadRule(rule);
    // The literal parts are escaped so a "%" or "_" in the prefix or suffix matches only itself.
    const QString pattern =
        LikeLiteral(Prefix) + QString(qMax(Digits, 0), QLatin1Char('%')) + LikeLiteral(Suffix);
    // The embedded engine compares text by bytes; the server is told to.
    const QString sql =
        QStringLiteral("select top 1 Code from %1 where Code like :Pattern escape '\\' "
                       "order by Code%2 desc")
            .arg(TableOf(owner), db.IsSqlServer() ? QStringLiteral(" collate \"C\"") : QString());
    TRecordSet found(&db);
    found.Open(sql, {Param(QStringLiteral("Pattern"), pattern)});
    // Zero rows give the empty string, which NextCode turns into the first code.
    return found.DataSet()->RecordCount() == 1 ? found.DataSet()->Field(0)->AsString() : QString();
}

void TSN::LockRule(TDatabase& db, TCodeOwner owner, const QString& rule) {
    if (!db.IsSqlServer())
        return;
    // One 64-bit key per table and rule, the same in every program.
    const QByteArray digest = QCryptographicHash::hash((TableOf(owner) + u'\n' + rule).toUtf8(),
                                                       QCryptographicHash::Sha1);
    // The first eight digest bytes, most significant first, form the signed 64-bit lock key.
    qint64 key = 0;
    for (int i = 0; i < 8; ++i)
        key = (key << 8) | quint8(digest[i]);
    db.Execute(QStringLiteral("select pg_advisory_xact_lock(:Key)"),
               {Param(QStringLiteral("Key"), key)});
}

bool TSN::CodeExists(TDatabase& db, TCodeOwner owner, const QString& code) {
    TRecordSet found(&db);
    // Open's result is taken as the row count; any matching row makes the code exist.
    return found.Open(QStringLiteral("select Id from %1 where Code=:Code").arg(TableOf(owner)),
                      {Param(QStringLiteral("Code"), code)}) > 0;
}

QString TSN::RuleOf(TCodeOwner owner, const TOptions& options) {
    return owner == TCodeOwner::House ? options.SaleSnRule() : options.BuySnRule();
}

QString TSN::GenerateCode(TCodeOwner owner, const TOptions& options) {
    return GenerateCode(owner, options, DbConnection());
}

// Reads the last code and derives the next without locking; call LockRule earlier in the same
// transaction when the code is to be inserted.
QString TSN::GenerateCode(TCodeOwner owner, const TOptions& options, TDatabase& db) {
    const QString rule = RuleOf(owner, options);
    return NextCode(rule, LastCode(owner, rule, db));
}
