/*
 * Tests the report engine: how templates are stored in the report table (new ids, rename, delete),
 * listing a group through TRepSet, the agency variables of TProjRep, naming of data sources, and
 * the preview, design and file dialogs, which are reached only through replaceable TRepHooks
 * functions. Before each test the database is rebuilt and an operator is logged in. Reports and
 * DesignOf read the report table back through a scratch record set, and OneText builds a
 * one-object template. That template is used both as input and as the expected result after
 * storing and reloading, so the checks depend on template equality.
 */
#include "RepTestData.h"

#include "../operations/MgrTestSupport.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/data/Company.h"
#include "core/reports/ProjRep.h"
#include "core/reports/RepDataSource.h"
#include "core/reports/RepHooks.h"
#include "core/reports/RepSet.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns every report row as Id, group and title in Id order, so a whole table can be compared in
// one statement.
QList<QVariantList> Reports() {
    TRecordSet& s = ScratchSet();
    s.Open(QStringLiteral("select Id, GrpId, Title from report order by Id"));
    QList<QVariantList> rows;
    for (TDataSet* d = s.DataSet(); !d->Eof(); d->Next())
        rows << QVariantList{d->Field(0)->AsInteger(), d->Field(1)->AsInteger(),
                             d->Field(2)->AsString()};
    return rows;
}

// Returns the stored design bytes of one report. The result is an empty array both when the row is
// missing and when no design has been stored.
QByteArray DesignOf(int id) {
    TRecordSet& s = ScratchSet();
    s.Open(QStringLiteral("select Fr3File from report where Id=:Id"), {Param("Id", id)});
    return s.DataSet()->IsEmpty() ? QByteArray() : s.DataSet()->Field(0)->AsBytes();
}

// Builds the smallest useful template: a report title band holding a single text object.
TRepTemplate OneText(const QString& text) {
    TRepTemplate t;
    TRepBand band;
    band.kind = TRepBandKind::ReportTitle;
    TRepObject o;
    o.rect = QRectF(0, 0, 100, 8);
    o.text = text;
    band.objects << o;
    t.bands << band;
    return t;
}

} // namespace

class TestRep : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        FreshDatabase(TTestContent::Tables);
        // LogIn sets the operator id that later appears as the u_Operator variable.
        LogIn(QStringLiteral("li"), QStringLiteral(",10002,10003,"));
    }

    // New ids: 1 in an empty table, then one more than the largest; deleting
    // the largest gives its id to the next template.
    void newTemplatesTakeTheNextId() {
        TRep rep;
        rep.NewTemplate(QStringLiteral("房源单"), 0);
        QCOMPARE(Reports(), QList<QVariantList>({{1, 0, "房源单"}}));
        // A row with Id 7 is inserted directly, so the next new template must take 8.
        DbConnection().Execute(
            QStringLiteral("insert into report(Id, GrpId, Title) values (7, 2, 'x')"));
        rep.NewTemplate(QStringLiteral("客户单"), 2);
        QCOMPARE(Reports().last(), QVariantList({8, 2, "客户单"}));
        // Removing 8 makes 7 the largest again, so the next template reuses 8.
        rep.DeleteTemplate(8);
        rep.NewTemplate(QString(), 2); // the title is not checked
        QCOMPARE(Reports().last(), QVariantList({8, 2, ""}));
        rep.RenameTemplate(8, QStringLiteral("改名"));
        QCOMPARE(Reports().last(), QVariantList({8, 2, "改名"}));
    }

    // Deleting touches the report table only.
    void deleteRemovesOnlyTheReportRow() {
        // Demo content fills the other tables, so the test can show that their row counts do not
        // change.
        FreshDatabase(TTestContent::Demo);
        const int houses = Count("house"), images = Count("houseimages"), clients = Count("client");
        const QList<QVariantList> before = Reports();
        TRep().DeleteTemplate(before.first()[0].toInt());
        // Only the first report row is gone; the remaining rows are exactly the rest of the
        // earlier list.
        QCOMPARE(Reports(), before.mid(1));
        QCOMPARE(Count("house"), houses);
        QCOMPARE(Count("houseimages"), images);
        QCOMPARE(Count("client"), clients);
    }

    void groupsListByTitle() {
        for (const auto& [id, group, title] :
             {std::tuple{1, 0, "房源B"}, std::tuple{2, 2, "房源A"}, std::tuple{3, 0, "房源A"}})
            DbConnection().Execute(
                QStringLiteral("insert into report(Id, GrpId, Title) values (:Id, :G, :T)"),
                {Param("Id", id), Param("G", group), Param("T", QString::fromUtf8(title))});
        TRepSet set;
        // Group 0 holds Ids 1 and 3, and Id 2 belongs to group 2. The list is sorted by title, so
        // Id 3, whose title sorts first, is current after opening.
        QCOMPARE(set.OpenGroup(0), 2);
        QCOMPARE(set.IdField()->AsInteger(), 3);
        QCOMPARE(set.TitleField()->DisplayLabel(), QStringLiteral("标题"));
        set.DataSet()->Next();
        QCOMPARE(set.TitleField()->AsString(), QStringLiteral("房源B"));
    }

    // The agency's texts in order; an empty one reaches the template as one blank.
    void projectVariablesAndBlanks() {
        // The company record is reset, so fields that are not set below come out empty.
        CurrentCompany() = TCompany();
        CurrentCompany().CompanyName = QStringLiteral("朔禾地产");
        CurrentCompany().Tel = QStringLiteral("0571-1");
        CurrentCompany().Address = QStringLiteral("人民路1号");
        TProjRep rep;
        // The unset fax and zip reach the template as a single space, and the operator is the id
        // given to LogIn.
        QCOMPARE(rep.Variables(), TRepLayout::TVariables({{"u_Company", "朔禾地产"},
                                                          {"u_Tel", "0571-1"},
                                                          {"u_Fax", " "},
                                                          {"u_Address", "人民路1号"},
                                                          {"u_Zip", " "},
                                                          {"u_Operator", "li"}}));
        // AddVariable appends even when the name is empty, and an empty value becomes one space.
        // That makes 7 variables, the last holding " ".
        rep.AddVariable(QString(), QStringLiteral("x"));
        rep.AddVariable(QStringLiteral("v"), QString());
        QCOMPARE(rep.Variables().size(), 7);
        QCOMPARE(rep.Variables().last().second, QStringLiteral(" "));
        // A variable can be written bare or as a field of u; the angle brackets make the one-space
        // values visible.
        rep.Template() = OneText("<[u_Fax]><[u.\"u_Zip\"]>[u_Company]");
        QCOMPARE(rep.Prepare().pages[0].items[0].text, QStringLiteral("< >< >朔禾地产"));
    }

    void dataSetsAreNamedInOrder() {
        auto a = MakeDataSet({{TFieldKind::WideString, "Code", "编号"}}, {{"A1"}});
        auto b = MakeDataSet({{TFieldKind::WideString, "Code", "编号"}}, {{"B1"}});
        TRep rep;
        // Data sets are named d0, d1 … in the order given, and the variable source u always
        // follows them. A field can be reached by its name or by its label.
        rep.AddDataSets({a.get(), b.get()});
        QStringList names;
        for (TRepDataSource* s : rep.Sources())
            names << s->Name();
        QCOMPARE(names, QStringList({"d0", "d1", "u"}));
        rep.Template() = OneText("[d0.\"Code\"][d1.\"编号\"]");
        QCOMPARE(rep.Prepare().pages[0].items[0].text, QStringLiteral("A1B1"));
        // ClearDataSets removes the data set sources but keeps u.
        rep.ClearDataSets();
        QCOMPARE(rep.Sources().size(), 1);
    }

    // An empty design previews as an empty page, and the template stays current
    // so that the first store keeps it under its own Id.
    void emptyDesignPreviewsEmptyAndStoresUnderItsId() {
        TRep rep;
        rep.NewTemplate(QStringLiteral("空"), 0);
        int previews = 0;
        // The hook counts only documents that consist of one page with no items.
        TRepHooks::Preview = [&](TRep&, const TRepDocument& doc) {
            if (doc.PageCount() == 1 && doc.pages[0].items.isEmpty())
                ++previews;
        };
        rep.Preview(1);
        // Hooks are global, so each one is cleared again to keep it from affecting later tests.
        TRepHooks::Preview = nullptr;
        QCOMPARE(previews, 1);
        // Previewing leaves template 1 current, so StoreTemplate writes into row 1 instead of
        // adding a row.
        QCOMPARE(rep.CurrentTemplate(), 1);
        rep.Template() = OneText("已设计");
        rep.StoreTemplate();
        QCOMPARE(Reports().size(), 1);
        QCOMPARE(TRepTemplate::FromJson(DesignOf(1)), OneText("已设计"));
        // A current template without a row is inserted.
        rep.LoadTemplate(5);
        QVERIFY(rep.Template().IsEmpty());
        rep.Template() = OneText("新");
        rep.StoreTemplate();
        QCOMPARE(TRepTemplate::FromJson(DesignOf(5)), OneText("新"));
    }

    // Opening a file in the designer and saving replaces the template that was
    // opened; no row is added.
    void loadedFileSavedReplacesTheOpenedTemplate() {
        TRep rep;
        rep.NewTemplate(QStringLiteral("一"), 0);
        rep.NewTemplate(QStringLiteral("二"), 0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("样式.fr3"));
        TRep other;
        other.Template() = OneText("来自文件");
        // A separate engine writes the file, so loading it proves the file alone carries the
        // template.
        other.SaveTemplateFile(path);

        rep.LoadTemplate(2);
        QString filter;
        // The open hook records the filter it is offered and answers with the prepared path.
        TRepHooks::OpenFileName = [&](const QString& f) {
            filter = f;
            return path;
        };
        QVERIFY(rep.LoadTemplateFile());
        TRepHooks::OpenFileName = nullptr;
        QCOMPARE(filter, QStringLiteral("Fr3文件|*.Fr3|所有文件|*.*"));
        // A plain save writes into the template that was current when the file was loaded (row 2).
        // Row 1 keeps its empty design and no row is added.
        QVERIFY(rep.SaveTemplate(false));
        QCOMPARE(Reports().size(), 2);
        QVERIFY(DesignOf(1).isEmpty());
        QCOMPARE(TRepTemplate::FromJson(DesignOf(2)), OneText("来自文件"));

        // Save as writes the file, not the database.
        const QString copy = dir.filePath(QStringLiteral("副本.fr3"));
        QString suffix;
        // The save hook's second argument is the default suffix; the hook answers with the copy's
        // path.
        TRepHooks::SaveFileName = [&](const QString&, const QString& s) {
            suffix = s;
            return copy;
        };
        rep.Template() = OneText("另存");
        // Save as writes only the chosen file, so row 2 still holds the template from the first
        // file.
        QVERIFY(rep.SaveTemplate(true));
        TRepHooks::SaveFileName = nullptr;
        QCOMPARE(suffix, QStringLiteral("fr3"));
        QCOMPARE(TRepTemplate::FromJson(DesignOf(2)), OneText("来自文件"));
        TRep reread;
        // The overload that takes a path reads the file without going through the open hook.
        reread.LoadTemplateFile(copy);
        QCOMPARE(reread.Template(), OneText("另存"));
    }

    // A file that is not one of our templates is refused and the engine keeps
    // what it had.
    void foreignFileChangesNothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("other.fr3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is well-formed XML of another report format. Loading it must throw with the
        // "not a template of this system" message and leave the current template unchanged.
        file.write("<?xml version=\"1.0\"?><TfrxReport Version=\"4.7\"/>");
        file.close();
        TRep rep;
        rep.Template() = OneText("原样");
        try {
            rep.LoadTemplateFile(path);
            QFAIL("accepted");
        } catch (const EOrbelError& e) {
            QCOMPARE(e.Message(), QStringLiteral("该文件不是本系统的报表模板"));
        }
        QCOMPARE(rep.Template(), OneText("原样"));
    }

    void designWithoutDesignerIsRefused() {
        // With no Design hook, CanDesign is false and Design throws. With a hook set, Design makes
        // the given Id current before calling the hook.
        TRepHooks::Design = nullptr;
        QVERIFY(!TRep::CanDesign());
        TRep rep;
        QVERIFY_THROWS_EXCEPTION(EOrbelError, rep.Design(1));
        int opened = 0;
        TRepHooks::Design = [&](TRep& r) { opened = r.CurrentTemplate(); };
        rep.Design(3);
        TRepHooks::Design = nullptr;
        QCOMPARE(opened, 3);
    }
};

ORBEL_DB_TEST_MAIN_WITH(QGuiApplication, TestRep)
#include "tst_rep.moc"
