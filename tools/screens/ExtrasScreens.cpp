/*
 * Registers the document and tool windows, their property dialogs, and the help extras. Documents
 * and Tools first add sample documents and links when no link exists yet. The property dialogs are
 * given function-level static objects refilled on each call. The remaining screens are built
 * through the registry's type form or with fixed text.
 */
#include "ExtrasScreens.h"

#include "core/data/RecordSet.h"
#include "core/extras/Doc.h"
#include "core/extras/Link.h"
#include "core/extras/LinkSet.h"
#include "ui/extras/AboutFrm.h"
#include "ui/extras/DailyTipFrm.h"
#include "ui/extras/DocPropertiesFrm.h"
#include "ui/extras/DocsFrm.h"
#include "ui/extras/ReportForms.h"
#include "ui/extras/ToolPropertiesFrm.h"
#include "ui/extras/ToolsSetupFrm.h"

#include <QListWidget>
#include <QRadioButton>

namespace {

// A few documents and links an agency keeps, added once.
void EnsureEntries() {
    TLinkSet links;
    // Only links are counted. Once any link exists, documents are not added either, so opening
    // both windows adds the entries a single time.
    if (links.DataSet()->RecordCount() > 0)
        return;
    for (const char* title : {"二手房买卖合同", "房屋租赁合同", "佣金价目表"}) {
        TDoc doc;
        doc.Title = QString::fromUtf8(title);
        doc.Source = QStringLiteral("/home/agent/文档/%1.doc").arg(doc.Title);
        doc.Content = "sample";
        doc.InsertDoc();
    }
    TLink web;
    web.Title = QStringLiteral("市房产交易中心");
    // A web link takes WebLinkFile as its file and the address as its parameters, while a program
    // link names the executable itself.
    web.lpFile = TLink::WebLinkFile();
    web.lpParameters = QStringLiteral("http://fdc.example.cn/");
    web.InsertLink();
    TLink program;
    program.Title = QStringLiteral("文本编辑器");
    program.lpFile = QStringLiteral("/usr/bin/gedit");
    program.lpParameters = QStringLiteral("--new-window");
    program.InsertLink();
}

TScreen Documents() {
    EnsureEntries();
    auto window = std::make_unique<TDocsFrm>();
    // Selects the first entry so the window opens with a row current.
    window->List()->setCurrentRow(0);
    return TScreen{std::move(window), {}};
}

TScreen Tools() {
    EnsureEntries();
    auto window = std::make_unique<TToolsSetupFrm>();
    window->List()->setCurrentRow(0);
    return TScreen{std::move(window), {}};
}

TScreen DocProperties() {
    // Static, so it outlives this call while the dialog shows it. Each call overwrites Title,
    // Source and Note only.
    static TDoc doc;
    doc.Title = QStringLiteral("二手房买卖合同");
    doc.Source = QStringLiteral("/home/agent/文档/二手房买卖合同.doc");
    doc.Note = QStringLiteral("2026 年版, 签约时打印两份");
    return TScreen{std::make_unique<TDocPropertiesFrm>(doc), {}};
}

TScreen ToolProperties(bool web) {
    static TLink link;
    // Reset to a blank link on each call. The web variant is therefore an empty link, and nothing
    // from the program variant carries over.
    link = TLink();
    if (!web) {
        link.Id = 2;
        link.Title = QStringLiteral("文本编辑器");
        link.lpFile = QStringLiteral("/usr/bin/gedit");
        link.lpParameters = QStringLiteral("--new-window");
        link.Note = QStringLiteral("打开记事");
    }
    return TScreen{std::make_unique<TToolPropertiesFrm>(link), {}};
}

} // namespace

void RegisterExtrasScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("extras_DocsFrm"), Documents);
    registry.Add(QStringLiteral("extras_DocPropertiesFrm"), DocProperties);
    registry.Add(QStringLiteral("extras_ToolsSetupFrm"), Tools);
    registry.Add(QStringLiteral("extras_ToolPropertiesFrm_web"),
                 [] { return ToolProperties(true); });
    registry.Add(QStringLiteral("extras_ToolPropertiesFrm_program"),
                 [] { return ToolProperties(false); });
    // These three go through Add's type form, with no setup here.
    registry.Add<TDailyTipFrm>(QStringLiteral("extras_DailyTipFrm"));
    registry.Add<TFeedbackFrm>(QStringLiteral("extras_FeedbackFrm"));
    registry.Add<TAboutFrm>(QStringLiteral("extras_AboutFrm"));
    registry.Add(QStringLiteral("extras_ProblemReportFrm"), [] {
        return TScreen{
            std::make_unique<TProblemReportFrm>(QStringLiteral("无法打开文件 C:\\房源\\照片.jpg."),
                                                QStringLiteral("EFOpenError")),
            {}};
    });
}
