#pragma once

#include "ui/maintenance/DataImporterFrm.h"

// The import wizard as the house and client wizards derive from it.
class TImporterFrm : public TDataImporterFrm {
    Q_OBJECT
  public:
    using TDataImporterFrm::TDataImporterFrm;
};
