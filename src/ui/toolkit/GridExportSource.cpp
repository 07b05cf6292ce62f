/*
 * Feeds a grid's visible columns to an exporter row by row. The column list is fixed at
 * construction; Next reads each row's texts through the grid's data set, advances m_row, and notes
 * every exported cell in m_contacts.
 */
#include "ui/toolkit/GridExportSource.h"

#include "core/toolkit/DataSetExportSource.h"
#include "ui/toolkit/zyGridBase.h"

TGridExportSource::TGridExportSource(const TzyGridBase& grid)
    : m_grid(grid), m_columns(grid.VisibleColumns()) {}

QStringList TGridExportSource::Captions() const {
    return m_grid.VisibleTitles();
}

// Pixels as the spreadsheet counts widths: characters of about seven pixels.
QList<int> TGridExportSource::Widths() const {
    // Example: a column 64 pixels wide gives (64 + 6) / 7 = 10 characters.
    QList<int> widths;
    for (int c : m_columns)
        widths << (m_grid.Columns()[c].Width + 6) / 7;
    return widths;
}

qint64 TGridExportSource::RowCount() const {
    // The count comes from the model, so it is the number of rows the grid has announced to its
    // view.
    return m_grid.Model()->rowCount();
}

bool TGridExportSource::Next(QStringList& texts) {
    if (m_row >= m_grid.Model()->rowCount())
        return false;
    // One text per exported column, so the texts stay aligned with the captions.
    texts.resize(m_columns.size());
    const TDataSet* ds = m_grid.DataSet();
    for (int i = 0; i < m_columns.size(); ++i) {
        const TField* field = m_grid.FieldOf(m_columns[i]);
        // A column with no field, or a grid with no data set, exports an empty text in its place.
        if (!field || !ds) {
            texts[i] = QString();
            continue;
        }
        texts[i] = TDataSetExportSource::ExportText(*ds, m_row, field->Index());
        m_contacts.Note(*ds, m_row, field->Index());
    }
    ++m_row;
    return true;
}
