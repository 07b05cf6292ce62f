/*
 * Client import wizard: it owns a TClientSet as the import target and gives the base a
 * TTableImporter for "client" that reopens the set empty. The preview step empties the set first,
 * and the finish step stores the rows.
 */
#include "ui/maintenance/ClientImporterFrm.h"

#include "core/maintenance/TableImporter.h"
#include "core/records/ClientSet.h"

TClientImporterFrm::TClientImporterFrm(QWidget* parent)
    : TImporterFrm(parent), m_clients(new TClientSet) {
    // Parenting the set to the dialog makes Qt delete it with the dialog.
    m_clients->setParent(this);
    SetImporter(std::make_unique<TTableImporter>(*m_clients, QStringLiteral("client"),
                                                 [this] { m_clients->OpenEmpty(); }));
    SetSampleName(QStringLiteral("client"));
}

TClientImporterFrm::~TClientImporterFrm() = default;

void TClientImporterFrm::MappingStep() {
    ShowMapping();
}

void TClientImporterFrm::PreviewStep() {
    // The set is emptied before each preview, so rows from an earlier preview are dropped.
    m_clients->OpenEmpty();
    TImporterFrm::PreviewStep();
}

void TClientImporterFrm::FinishStep() {
    StoreRows();
}
