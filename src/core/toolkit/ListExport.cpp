/*
 * Builds the query and field list for exporting a whole house or client list, then streams it to a
 * file. The constructor picks the record set and sets the defaults, which are all live records and
 * the visible fields. SetDealType rewrites the from clause and its parameters, and SetFields
 * rewrites the field indexes. Write hands all three to a record stream source and the exporter, so
 * settings may change between writes.
 */
#include "core/toolkit/ListExport.h"

#include "core/app/Error.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseSet.h"
#include "core/toolkit/RecordStreamSource.h"

#include <QRegularExpression>

TListExport::TListExport(TList list, TDatabase* db) : m_list(list) {
    if (list == TList::Houses)
        m_records = std::make_unique<THouseSet>(db);
    else
        m_records = std::make_unique<TClientSet>(db);
    // SetFields reads the fields of m_records, so the set must be made before this.
    SetDealType(QString());
    SetFields(QString());
}

TListExport::~TListExport() = default;

void TListExport::SetDealType(const QString& dealType) {
    const bool houses = m_list == TList::Houses;
    QString where = QStringLiteral(" where abs(IsRecycle)=0");
    TDBParameters params;
    if (dealType.isEmpty()) {
    } else if (houses &&
               (dealType == QStringLiteral("出售") || dealType == QStringLiteral("出租"))) {
        where += QStringLiteral(" and (DealType=:DealType or DealType=:DealTypeBoth)");
        params = {Param(QStringLiteral("DealType"), dealType),
                  Param(QStringLiteral("DealTypeBoth"), QStringLiteral("租售"))};
    } else if ((houses && dealType == QStringLiteral("租售")) ||
               (!houses &&
                (dealType == QStringLiteral("求购") || dealType == QStringLiteral("求租")))) {
        where += QStringLiteral(" and DealType=:DealType");
        params = {Param(QStringLiteral("DealType"), dealType)};
    } else if (houses) {
        throw EOrbelError(
            QStringLiteral("房源的交易方式只能是 出售、出租 或 租售, 而不是 \"%1\"").arg(dealType));
    } else {
        throw EOrbelError(
            QStringLiteral("客户的交易方式只能是 求购 或 求租, 而不是 \"%1\"").arg(dealType));
    }
    m_from = QStringLiteral("from ") +
             (houses ? QStringLiteral("house") : QStringLiteral("client")) + where +
             QStringLiteral(" order by Id desc");
    m_params = params;
}

void TListExport::SetFields(const QString& labels) {
    const TDataSet* ds = m_records->DataSet();
    QList<int> fields;
    // Blank or whitespace-only labels mean every visible field, in data set order.
    if (labels.trimmed().isEmpty()) {
        for (int f = 0; f < ds->FieldCount(); ++f) {
            if (ds->Field(f)->Visible())
                fields << f;
        }
        m_fields = fields;
        return;
    }
    static const QRegularExpression commas(QStringLiteral("[,，]"));
    // Both ASCII and full-width commas separate labels, and empty parts are skipped. Display
    // labels are tried before field names, and names are compared case-insensitively, so a label
    // matching one field wins over another field's name. A repeated label adds its field twice.
    for (const QString& part : labels.split(commas, Qt::SkipEmptyParts)) {
        const QString label = part.trimmed();
        int found = -1;
        for (int f = 0; f < ds->FieldCount() && found < 0; ++f) {
            if (ds->Field(f)->DisplayLabel() == label)
                found = f;
        }
        for (int f = 0; f < ds->FieldCount() && found < 0; ++f) {
            if (ds->Field(f)->FieldName().compare(label, Qt::CaseInsensitive) == 0)
                found = f;
        }
        if (found < 0)
            throw EOrbelError(QStringLiteral("没有名为 \"%1\" 的字段").arg(label));
        fields << found;
    }
    m_fields = fields;
}

qint64 TListExport::Write(TExportFormat format, const QString& path,
                          const TExporter::TProgress& progress) {
    TRecordStreamSource source(*m_records, m_from, m_params, m_fields);
    return TExporter::Write(source, format, path, progress);
}
