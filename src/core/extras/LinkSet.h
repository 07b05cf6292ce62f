/*
 * Declares the tool list's record set and hands out the fields its constructor creates, so callers
 * reach a column without looking it up by name.
 */
#pragma once

#include "core/data/RecordSet.h"

// The tool list in Id order, read when created.
class TLinkSet : public TRecordSet {
    Q_OBJECT
  public:
    explicit TLinkSet(TDatabase* db = nullptr);

    // Each accessor returns the pointer the constructor stored. GroupId has no accessor.
    TField* IdFld() const { return m_id; }
    TField* TitleFld() const { return m_title; }
    TField* FileFld() const { return m_file; }
    TField* ParametersFld() const { return m_parameters; }
    TField* NoteFld() const { return m_note; }

  private:
    TField* m_id;
    TField* m_title;
    TField* m_file;
    TField* m_parameters;
    TField* m_note;
};
