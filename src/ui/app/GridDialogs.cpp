/*
 * Connects the grid toolkit's hooks to this program's dialogs. Each wrapper runs a modal dialog
 * and returns whether it was accepted. It copies the dialog's result into the caller's reference
 * parameters only on Accepted, so a cancelled dialog leaves the sort text, columns or fields as
 * they were. The two export commands ask for a file, write every row through the export shell,
 * record the export on the source's contacts and then try to open the file.
 */
#include "ui/app/GridDialogs.h"

#include "core/app/Messenger.h"
#include "ui/screens/details/fravListor.h"
#include "ui/toolkit/BatchUpdateFrm.h"
#include "ui/toolkit/DataExporterFrm.h"
#include "ui/toolkit/ExportShell.h"
#include "ui/toolkit/FltrDlgFrm.h"
#include "ui/toolkit/GridExportSource.h"
#include "ui/toolkit/SortFrm.h"
#include "ui/toolkit/xVisibleFrm.h"
#include "ui/toolkit/zyGridBase.h"
#include "ui/toolkit/zyGridHooks.h"
#include "ui/toolkit/zyGridcx.h"

#include <QFileInfo>

namespace {

// sortText goes in as the current sort and comes back changed only when the operator accepts.
bool SortDialog(QWidget* parent, TDataSet* dataSet, QString& sortText) {
    TSortFrm dialog(parent);
    dialog.LoadFields(dataSet, true);
    dialog.SetSortString(sortText);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    sortText = dialog.SortString();
    return true;
}

bool ColumnDialog(QWidget* parent, QList<TColumnItem>& columns) {
    TxVisibleFrm dialog(parent);
    dialog.LoadColumns(columns);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    columns = dialog.Columns();
    return true;
}

bool FilterDialog(QWidget* parent, TDataSet* dataSet) {
    TFltrDlgFrm dialog(parent);
    return dialog.ShowFilter(dataSet);
}

// Both outputs keep their values when the dialog is cancelled.
bool BatchUpdateDialog(QWidget* parent, const QList<TBatchItem>& items, int& itemIndex,
                       QString& value) {
    TBatchUpdateFrm dialog(parent);
    dialog.SetItems(items);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    itemIndex = dialog.ItemIndex();
    value = dialog.Value();
    return true;
}

bool ExportDialog(QWidget* parent, TDataSet* dataSet, QString& fields) {
    TDataExporterFrm wizard(dataSet, parent);
    wizard.SetSelectedFields(fields);
    if (wizard.exec() != QDialog::Accepted)
        return false;
    fields = wizard.SelectedFields();
    return true;
}

// The file a grid exports to, or empty: the save dialog, then the question
// whether to replace a file that exists.
QString GridFile(TzyGridBase* grid, TExportFormat format) {
    const TExportFormatInfo& info = ExportFormatInfo(format);
    const QString path = TExportShell::AskSaveFile(grid, info.filter, info.extension, QString());
    // An empty path means the save dialog was cancelled. The same empty value comes back when the
    // operator declines to overwrite, so callers test only for empty.
    if (path.isEmpty())
        return QString();
    if (QFileInfo::exists(path) &&
        Messenger().Message(TMsgKind::Warning,
                            QStringLiteral("\r\n该文件已经存在,是否继续执行并覆盖文件?"),
                            TMsgButtons::YesNo) != TMsgResult::Yes)
        return QString();
    return path;
}

// The visible columns and every row in a workbook, opened at once in the
// desktop's spreadsheet program.
void SaveToExcel(TzyGridBase* grid) {
    // An empty path ends the export before anything is written.
    const QString path = GridFile(grid, TExportFormat::Excel);
    if (path.isEmpty())
        return;
    TGridExportSource source(*grid);
    TExportShell::Write(grid, source, TExportFormat::Excel, path);
    source.Contacts().Record(TContactAction::Export);
    // The file is already saved at this point, so when no program opens it the operator is told
    // where it is.
    if (!TExportShell::OpenFile(path))
        ShowInfo(QStringLiteral("没有找到可以打开电子表格的程序, 文件已保存在:\r\n%1").arg(path));
}

void SaveToHtml(TzyGridBase* grid) {
    const QString path = GridFile(grid, TExportFormat::Html);
    if (path.isEmpty())
        return;
    TGridExportSource source(*grid);
    const qint64 rows = TExportShell::Write(grid, source, TExportFormat::Html, path);
    source.Contacts().Record(TContactAction::Export);
    // Only a TzyGridcx grid puts the count returned by Write into the question. For example, 120
    // rows written give "共 120 条记录"; other grids get the question without a count.
    const QString question =
        qobject_cast<TzyGridcx*>(grid)
            ? QStringLiteral("\r\n导出成功, 共 %1 条记录,是否现在就打开?    ").arg(rows)
            : QStringLiteral("\r\n导出成功,是否现在就打开?    ");
    // Opening is tried only after OK; the fallback message appears only when OK was chosen and
    // opening then failed.
    if (Messenger().Message(TMsgKind::Question, question, TMsgButtons::OkCancel) ==
            TMsgResult::Ok &&
        !TExportShell::OpenFile(path))
        ShowInfo(QStringLiteral("没有找到打开该文件的程序, 文件已保存在:\r\n%1").arg(path));
}

} // namespace

void InstallGridDialogs() {
    TzyGridHooks::SortDialog = SortDialog;
    TzyGridHooks::ColumnDialog = ColumnDialog;
    TzyGridHooks::FilterDialog = FilterDialog;
    TzyGridHooks::BatchUpdateDialog = BatchUpdateDialog;
    // The grids' wizard hook has no field list to keep, so it starts from an empty selection and
    // discards the chosen fields. The list frames' hook below keeps them in the caller's string.
    TzyGridHooks::ExportWizard = [](QWidget* parent, TDataSet* dataSet) {
        QString fields;
        ExportDialog(parent, dataSet, fields);
    };
    TzyGridHooks::SaveToExcel = SaveToExcel;
    TzyGridHooks::SaveToHtml = SaveToHtml;
    TfravListor::ExportDialog = ExportDialog;
}
