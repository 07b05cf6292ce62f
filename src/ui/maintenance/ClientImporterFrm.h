#pragma once

#include "ui/maintenance/ImporterFrm.h"

class TClientSet;

// The import wizard for clients: its own client record set, the client sample.
class TClientImporterFrm : public TImporterFrm {
    Q_OBJECT
  public:
    explicit TClientImporterFrm(QWidget* parent = nullptr);
    ~TClientImporterFrm() override;

    TClientSet* Clients() const { return m_clients; }

  protected:
    void MappingStep() override;
    void PreviewStep() override;
    void FinishStep() override;

  private:
    TClientSet* m_clients;
};
