#include "AdminCommands.h"
#include "AdminContext.h"

#include "core/app/Error.h"
#include "core/maintenance/TableImporter.h"
#include "core/maintenance/WorkbookRowReader.h"
#include "core/records/ClientSet.h"
#include "core/records/HouseSet.h"

#include <memory>

namespace {

// The automatic mapping as the wizard proposes it: mapped columns with how
// each was found, then the columns nothing takes.
void PrintMapping(TAdminContext& context, const TTableImporter& importer) {
    QStringList used;
    for (const TImportMapEntry& e : importer.Mapping()) {
        if (e.source.isEmpty())
            continue;
        used << e.source;
        QString how;
        if (e.match == TImportMapEntry::TMatch::Proposed)
            how = QStringLiteral("  (按相近标题推荐)");
        else if (e.match == TImportMapEntry::TMatch::Remembered)
            how = QStringLiteral("  (上次导入的对应关系)");
        context.Print(QStringLiteral("  %1 -> %2%3").arg(e.source, e.label, how));
    }
    QStringList unused;
    for (const QString& column : importer.Columns())
        if (!used.contains(column))
            unused << column;
    context.Print(QStringLiteral("已对应 %1 列, 未对应 %2 列%3")
                      .arg(used.size())
                      .arg(unused.size())
                      .arg(unused.isEmpty()
                               ? QString()
                               : QStringLiteral(": ") + unused.join(QStringLiteral(", "))));
}

} // namespace

// Imports the rows of a workbook sheet into the houses or the clients with the
// wizard's automatic mapping, all in one transaction; --dry-run converts every
// row and stores none.
int RunImport(TAdminContext& context) {
    const QStringList& args = context.Args();
    if (args.size() != 2 ||
        (args[0] != QLatin1String("houses") && args[0] != QLatin1String("clients"))) {
        context.Message(
            QStringLiteral("用法: orbel-admin import houses|clients 文件 [--sheet 工作表] "
                           "[--dry-run]"));
        return kExitUsage;
    }
    const bool houses = args[0] == QLatin1String("houses");
    TDatabase& db = context.Database();
    std::unique_ptr<TBizSet> target;
    std::function<void()> openEmpty;
    if (houses) {
        auto* set = new THouseSet(&db);
        target.reset(set);
        openEmpty = [set] { set->OpenById(-1); };
    } else {
        auto* set = new TClientSet(&db);
        target.reset(set);
        openEmpty = [set] { set->OpenEmpty(); };
    }
    TTableImporter importer(*target, houses ? QStringLiteral("house") : QStringLiteral("client"),
                            openEmpty);
    // The rows are read, converted and stored one at a time: a sheet of any
    // size is never held whole.
    auto reader = TWorkbookReader::Open(args[1]);
    const QString sheet = context.Option(QStringLiteral("sheet"));
    const int index = sheet.isEmpty() ? 0 : reader->SheetIndex(sheet);
    importer.SetRows(reader->ReadRows(index));
    context.Print(QStringLiteral("工作表: %1").arg(reader->SheetNames().value(index)));
    importer.BuildMapping();
    PrintMapping(context, importer);
    const bool dryRun = context.Flag(QStringLiteral("dry-run"));
    const QString what = dryRun ? QStringLiteral("转换") : QStringLiteral("导入");
    const int rows = importer.ImportRows(
        [&](int done, int total) { context.Progress(what, done, total); }, true, !dryRun);
    context.EndProgress();
    if (importer.SkippedEmptyRows() > 0)
        context.Print(QStringLiteral("略过空行 %1 行").arg(importer.SkippedEmptyRows()));
    if (dryRun)
        context.Print(QStringLiteral("试运行: %1 行可以导入, 没有写入数据库").arg(rows));
    else
        context.Print(QStringLiteral("已导入 %1 行").arg(rows));
    return kExitOk;
}
