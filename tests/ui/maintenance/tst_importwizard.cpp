/*
 * Exercises the house and client import wizards end to end. Each test writes a small workbook or
 * CSV into a temporary folder and steps the wizard through its four pages with NextClick: the file
 * page, the sheet page, the column mapping page and the preview page. It then checks the page
 * index, the messages caught by the scripted messenger and the rows that end up in the database.
 * WriteXlsx builds the input, ToPreview jumps to the preview page, SourceBoxOf finds the
 * source-column box for a target label, and LabelsOf lists the labels a set can import. Each test
 * starts from a fresh database holding only the tables, so row counts start at zero.
 */
#include "../../core/maintenance/ImportFixtures.h"
#include "../../core/records/RecordFixtures.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/data/KeyValue2.h"
#include "core/maintenance/TableImporter.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseSet.h"
#include "ui/maintenance/ClientImporterFrm.h"
#include "ui/maintenance/HouseImporterFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <xlsxwriter.h>

namespace {

// Writes rows of texts as the first sheet of an .xlsx; the first row the titles.
QString WriteXlsx(const QString& path, const QList<QStringList>& rows) {
    // encodeName gives the path in the local filesystem encoding that the C library expects.
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    // The sheet name is checked later against the wizard's sheet box.
    lxw_worksheet* ws = workbook_add_worksheet(wb, "房源");
    // Cells map one to one onto rows and columns; empty texts are skipped, so those cells stay
    // blank instead of holding an empty string, which the blob columns in
    // exactLabelsImportedCompletely rely on.
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c),
                                       rows[r][c].toUtf8().constData(), nullptr);
    // Closing the workbook is what writes the file, so it must happen before the path is given to
    // the wizard.
    workbook_close(wb);
    return path;
}

// Collects the display labels of the set's fields in dataset order, skipping calculated fields and
// Id; exactLabelsImportedCompletely expects exactly this many mapping rows.
QStringList LabelsOf(TBizSet& set) {
    QStringList labels;
    for (TField* f : set.DataSet()->Fields())
        if (!f->Calculated() && f->FieldName() != QLatin1String("Id"))
            labels << f->DisplayLabel();
    return labels;
}

// Goes from the first page to the preview page.
void ToPreview(TDataImporterFrm& wizard, const QString& path) {
    // Three clicks go from the file page through the sheet and mapping pages to the preview, index
    // 3. A click stops early if its page rejects the input, as conversionErrorStaysOnMapping shows
    // by ending on index 2.
    wizard.PathEdit()->setText(path);
    wizard.NextClick();
    wizard.NextClick();
    wizard.NextClick();
}

// Looks up the mapping row whose target label in column 0 matches and returns the combo box in
// column 1; returns nullptr when no row has that label.
QComboBox* SourceBoxOf(TDataImporterFrm& wizard, const QString& label) {
    QTableWidget* list = wizard.MappingList();
    for (int i = 0; i < list->rowCount(); ++i)
        if (list->item(i, 0)->text() == label)
            return qobject_cast<QComboBox*>(list->cellWidget(i, 1));
    return nullptr;
}

} // namespace

class TImportWizardTest : public QObject {
    Q_OBJECT

  private slots:
    // A fresh database per test keeps the row counts below independent of earlier imports.
    void init() {
        FreshDatabase(TTestContent::Tables);
        KeyValues2().Close();
    }

    void pagesAndButtons();
    void missingWorkbookStaysOnFirstPage();
    void damagedWorkbookStaysOnFirstPage();
    void exactLabelsImportedCompletely();
    void hiddenFieldsOffered();
    void unmappedColumnStaysNull();
    void zeroRowsReportSuccess();
    void batchChangeOnThreeSelectedRows();
    void deleteSelectedRows();
    void conversionErrorStaysOnMapping();
    void quotesAndPercentLiteral();
    void failingRowRollsBackWholeRun();
    void clientWizard();

  private:
    QTemporaryDir m_dir;
};

// Prior is disabled on page 0, and Next shows the finish caption only on the last page, returning
// to the next-step caption after PriorClick.
void TImportWizardTest::pagesAndButtons() {
    THouseImporterFrm wizard;
    QCOMPARE(wizard.windowTitle(), QStringLiteral("导入"));
    QCOMPARE(wizard.PageIndex(), 0);
    QVERIFY(!wizard.PriorButton()->isEnabled());
    QCOMPARE(wizard.NextButton()->text(), QStringLiteral("下一步(&N)"));
    QCOMPARE(TDataImporterFrm::FileFilter(),
             QStringLiteral("Excel文件(*.xls *.xlsx);;CSV文件(*.csv)"));
    // The sample path names a house template; clientWizard checks the client one.
    QVERIFY(wizard.SampleEdit()->text().endsWith(QStringLiteral("house.xlsx")));
    const QString path = WriteXlsx(m_dir.filePath(QStringLiteral("p.xlsx")),
                                   {{QStringLiteral("编号")}, {QStringLiteral("A1")}});
    ToPreview(wizard, path);
    QCOMPARE(wizard.PageIndex(), 3);
    QVERIFY(wizard.PriorButton()->isEnabled());
    QCOMPARE(wizard.NextButton()->text(), QStringLiteral("完成(&N)"));
    wizard.PriorClick();
    QCOMPARE(wizard.PageIndex(), 2);
    QCOMPARE(wizard.NextButton()->text(), QStringLiteral("下一步(&N)"));
}

// The path points into the empty temporary folder and was never written, so Next warns with that
// path and the wizard stays on page 0.
void TImportWizardTest::missingWorkbookStaysOnFirstPage() {
    TScriptedMessenger messages;
    THouseImporterFrm wizard;
    const QString path = m_dir.filePath(QStringLiteral("none.xlsx"));
    wizard.PathEdit()->setText(path);
    wizard.NextClick();
    QCOMPARE(wizard.PageIndex(), 0);
    QCOMPARE(messages.Last(), QStringLiteral("\r\n源文件%1不存在,请检查.").arg(path));
    QCOMPARE(messages.kinds.last(), TMsgKind::Warning);
}

void TImportWizardTest::damagedWorkbookStaysOnFirstPage() {
    TScriptedMessenger messages;
    THouseImporterFrm wizard;
    const QString path = m_dir.filePath(QStringLiteral("bad.xls"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The file exists but its content cannot be read as a workbook, so the message must name the
    // path and report it as damaged while the wizard stays on page 0.
    f.write(QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x'));
    f.close();
    wizard.PathEdit()->setText(path);
    wizard.NextClick();
    QCOMPARE(wizard.PageIndex(), 0);
    QVERIFY(messages.Last().contains(path));
    QVERIFY(messages.Last().contains(QStringLiteral("已损坏")));
}

void TImportWizardTest::exactLabelsImportedCompletely() {
    TScriptedMessenger messages;
    THouseImporterFrm wizard;
    THouseSet probe;
    probe.OpenById(-1);
    const QStringList all = LabelsOf(probe);
    QList<QStringList> rows{all};
    // Builds three data rows, choosing one value per label by field kind so that every column
    // converts. Row r gives r for integers, r.5 for floats, a date on day r, 0 for booleans, an
    // empty cell for blobs, and the first three letters of the field name plus r for text. For
    // example, Code in row 2 becomes Cod2.
    for (int r = 1; r <= 3; ++r) {
        QStringList row;
        for (const QString& label : all) {
            TField* f = nullptr;
            // Finds the field behind the label; a match always exists because the labels came from
            // the same fields.
            for (TField* g : probe.DataSet()->Fields())
                if (g->DisplayLabel() == label)
                    f = g;
            switch (f->Kind()) {
            case TFieldKind::Integer:
                row << QString::number(r);
                break;
            case TFieldKind::Float:
                row << QStringLiteral("%1.5").arg(r);
                break;
            case TFieldKind::DateTime:
                row << QStringLiteral("2024-03-0%1").arg(r);
                break;
            case TFieldKind::Boolean:
                row << QStringLiteral("0");
                break;
            case TFieldKind::Blob:
                row << QString();
                break;
            default:
                row << QStringLiteral("%1%2").arg(f->FieldName().left(3)).arg(r);
            }
        }
        rows << row;
    }
    const QString path = WriteXlsx(m_dir.filePath(QStringLiteral("exact.xlsx")), rows);
    wizard.PathEdit()->setText(path);
    wizard.NextClick();
    QCOMPARE(wizard.SheetBox()->currentText(), QStringLiteral("房源"));
    // Three data rows are shown; the title row is not counted.
    QCOMPARE(wizard.SheetGrid()->model()->rowCount(), 3);
    wizard.NextClick();
    // Since every column title equals a target label, each box is already set to the column with
    // its row's label.
    QCOMPARE(wizard.MappingList()->rowCount(), all.size());
    for (int i = 0; i < all.size(); ++i) {
        const auto* box = qobject_cast<QComboBox*>(wizard.MappingList()->cellWidget(i, 1));
        QCOMPARE(box->currentText(), wizard.MappingList()->item(i, 0)->text());
    }
    wizard.NextClick();
    QCOMPARE(wizard.PreviewGrid()->model()->rowCount(), 3);
    // Next on the preview page imports, reports success and accepts the dialog. The queries then
    // confirm that Place and Room were taken from the matching columns of the rows coded Cod2 and
    // Cod3.
    wizard.NextClick();
    QCOMPARE(messages.Last(), QStringLiteral("导入非常成功,建议打开该资料表查证一下!\t\t"));
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(RowsIn(QStringLiteral("house")), 3);
    QCOMPARE(ScalarOf(QStringLiteral("select Place from house where Code='Cod2'")).toString(),
             QStringLiteral("Pla2"));
    QCOMPARE(ScalarOf(QStringLiteral("select Room from house where Code='Cod3'")).toInt(), 3);
}

void TImportWizardTest::hiddenFieldsOffered() {
    THouseImporterFrm wizard;
    wizard.PathEdit()->setText(WriteXlsx(m_dir.filePath(QStringLiteral("h.xlsx")),
                                         {{QStringLiteral("编号")}, {QStringLiteral("A1")}}));
    wizard.NextClick();
    wizard.NextClick();
    // Each of these labels must have a mapping row, and QVERIFY2 prints the missing one; Id must
    // not be offered.
    for (const char* label : {"IsRecycle", "公摊(%)", "面积备注", "联系人备注", "户型图"})
        QVERIFY2(SourceBoxOf(wizard, QString::fromUtf8(label)), label);
    QVERIFY(!SourceBoxOf(wizard, QStringLiteral("Id")));
    // Every column is offered with an empty choice first.
    const QComboBox* box = SourceBoxOf(wizard, QStringLiteral("区域"));
    // The workbook has one column, so the box holds the empty choice plus that single title.
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QString());
}

void TImportWizardTest::unmappedColumnStaysNull() {
    TScriptedMessenger messages;
    THouseImporterFrm wizard;
    wizard.PathEdit()->setText(WriteXlsx(m_dir.filePath(QStringLiteral("u.xlsx")),
                                         {{QStringLiteral("编号"), QStringLiteral("区域")},
                                          {QStringLiteral("A1"), QStringLiteral("东区")},
                                          {QStringLiteral("A2"), QStringLiteral("西区")}}));
    wizard.NextClick();
    wizard.NextClick();
    // Choosing the empty entry unmaps 区域 even though a column of that title exists, so both
    // imported rows keep District null.
    SourceBoxOf(wizard, QStringLiteral("区域"))->setCurrentIndex(0);
    wizard.NextClick();
    wizard.NextClick();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(RowsIn(QStringLiteral("house")), 2);
    QCOMPARE(RowsIn(QStringLiteral("house where District is null")), 2);
}

void TImportWizardTest::zeroRowsReportSuccess() {
    TScriptedMessenger messages;
    THouseImporterFrm wizard;
    // Only a title row: the preview is empty, yet finishing still reports success and accepts
    // without writing a row.
    ToPreview(wizard, WriteXlsx(m_dir.filePath(QStringLiteral("z.xlsx")),
                                {{QStringLiteral("编号"), QStringLiteral("区域")}}));
    QCOMPARE(wizard.PreviewGrid()->model()->rowCount(), 0);
    wizard.NextClick();
    QCOMPARE(messages.Last(), QStringLiteral("导入非常成功,建议打开该资料表查证一下!\t\t"));
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(RowsIn(QStringLiteral("house")), 0);
}

void TImportWizardTest::batchChangeOnThreeSelectedRows() {
    TScriptedMessenger messages;
    THouseImporterFrm wizard;
    QList<QStringList> rows{{QStringLiteral("编号"), QStringLiteral("区域")}};
    for (int r = 1; r <= 5; ++r)
        rows << QStringList{QStringLiteral("A%1").arg(r), QStringLiteral("东区")};
    ToPreview(wizard, WriteXlsx(m_dir.filePath(QStringLiteral("b.xlsx")), rows));
    QTableView* grid = wizard.PreviewGrid();
    int column = 0;
    // Finds the preview column of 区域 through the importer's mapping, indexed by the same column
    // numbers as the grid.
    while (wizard.Importer()->Mapping()[column].label != QStringLiteral("区域"))
        ++column;
    QItemSelectionModel* sel = grid->selectionModel();
    // The current index is row 3 but does not change the selection (NoUpdate); the result shows
    // that only the selected cells in rows 0, 2 and 3 are changed, and rows 1 and 4 keep 东区.
    grid->selectionModel()->setCurrentIndex(grid->model()->index(3, column),
                                            QItemSelectionModel::NoUpdate);
    sel->clearSelection();
    for (int r : {0, 2, 3})
        sel->select(grid->model()->index(r, column), QItemSelectionModel::Select);
    // Queues 南区 as the reply to the input prompt that BatchChangeClick shows.
    messages.AnswerInput(QStringLiteral("南区"));
    wizard.BatchChangeClick();
    TDataSet* ds = wizard.Houses()->DataSet();
    QStringList districts;
    for (int r = 0; r < ds->RecordCount(); ++r)
        districts << ds->ValueAt(r, wizard.Houses()->DistrictFld()->Index()).toString();
    // Rows 0, 2 and 3 hold codes A1, A3 and A4, which the final query checks in the database after
    // the import.
    QCOMPARE(districts, QStringList({"南区", "东区", "南区", "南区", "东区"}));
    wizard.NextClick();
    QCOMPARE(RowsIn(QStringLiteral("house where District='南区'")), 3);
    QCOMPARE(RowsIn(QStringLiteral("house where District='南区' and Code in ('A1','A3','A4')")), 3);
}

void TImportWizardTest::deleteSelectedRows() {
    TScriptedMessenger messages;
    THouseImporterFrm wizard;
    ToPreview(wizard,
              WriteXlsx(m_dir.filePath(QStringLiteral("d.xlsx")), {{QStringLiteral("编号")},
                                                                   {QStringLiteral("A1")},
                                                                   {QStringLiteral("A2")},
                                                                   {QStringLiteral("A3")}}));
    QTableView* grid = wizard.PreviewGrid();
    grid->selectionModel()->select(grid->model()->index(1, 0), QItemSelectionModel::Select);
    // The first delete is cancelled and all three rows stay. The selection is made again before
    // the second call, which removes A2, so only A1 and A3 are imported.
    messages.Answer(TMsgResult::Cancel);
    wizard.DeleteRowsClick();
    QCOMPARE(messages.Last(), QStringLiteral("确定要删除所选中的行吗?"));
    QCOMPARE(grid->model()->rowCount(), 3);
    grid->selectionModel()->select(grid->model()->index(1, 0), QItemSelectionModel::Select);
    wizard.DeleteRowsClick();
    QCOMPARE(grid->model()->rowCount(), 2);
    wizard.NextClick();
    QCOMPARE(RowsIn(QStringLiteral("house where Code in ('A1','A3')")), 2);
    QCOMPARE(RowsIn(QStringLiteral("house")), 2);
}

void TImportWizardTest::conversionErrorStaysOnMapping() {
    TScriptedMessenger messages;
    THouseImporterFrm wizard;
    // 层次 maps to an integer field, so 五楼 fails to convert. ToPreview's third click is refused,
    // leaving the wizard on mapping (index 2). The message counts the title as row 1, which makes
    // the first data row row 2.
    ToPreview(wizard, WriteXlsx(m_dir.filePath(QStringLiteral("c.xlsx")),
                                {{QStringLiteral("编号"), QStringLiteral("层次")},
                                 {QStringLiteral("A1"), QStringLiteral("五楼")}}));
    QCOMPARE(wizard.PageIndex(), 2);
    QCOMPARE(messages.Last(), QStringLiteral("第2行“层次”列的值“五楼”不能转换为整数."));
}

void TImportWizardTest::quotesAndPercentLiteral() {
    TScriptedMessenger messages;
    THouseImporterFrm wizard;
    const QString csv = m_dir.filePath(QStringLiteral("q.csv"));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // A CSV field with doubled quotes, a percent sign and single quotes: the doubled quotes
    // collapse to one, and % and ' must reach the Note column unchanged.
    f.write(QStringLiteral("编号,备注\nA1,\"带\"\"引号\"\" 100% 的'值'\"\n").toUtf8());
    f.close();
    ToPreview(wizard, csv);
    wizard.NextClick();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(ScalarOf(QStringLiteral("select [Note] from house")).toString(),
             QStringLiteral("带\"引号\" 100% 的'值'"));
}

void TImportWizardTest::failingRowRollsBackWholeRun() {
    TScriptedMessenger messages;
    // The fixture supplies a code that the current server refuses; it is placed as data row 2
    // between two valid codes.
    const QString bad = RejectedHouseCode(CurrentEngine().server);
    THouseImporterFrm wizard;
    ToPreview(
        wizard,
        WriteXlsx(
            m_dir.filePath(QStringLiteral("f.xlsx")),
            {{QStringLiteral("编号")}, {QStringLiteral("A1")}, {bad}, {QStringLiteral("A3")}}));
    // Finishing fails at row 2. The wizard stays on the preview page and is not accepted. A1,
    // written before the failure, is gone as well, and no transaction is left open.
    wizard.NextClick();
    QCOMPARE(wizard.PageIndex(), 3);
    QVERIFY(wizard.result() != int(QDialog::Accepted));
    QVERIFY2(messages.Last().contains(QStringLiteral("第2行")), qPrintable(messages.Last()));
    QCOMPARE(RowsIn(QStringLiteral("house")), 0);
    QVERIFY(!DbConnection().InTransaction());
}

void TImportWizardTest::clientWizard() {
    TScriptedMessenger messages;
    TClientImporterFrm wizard;
    // The client wizard uses the same pages; its column titles map to client labels, so 电话 lands
    // in LinkTel.
    QVERIFY(wizard.SampleEdit()->text().endsWith(QStringLiteral("client.xlsx")));
    ToPreview(wizard, WriteXlsx(m_dir.filePath(QStringLiteral("c2.xlsx")),
                                {{QStringLiteral("客户姓名"), QStringLiteral("电话")},
                                 {QStringLiteral("王先生"), QStringLiteral("13800001111")}}));
    wizard.NextClick();
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(ScalarOf(QStringLiteral("select LinkTel from client")).toString(),
             QStringLiteral("13800001111"));
}

ORBEL_DB_UI_TEST_MAIN(TImportWizardTest)
#include "tst_importwizard.moc"
