/*
 * Writes a sample agency workbook once per run and opens the house and client import wizards on it
 * at a chosen page. AgencyWorkbook uses libxlsxwriter to create the .xlsx in a temporary folder.
 * WizardPage puts that file's path into the wizard's path field and then steps forward with
 * NextClick, so the later pages see the file already chosen. Registration adds one screen for each
 * of the house wizard's four pages and one for the client wizard's third page.
 */
#include "ImportScreens.h"

#include "ScreenRegistry.h"

#include "ui/maintenance/ClientImporterFrm.h"
#include "ui/maintenance/HouseImporterFrm.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace {

// A workbook as agencies keep them: most titles are the labels, a few are
// close to them ("电话", "面积(平方米)"), one means nothing to the program.
QString AgencyWorkbook() {
    // This is static, so the folder and its file outlive each call. Every call after the first
    // finds the file and returns its path without writing it again.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("房源登记表.xlsx"));
    if (QFile::exists(path))
        return path;
    const char* titles[] = {"编号",         "区域",       "物业名称", "层次", "室",    "厅",
                            "面积(平方米)", "售价(万元)", "联系人",   "电话", "跟进人"};
    const char* rows[][11] = {
        {"F1001", "东区", "阳光花园", "5", "3", "2", "120.5", "150", "王先生", "13800001111",
         "小李"},
        {"F1002", "西区", "金大厦", "12", "2", "1", "86", "98", "李女士", "13900002222", "小张"},
        {"F1003", "南区", "江景苑", "2", "2", "1", "72.3", "95", "张先生", "13700003333", "小李"},
        {"F1004", "东区", "翠湖山庄", "8", "4", "2", "168", "260", "赵女士", "13600004444", "小王"},
    };
    // The second sheet stays empty. Only the first sheet gets the titles in row 0 and the four
    // data rows in rows 1 to 4. Both loops use the count 11, which must match the arrays.
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* ws = workbook_add_worksheet(wb, "房源");
    workbook_add_worksheet(wb, "客户");
    for (int c = 0; c < 11; ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), titles[c], nullptr);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 11; ++c)
            worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), rows[r][c], nullptr);
    workbook_close(wb);
    return path;
}

template <class TWizard> TScreen WizardPage(int page) {
    auto wizard = std::make_unique<TWizard>();
    wizard->PathEdit()->setText(QDir::toNativeSeparators(AgencyWorkbook()));
    // Each NextClick moves one page, so page 2 takes two clicks from the first page and page 0
    // leaves the first page as it is.
    for (int i = 0; i < page; ++i)
        wizard->NextClick();
    return TScreen{std::move(wizard), {}};
}

} // namespace

void RegisterImportScreens(TScreenRegistry& registry) {
    for (int page = 0; page < 4; ++page)
        registry.Add(QStringLiteral("maintenance_HouseImporterFrm_%1").arg(page),
                     [page] { return WizardPage<THouseImporterFrm>(page); });
    registry.Add(QStringLiteral("maintenance_ClientImporterFrm_2"),
                 [] { return WizardPage<TClientImporterFrm>(2); });
}
