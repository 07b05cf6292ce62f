/*
 * Binds the import wizard to a house record set parented to the wizard; the mapping and finish
 * steps run the shared ShowMapping and StoreRows bodies.
 */
#include "ui/maintenance/HouseImporterFrm.h"

#include "core/maintenance/TableImporter.h"
#include "core/records/HouseSet.h"

THouseImporterFrm::THouseImporterFrm(QWidget* parent)
    : TImporterFrm(parent), m_houses(new THouseSet) {
    m_houses->setParent(this);
    SetImporter(std::make_unique<TTableImporter>(*m_houses, QStringLiteral("house"),
                                                 [this] { m_houses->OpenById(-1); }));
    SetSampleName(QStringLiteral("house"));
}

THouseImporterFrm::~THouseImporterFrm() = default;

void THouseImporterFrm::MappingStep() {
    ShowMapping();
}

void THouseImporterFrm::PreviewStep() {
    // Reopens the set before the base step copies the sheet's rows into it.
    m_houses->OpenById(-1);
    TImporterFrm::PreviewStep();
}

void THouseImporterFrm::FinishStep() {
    StoreRows();
}
