#pragma once

#include "core/data/DBParameter.h"
#include "core/data/DataSet.h"
#include "core/records/MatchGap.h"

#include <QHash>

#include <functional>
#include <vector>

class QSqlQuery;
class TRecordSet;

// A match with margins, the same for both sides: every exact match, then the
// near misses (rows within the margins that are not exact), nearest first and at
// most kNearMisses of them. Each side gives its table, its exact condition and
// the condition widened by the margins; the near misses are picked from a light
// read of the columns the comparison needs, and the rows shown are read in one
// statement: the exact ones and the picked ones by Id.
class TLooseMatch {
  public:
    static constexpr int kNearMisses = 50;

    struct TQuery {
        QString table;
        // The columns the comparison reads, Id first.
        QString columns;
        // The condition of an exact match, and the widened one; every value a
        // parameter.
        QString exact;
        TDBParameters exactParams;
        QString near;
        TDBParameters nearParams;
        // How the row the query stands on (columns as above) misses the wish.
        std::function<TMatchGap(const QSqlQuery&)> gapOf;
    };

    // Reads the match into `set` and returns the number of rows.
    int Open(TRecordSet& set, const TQuery& query);
    // The statement the last Open ran; the ranks and words below belong to it.
    const QString& Statement() const { return m_statement; }

    // What differs for the row with this Id: the exact words for an exact match.
    QString Words(int id) const;
    // Exact matches in the order read, then the near misses, nearest first.
    void Arrange(std::vector<TRow>& rows, int idField) const;

  private:
    struct TNear {
        int id;
        TMatchGap gap;
    };
    static std::vector<TNear> NearMisses(TRecordSet& set, const TQuery& query);

    QString m_statement;
    QHash<int, int> m_rank; // Id of a near miss -> its place among them
    std::vector<TMatchGap> m_gaps;
};
