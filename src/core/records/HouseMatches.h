#pragma once

#include "core/records/HouseSet.h"
#include "core/records/MatchMargins.h"
#include "core/records/MatchSet.h"

// The listings that match one client: exactly, or loosely within margins.
class THouseMatches : public TMatchSet<THouseSet> {
  public:
    explicit THouseMatches(TDatabase* db = nullptr);

    // The match for the current row of a client record set: loose with the given
    // margins, exact (as MatchHousesFor) without. Returns the number of rows.
    int MatchFor(const TClientSet& client, const TMatchMargins* loose);
    // The loose match for a wish.
    int MatchLoose(const TMatchWish& wish, const TMatchMargins& margins);

    // The wish of the current row of a client record set.
    static TMatchWish WishOf(const TClientSet& client);
};
