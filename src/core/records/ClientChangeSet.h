/*
 * Binds the change log to the clientchanges table, its rows tied to a client through ClientId.
 */
#pragma once

#include "core/records/ChangeSet.h"

// The change log of a client.
class TClientChangeSet : public TChangeSet {
    Q_OBJECT
  public:
    explicit TClientChangeSet(TDatabase* db = nullptr)
        : TChangeSet(QStringLiteral("clientchanges"), QStringLiteral("ClientId"), db) {}

    void OpenByClient(int clientId) { OpenByParent(clientId); }
    TField* ClientIdFld() const { return ParentIdFld(); }
};
