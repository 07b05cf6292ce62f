#pragma once

#include "core/data/DBParameter.h"
#include "core/toolkit/Exporter.h"

#include <QList>
#include <QString>

#include <memory>

class TDatabase;
class TRecordSet;

// An export of a whole list without a screen (for scripts): the live houses or
// clients, newest first, narrowed by the list's deal-type search, the chosen
// fields by their labels. Rows are streamed, so the size of the agency does not
// matter.
class TListExport {
  public:
    enum class TList { Houses, Clients };

    TListExport(TList list, TDatabase* db = nullptr);
    ~TListExport();

    // As the list's deal-type choice: houses "出售" and "出租" (each with "租售"),
    // "租售"; clients "求购", "求租"; empty for all. Another word raises an error.
    void SetDealType(const QString& dealType);
    // Labels (or field names) separated by commas; empty: the fields the list
    // shows. An unknown label raises an error naming it.
    void SetFields(const QString& labels);
    QList<int> Fields() const { return m_fields; }
    QString FromClause() const { return m_from; }

    qint64 Write(TExportFormat format, const QString& path,
                 const TExporter::TProgress& progress = {});

  private:
    TList m_list;
    std::unique_ptr<TRecordSet> m_records;
    QString m_dealType;
    QString m_from;
    TDBParameters m_params;
    QList<int> m_fields;
};
