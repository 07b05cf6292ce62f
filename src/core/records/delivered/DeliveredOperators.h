#pragma once

#include <QList>
#include <QString>

class TDatabase;

// The operators of a new database: the superuser sa (empty password, every right
// of the editor) and, in a database without other operators, a shop manager and
// a broker to try the program with. Their empty passwords are stored hashed.
class TDeliveredOperators {
  public:
    static void Install(TDatabase& db);
    // Replaces every password still kept as plain text (an empty one included)
    // by its hash; hashes stay as they are.
    static void HashPlainPasswords(TDatabase& db);
    // The rights string of the given right numbers: ",0,,23,…,".
    static QString RightsText(const QList<int>& rights);
    // Every right the operator editor offers, in its order.
    static QList<int> AllRights();
};
