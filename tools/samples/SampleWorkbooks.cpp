// Writes the sample workbooks of the import wizard into the folder given: the
// titles are the labels the wizard maps by themselves, and three rows show what
// agencies typically enter.

#include "core/data/DataSet.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>

#include <xlsxwriter.h>

#include <cstdio>

namespace {

using TExamples = QHash<QString, QStringList>;

// Keyed by field name, each list holds the three example rows in order, and an empty string leaves
// that cell blank, as for Fund and Price on the rental row. Fields with no entry get a title only,
// since value returns an empty list for them.
const TExamples& HouseExamples() {
    static const TExamples examples = {
        {"Code", {"F0001", "F0002", "F0003"}},
        {"District", {"东区", "西区", "南区"}},
        {"Place", {"人民路", "解放路", "滨江路"}},
        {"Address", {"人民路1号", "解放路28号", "滨江路6号"}},
        {"HouseName", {"阳光花园", "金大厦", "江景苑"}},
        {"Seat", {"3幢", "A座", "12幢"}},
        {"Floor", {"5", "12", "2"}},
        {"FloorCount", {"7", "28", "6"}},
        {"DoorNo", {"502", "1203", "201"}},
        {"HouseType", {"多层", "高层", "多层"}},
        {"Purpose", {"住宅", "商住", "住宅"}},
        {"Direction", {"南北", "东南", "南"}},
        {"Decoration", {"精装", "简装", "毛坯"}},
        {"BuildYear", {"2008", "2015", "1998"}},
        {"Room", {"3", "2", "2"}},
        {"Hall", {"2", "1", "1"}},
        {"Bath", {"2", "1", "1"}},
        {"BuildArea", {"120.5", "86", "72.3"}},
        {"DealType", {"出售", "出租", "租售"}},
        {"Fund", {"150", "", "95"}},
        {"Price", {"12448", "", "13140"}},
        {"RentFund", {"", "3500", "2200"}},
        {"RentFundUnit", {"", "元/月", "元/月"}},
        {"Linkman", {"王先生", "李女士", "张先生"}},
        {"LinkTel", {"13800001111", "13900002222", "13700003333"}},
        {"State", {"正常", "正常", "正常"}},
        {"BillTime", {"2024-03-05", "2024-03-06", "2024-03-07"}},
        {"ComeFrom", {"上门", "电话", "网络"}},
        {"Note", {"南北通透", "近地铁", "学区房"}},
    };
    return examples;
}

// Same layout as the house examples, keyed by the client data set's field names.
const TExamples& ClientExamples() {
    static const TExamples examples = {
        {"Code", {"K0001", "K0002", "K0003"}},
        {"Linkman", {"赵先生", "钱女士", "孙先生"}},
        {"LinkTel", {"13600004444", "13500005555", "13300006666"}},
        {"Sex", {"男", "女", "男"}},
        {"DealType", {"求购", "求租", "求购"}},
        {"Room1", {"2", "1", "3"}},
        {"Room2", {"3", "2", "4"}},
        {"Area1", {"80", "40", "110"}},
        {"Area2", {"120", "60", "150"}},
        {"Fund1", {"1000000", "1500", "2000000"}},
        {"Fund2", {"1500000", "3000", "3000000"}},
        {"HouseName", {"阳光花园", "", "江景苑"}},
        {"District", {"东区", "西区", "南区"}},
        {"Purpose", {"住宅", "住宅", "住宅"}},
        {"State", {"正常", "正常", "正常"}},
        {"BillTime", {"2024-03-05", "2024-03-06", "2024-03-07"}},
        {"ComeFrom", {"上门", "电话", "网络"}},
        {"Note", {"要南北通透", "近公司", "要学区"}},
    };
    return examples;
}

// Writes a title row of display labels, then up to three example rows, with one column per field
// in field order. Calculated fields and Id are skipped. libxlsxwriter writes the file only in
// workbook_close, so false means the workbook could not be created or closed.
bool Write(const QString& path, const TDataSet& fields, const TExamples& examples) {
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
    lxw_format* title = workbook_add_format(wb);
    format_set_bold(title);
    lxw_format* date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_col_t col = 0;
    for (TField* f : fields.Fields()) {
        if (f->Calculated() || f->FieldName() == QLatin1String("Id"))
            continue;
        worksheet_write_string(ws, 0, col, f->DisplayLabel().toUtf8().constData(), title);
        // The width gives two units per label character plus 2, with 8 as the minimum: a
        // four-character label gives 4 × 2 + 2 = 10.
        worksheet_set_column(ws, col, col, qMax(8, int(f->DisplayLabel().size()) * 2 + 2), nullptr);
        const QStringList values = examples.value(f->FieldName());
        for (int r = 0; r < values.size(); ++r) {
            const QString& v = values[r];
            if (v.isEmpty())
                continue;
            // Row 0 holds the titles, so example r goes to row r + 1.
            const lxw_row_t row = lxw_row_t(r + 1);
            // Integer and float fields are stored as numeric cells rather than text.
            if (f->Kind() == TFieldKind::Integer || f->Kind() == TFieldKind::Float) {
                worksheet_write_number(ws, row, col, v.toDouble(), nullptr);
            } else if (f->Kind() == TFieldKind::DateTime) {
                // Date texts are parsed as ISO dates and stored as spreadsheet dates at midnight,
                // shown through the yyyy-mm-dd format.
                const QDate d = QDate::fromString(v, Qt::ISODate);
                lxw_datetime dt = {d.year(), d.month(), d.day(), 0, 0, 0};
                worksheet_write_datetime(ws, row, col, &dt, date);
            } else {
                worksheet_write_string(ws, row, col, v.toUtf8().constData(), nullptr);
            }
        }
        ++col;
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

// The exit code is 2 for wrong usage, 1 if a workbook fails and 0 otherwise. Because &&
// short-circuits, the client workbook is not attempted once the house workbook fails.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: orbel_samples FOLDER\n");
        return 2;
    }
    // The folder argument is decoded from the local 8-bit encoding, the encoding argv arrives in.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    THouseSet houses;
    TClientSet clients;
    const bool ok =
        Write(folder.filePath(QStringLiteral("house.xlsx")), *houses.DataSet(), HouseExamples()) &&
        Write(folder.filePath(QStringLiteral("client.xlsx")), *clients.DataSet(), ClientExamples());
    if (!ok)
        std::fprintf(stderr, "orbel_samples: cannot write the sample workbooks\n");
    return ok ? 0 : 1;
}
