#pragma once

#include "core/records/LooseMatch.h"

// The matches of one side (TBase is the house or the client record set), read
// exactly, as the lists' own match, or loosely. After a loose match the field 差异
// (MatchNote) tells for each row what differs from the wish, and exact matches
// come first; after any other statement it is empty and the rows stay as read.
template <class TBase> class TMatchSet : public TBase {
  public:
    TField* MatchNoteFld() const { return m_note; }
    // Whether the rows come from a loose match.
    bool Loose() const {
        return this->DataSet()->Active() && this->SqlText() == m_loose.Statement();
    }

  protected:
    explicit TMatchSet(TDatabase* db)
        : TBase(db), m_note(this->AddCalcField(TFieldKind::WideString, QStringLiteral("MatchNote"),
                                               40, true, QStringLiteral("差异"))) {}

    int OpenLoose(const TLooseMatch::TQuery& query) { return m_loose.Open(*this, query); }

    void CalcFields() override {
        TBase::CalcFields();
        m_note->SetValue(LooseRows() ? m_loose.Words(this->IdFld()->AsInteger()) : QString());
    }
    void ArrangeRows(std::vector<TRow>& rows) override {
        if (LooseRows())
            m_loose.Arrange(rows, TBase::kId);
    }

  private:
    bool LooseRows() const { return this->SqlText() == m_loose.Statement(); }

    TField* m_note;
    TLooseMatch m_loose;
};
