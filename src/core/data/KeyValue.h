#pragma once

#include <QString>
#include <QVariant>

class TDatabase;

// Switches and remembered texts in the [Value] column of table keyvalue. Holds no
// state: every call runs its own statement, so any instance serves.
class TKeyValue {
  public:
    // On the program-wide connection unless another is given.
    explicit TKeyValue(TDatabase* db = nullptr) : m_db(db) {}

    // Keys the program uses.
    enum TKey {
        kBrokerMayEdit = 3,      // a broker may edit the houses and clients assigned to him
        kLeftAlignLists = 5,     // every field of the house and client lists left-aligned
        kHouseExportFields = 6,  // field list last chosen when exporting houses
        kClientExportFields = 7, // field list last chosen when exporting clients
        kOperatorAsBroker = 8,   // new houses and clients get the operator as broker
        kAutomaticCodes = 9,     // codes are always generated, never typed
        // Days without a follow-up after which a live house or client is listed
        // under "待跟进", per deal type (TStaleDays).
        kStaleSaleDays = 40,   // houses for sale
        kStaleRentDays = 41,   // houses for rent
        kStaleBuyDays = 42,    // clients who want to buy
        kStaleBorrowDays = 43, // clients who want to rent
    };

    // The stored value; NULL when the key has no row.
    QVariant GetValue(int key) const;
    // The stored text, or `defaultText` when the value is NULL.
    QString GetText(int key, const QString& defaultText = QString()) const;
    // The stored flag; NULL or a value that is not a flag gives `defaultFlag`.
    bool GetFlag(int key, bool defaultFlag) const;
    // Stores the value (a flag as "1" or "0"), inserting the row when missing.
    void SetValue(int key, const QVariant& value) const;
    void SetFlag(int key, bool flag) const { SetValue(key, flag); }

    // Reads a stored text as a flag; false in *ok when it is none.
    static bool TextToFlag(const QString& text, bool* ok);

  private:
    TDatabase& Database() const;

    TDatabase* m_db;
};

// The program's key-value store.
TKeyValue& KeyValues();
