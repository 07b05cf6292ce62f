#pragma once

#include "ui/maintenance/ImporterFrm.h"

class THouseSet;

// The import wizard for listings: its own house record set, the house sample.
class THouseImporterFrm : public TImporterFrm {
    Q_OBJECT
  public:
    explicit THouseImporterFrm(QWidget* parent = nullptr);
    ~THouseImporterFrm() override;

    THouseSet* Houses() const { return m_houses; }

  protected:
    void MappingStep() override;
    void PreviewStep() override;
    void FinishStep() override;

  private:
    THouseSet* m_houses;
};
