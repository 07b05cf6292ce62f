// "房源列表" over 10,000 houses: laid out by the report engine and written to a
// PDF, against writing the same texts at the same positions straight through
// QPdfWriter in the same run. Also the heap the laid-out report takes for a
// quarter of the houses and for all of them: it must grow with the pages only,
// never with a copy of the data set per page.

#include "BenchData.h"

#include "core/app/Error.h"
#include "core/data/Database.h"
#include "core/records/HouseSet.h"
#include "core/records/Schema.h"
#include "core/reports/Rep.h"
#include "core/reports/RepDocument.h"
#include "core/reports/RepExport.h"
#include "core/reports/StarterReports.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <malloc.h>

namespace {

int Setting(const char* name, int fallback) {
    const int v = qEnvironmentVariableIntValue(name);
    return v > 0 ? v : fallback;
}
const int kHouses = Setting("ORBEL_BENCH_ROWS", 10000);

qint64 Heap() {
    return qint64(mallinfo2().uordblks);
}

// The same texts at the same places in the same fonts, nothing else.
void RawPdf(const TRepDocument& doc, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    RepExport::SetPaper(writer, doc);
    QPainter p(&writer);
    const double px = writer.logicalDpiX() / 25.4;
    for (int i = 0; i < doc.PageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        for (const TRepItem& item : doc.pages[i].items) {
            if (item.text.isEmpty() || item.object->kind != TRepObjectKind::Text)
                continue;
            p.setFont(RepText::Font(item.object->font));
            const QRectF r(item.rect.x() * px, item.rect.y() * px, item.rect.width() * px,
                           item.rect.height() * px);
            p.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, item.text);
        }
    }
}

TRepDocument LayOut(THouseSet& houses) {
    TRep rep;
    rep.AddVariable(QStringLiteral("u_Company"), QStringLiteral("朔禾房产"));
    rep.AddDataSets({houses.DataSet()});
    rep.Template() = TStarterReports::HouseList();
    return rep.Prepare();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bench.db"));
    TDatabase& db = DbConnection();
    db.SetCreateMissingFile(true);
    if (!db.Connect(QStringLiteral("Provider=SQLite;Data Source=%1;").arg(file)))
        return 1;
    try {
        TSchema::Create(db);
        db.Close();
        FillHouses(file, kHouses);
        db.SetConnected(true);

        // Memory: a quarter of the houses, then all of them.
        THouseSet quarter;
        quarter.Open(QStringLiteral("select * from house where Id<=:N order by Id"),
                     {Param(QStringLiteral("N"), kHouses / 4)});
        qint64 before = Heap();
        TRepDocument small = LayOut(quarter);
        const double smallPerPage = double(Heap() - before) / small.PageCount();

        const qint64 beforeOpen = Heap();
        THouseSet houses;
        houses.Open(QStringLiteral("select * from house order by Id"));
        const qint64 dataBytes = Heap() - beforeOpen;

        // Warm up fonts and the PDF engine once.
        RawPdf(small, dir.filePath(QStringLiteral("warm.pdf")));

        QElapsedTimer t;
        before = Heap();
        t.start();
        TRepDocument doc = LayOut(houses);
        const double layoutMs = t.nsecsElapsed() / 1e6;
        const qint64 docBytes = Heap() - before;
        RepExport::Pdf(doc, dir.filePath(QStringLiteral("engine.pdf")));
        const double engineMs = t.nsecsElapsed() / 1e6;

        t.restart();
        RawPdf(doc, dir.filePath(QStringLiteral("raw.pdf")));
        const double rawMs = t.nsecsElapsed() / 1e6;

        const double perPage = double(docBytes) / doc.PageCount();
        std::printf("houses %d, pages %d (quarter: %d pages)\n", houses.DataSet()->RecordCount(),
                    doc.PageCount(), small.PageCount());
        std::printf("engine: layout %.0f ms, layout and PDF %.0f ms; raw QPdfWriter %.0f ms\n",
                    layoutMs, engineMs, rawMs);
        std::printf("laid-out report %.1f KB per page (quarter %.1f KB); data set %.1f MB\n",
                    perPage / 1024, smallPerPage / 1024, dataBytes / 1048576.0);
        std::printf("time engine / raw %.2f  (goal <= 2)\n", engineMs / rawMs);
        std::printf("memory per page, all / quarter %.2f  (goal <= 1.2)\n", perPage / smallPerPage);
        std::printf("memory per page / data set %.4f  (goal <= 0.05)\n", perPage / dataBytes);
    } catch (const EOrbelError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        return 1;
    }
    return 0;
}
