/*
 * Registers the grid toolkit dialogs (sort, column visibility, filter, batch update, exporter and
 * export progress), filled with demonstration houses or fixed values. Houses opens the live houses
 * in descending Id order and parents the set to an owner, so the data lasts as long as the dialog.
 * The filter and exporter take a step or page argument: 0 shows the first page, and 1 calls GoNext
 * and fills in the second.
 */
#include "GridDialogScreens.h"

#include "core/records/HouseSet.h"
#include "ui/toolkit/BatchUpdateFrm.h"
#include "ui/toolkit/DataExporterFrm.h"
#include "ui/toolkit/FltrDlgFrm.h"
#include "ui/toolkit/SortFrm.h"
#include "ui/toolkit/xVisibleFrm.h"

#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QStackedWidget>
#include <QTreeWidget>

namespace {

// The demonstration houses, living as long as the window that shows them.
THouseSet* Houses(QObject* owner) {
    auto* houses = new THouseSet;
    houses->setParent(owner);
    houses->Open(QStringLiteral("select * from house where abs(IsRecycle)=0 order by Id desc"));
    return houses;
}

TScreen SortScreen() {
    auto dialog = std::make_unique<TSortFrm>();
    dialog->LoadFields(Houses(dialog.get())->DataSet(), true);
    // Two sort keys are set, and the item at index 1 of the table is then made current.
    dialog->SetSortString(QStringLiteral("District ASC,Fund DESC"));
    dialog->Table()->setCurrentItem(dialog->Table()->topLevelItem(1));
    return TScreen{std::move(dialog), {}};
}

TScreen ColumnsScreen() {
    auto dialog = std::make_unique<TxVisibleFrm>();
    QList<TColumnItem> items;
    THouseSet* houses = Houses(dialog.get());
    // One item per field in dataset order, carrying its index, display label and visibility.
    for (const TField* field : houses->DataSet()->Fields())
        items << TColumnItem{field->Index(), field->DisplayLabel(), field->Visible()};
    dialog->LoadColumns(items);
    return TScreen{std::move(dialog), {}};
}

TScreen FilterScreen(int step) {
    auto dialog = std::make_unique<TFltrDlgFrm>();
    dialog->LoadFields(Houses(dialog.get())->DataSet());
    // The field at row 2 is selected before any GoNext.
    dialog->FieldList()->setCurrentRow(2);
    if (step == 1) {
        dialog->GoNext();
        dialog->KeywordEdit()->setText(QStringLiteral("花园"));
    }
    return TScreen{std::move(dialog), {}};
}

TScreen BatchUpdateScreen() {
    auto dialog = std::make_unique<TBatchUpdateFrm>();
    dialog->SetItems({{QStringLiteral("状态"), QStringLiteral("State")},
                      {QStringLiteral("经纪人"), QStringLiteral("Broker")}});
    dialog->SetItemIndex(0);
    dialog->SetValue(QStringLiteral("已售"));
    return TScreen{std::move(dialog), {}};
}

TScreen ExporterScreen(int page) {
    // The exporter needs the dataset at construction, before the dialog exists to own it. A plain
    // QObject therefore holds the set first and is then parented to the dialog.
    QObject* owner = new QObject;
    THouseSet* houses = Houses(owner);
    auto dialog = std::make_unique<TDataExporterFrm>(houses->DataSet());
    owner->setParent(dialog.get());
    // The field labels are joined and ended by CR LF.
    dialog->SetSelectedFields(QStringLiteral("编号\r\n区域\r\n物业名称\r\n售价(万元)\r\n"));
    if (page == 1) {
        dialog->GoNext();
        dialog->SetFileName(QStringLiteral("/home/agency/房源.txt"));
        dialog->SetFormat(TExportFormat::Excel);
    }
    return TScreen{std::move(dialog), {}};
}

TScreen ProgressScreen() {
    auto dialog = std::make_unique<QProgressDialog>(QStringLiteral("正在导出数据..."),
                                                    QStringLiteral("取消"), 0, 100000);
    dialog->setWindowTitle(QStringLiteral("导出"));
    dialog->setValue(37400);
    return TScreen{std::move(dialog), {}};
}

} // namespace

void RegisterGridDialogScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("toolkit_SortFrm"), SortScreen);
    registry.Add(QStringLiteral("toolkit_xVisibleFrm"), ColumnsScreen);
    registry.Add(QStringLiteral("toolkit_FltrDlgFrm_step1"), [] { return FilterScreen(0); });
    registry.Add(QStringLiteral("toolkit_FltrDlgFrm_step2"), [] { return FilterScreen(1); });
    registry.Add(QStringLiteral("toolkit_BatchUpdateFrm"), BatchUpdateScreen);
    registry.Add(QStringLiteral("toolkit_DataExporterFrm_fields"),
                 [] { return ExporterScreen(0); });
    registry.Add(QStringLiteral("toolkit_DataExporterFrm_output"),
                 [] { return ExporterScreen(1); });
    registry.Add(QStringLiteral("toolkit_export_progress"), ProgressScreen);
}
