#pragma once

#include <QString>

class TDatabase;
class TOptions;

// Whose codes: houses take theirs from the sale rule, clients from the buy rule.
enum class TCodeOwner { House, Client };

// Code numbering: a rule of prefix, digit count and suffix gives codes such as
// FY00001. Every operation first reads the rule it is given into the three
// members; the object keeps nothing else.
class TSN {
  public:
    QString Prefix;
    int Digits = 0;
    QString Suffix;

    // Reads a stored rule: prefix CR LF digits CR LF suffix. A part whose line
    // break is missing keeps its old value.
    void LoadRule(const QString& rule);
    // The stored form of the three members.
    QString RuleText() const;
    // The rule as a LIKE pattern: prefix, one "%" per digit, suffix.
    QString CodePattern(const QString& rule);
    // The code after `lastCode`; the first code when `lastCode` is empty.
    QString NextCode(const QString& rule, const QString& lastCode);
    // The number after `number`, padded with zeros to the digit count; raises
    // kOverflowMsg when it does not fit.
    QString IncNumber(const QString& number) const;

    // The highest stored code of the owner's table that fits `rule`, in byte
    // order on both engines whatever the server's locale; empty when none does.
    QString LastCode(TCodeOwner owner, const QString& rule);
    QString LastCode(TCodeOwner owner, const QString& rule, TDatabase& db);
    // Makes "look up the last code, generate, insert" one step across seats for
    // the owner's rule, until the transaction of `db` ends: the server takes an
    // advisory lock of the transaction, the embedded engine holds its write
    // lock since the transaction began. Call inside a transaction.
    static void LockRule(TDatabase& db, TCodeOwner owner, const QString& rule);
    // True when a row of the owner's table carries `code`.
    static bool CodeExists(TDatabase& db, TCodeOwner owner, const QString& code);
    // The owner's rule in the options list: the sale rule for houses, the buy
    // rule for clients.
    static QString RuleOf(TCodeOwner owner, const TOptions& options);
    // The next code of the owner by its rule in the options list.
    QString GenerateCode(TCodeOwner owner, const TOptions& options);
    QString GenerateCode(TCodeOwner owner, const TOptions& options, TDatabase& db);

    static const QString kOverflowMsg;
};
