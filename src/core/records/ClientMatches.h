#pragma once

#include "core/records/ClientSet.h"
#include "core/records/MatchMargins.h"
#include "core/records/MatchSet.h"

// The clients whose wishes one listing matches: exactly, or loosely within margins.
class TClientMatches : public TMatchSet<TClientSet> {
  public:
    explicit TClientMatches(TDatabase* db = nullptr);

    // The match for the current row of a house record set: loose with the given
    // margins, exact (as MatchClientsFor) without. Returns the number of rows.
    int MatchFor(const THouseSet& house, const TMatchMargins* loose);
    // The loose match for an offer.
    int MatchLoose(const TMatchOffer& offer, const TMatchMargins& margins);

    // The offer of the current row of a house record set (its sale price in yuan).
    static TMatchOffer OfferOf(const THouseSet& house);
};
