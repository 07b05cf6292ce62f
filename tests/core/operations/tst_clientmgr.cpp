/*
 * Drives the client manager against a fresh delivered database through scripted editors and a
 * scripted messenger, and checks what each action writes, shows or refuses. Through init, every
 * test starts with "li" logged in holding only right 0, until the test logs in otherwise. Existing
 * clients are inserted straight into the table with InsertClient, bypassing the manager. Each
 * refusal is checked against the exact message shown and against the tables staying unchanged.
 */
#include "BizMgrChecks.h"
#include "MgrTestSupport.h"
#include "ScriptedEditors.h"
#include "ScriptedMessenger.h"
#include "TestDatabase.h"

#include "core/app/Error.h"
#include "core/operations/ClientMgr.h"

#include <QTest>

namespace {

// The refusal that CanEdit and PutinRecycleClick show when the current operator may not change the
// client; the checks expect it wrapped by Info.
const QString kRefusal =
    QStringLiteral("对不起，您没有权限修改该信息，可能的原因是：\r\n\r\n1. "
                   "您不是该信息的经纪人或者系统不允许经纪人修改\r\n2. 您没有超级修改权限\r\n3. "
                   "只能修改登陆分店的记录.");

// A complete set of editor entries for a new client. DealType differs from the factory's default,
// so the saved value proves that the entry was taken.
QVariantMap NewClient() {
    return {{"Linkman", "周"}, {"LinkTel", "1391"}, {"Sex", "男"},        {"District", "东区"},
            {"Room1", 2},      {"Room2", 3},        {"Fund1", 500000},    {"Fund2", 800000},
            {"Area1", 80},     {"Area2", 120.5},    {"DealType", "求租"}, {"Note", "急"}};
}

// A client as older data or the import leave it: most columns NULL.
void InsertClient(int id, const QString& code, const QString& broker, const QString& addor,
                  bool recycled = false) {
    // Addor is bound twice, so Billman always equals the adder. All columns left out of the insert
    // stay NULL, which is what editChangeLog tests against.
    DbConnection().Execute(
        QStringLiteral("insert into client(Id, IsRecycle, Code, Linkman, LinkTel, Broker, Addor, "
                       "Billman) values (:Id, :R, :Code, '周', '1391', :Broker, :Addor, :Addor)"),
        {Param("Id", id), Param("R", recycled ? 1 : 0), Param("Code", code),
         Param("Broker", broker), Param("Addor", addor)});
}

} // namespace

class TstClientMgr : public QObject {
    Q_OBJECT
  private slots:
    // Each test gets its own fresh agency, with the switches reset and "li" logged in with right
    // 0.
    void init() { StartManagerTest(); }

    // Clients have no duplicate test: the same person can be added twice.
    void addTwiceAndCodes() {
        TScriptedEditorFactory editors;
        TClientMgr mgr;
        OpenLive(mgr);
        editors.client.Ok(NewClient());
        // Automatic codes are off here, so the editor opens with the next code from the KH rule
        // already filled in, li as broker, and today's midnight as BillTime.
        mgr.AddClick();
        SetSwitch(TKeyValue::kAutomaticCodes, true);
        SetSwitch(TKeyValue::kOperatorAsBroker, false);
        editors.client.Ok(NewClient());
        // With automatic codes on, the editor shows no code and KH002 is assigned when the record
        // is saved. With operator-as-broker off, Broker stays empty while Addor is still li.
        mgr.AddClick();
        QCOMPARE(editors.client.captions, QStringList({"客户", "客户"}));
        QCOMPARE(editors.client.loaded[0]["Code"].toString(), QStringLiteral("KH001"));
        QCOMPARE(editors.client.loaded[0]["Broker"].toString(), QStringLiteral("li"));
        QCOMPARE(editors.client.loaded[0]["BillTime"].toDateTime(),
                 QDate::currentDate().startOfDay());
        QCOMPARE(editors.client.loaded[1]["Code"].toString(), QString());
        QCOMPARE(Count("client"), 2);
        QCOMPARE(Scalar("select Code from client where Id=2").toString(), QStringLiteral("KH002"));
        QCOMPARE(Scalar("select Broker from client where Id=2").toString(), QString());
        QCOMPARE(Scalar("select Addor from client where Id=2").toString(), QStringLiteral("li"));
        QCOMPARE(Scalar("select Fund2 from client where Id=1").toDouble(), 800000.0);
        QCOMPARE(Scalar("select Area2 from client where Id=1").toDouble(), 120.5);
        QCOMPARE(Scalar("select DealType from client where Id=1").toString(),
                 QStringLiteral("求租"));
        // Both added rows are already in the open data set without reopening it.
        QCOMPARE(mgr.DataSet()->RecordCount(), 2);
    }

    void addCancelledOrRefused() {
        TScriptedEditorFactory editors;
        TScriptedMessenger m;
        TClientMgr mgr;
        OpenLive(mgr);
        editors.client.Cancel();
        mgr.AddClick();
        QCOMPARE(Count("client"), 0);
        LogIn("li", ",4,");
        // The rights ",4," lack right 0, so the add is refused before an editor is made. Denied(0)
        // is shown once, and the count of created editors stays at the one from the cancelled add.
        QVERIFY_THROWS_EXCEPTION(EAbort, mgr.AddClick());
        QCOMPARE(m.shown, QStringList{Denied(0)});
        QCOMPARE(editors.client.created, 1);
    }

    // Empty stored numbers and dates compare equal to what the editor shows for
    // them, so such clients save and log only real changes.
    void editChangeLog() {
        InsertClient(1, "KH001", "", "li");
        TScriptedEditorFactory editors;
        TScriptedMessenger m;
        TClientMgr mgr;
        OpenLive(mgr);
        // An OK with no entries on a client with mostly NULL columns must save without a message
        // and write no change row.
        editors.client.Ok();
        QVERIFY(mgr.EditClick());
        QCOMPARE(Count("clientchanges"), 0);
        QCOMPARE(m.shown, QStringList());

        editors.client.Ok({{"LinkTel", "1392"}});
        QVERIFY(mgr.EditClick());
        QCOMPARE(Scalar("select ChangeDetails from clientchanges").toString(),
                 QStringLiteral("联系电话: \"1391\" → \"1392\"\r\n"));

        // The log shows the old values of Room2 and Fund1 as "0", and both lines go into a single
        // change row because they come from one edit.
        editors.client.Ok({{"Room2", 4}, {"Fund1", 500000}});
        QVERIFY(mgr.EditClick());
        QCOMPARE(Scalar("select ChangeDetails from clientchanges order by Id desc").toString(),
                 QStringLiteral("室2: \"0\" → \"4\"\r\n价格1: \"0\" → \"500000\"\r\n"));
        QCOMPARE(Count("clientchanges", "Changer='li' and ClientId=1"), 2);
        QCOMPARE(mgr.Changes()->DataSet()->RecordCount(), 2);
        // Note was never entered and so must read back empty after all three edits.
        QCOMPARE(Scalar("select Note from client").toString(), QString());
    }

    // Rights are comma-delimited right numbers. In every row, the client's Addor is li and its
    // Broker is the first column.
    void canEditAndRecycle_data() {
        QTest::addColumn<QString>("broker");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("allowed");
        // Recording the client and holding right 26 are not enough when another operator is the
        // broker.
        QTest::newRow("recorder, other broker") << "wang"
                                                << "li"
                                                << ",0,26," << false;
        QTest::newRow("broker") << "li"
                                << "zhao"
                                << "" << false;
        QTest::newRow("sa") << "wang"
                            << "sa"
                            << "" << true;
        QTest::newRow("right 4") << "wang"
                                 << "zhao"
                                 << ",4," << true;
        QTest::newRow("own client") << "zhao"
                                    << "zhao"
                                    << "" << true;
    }
    void canEditAndRecycle() {
        QFETCH(QString, broker);
        QFETCH(QString, login);
        QFETCH(QString, rights);
        QFETCH(bool, allowed);
        InsertClient(1, "KH001", broker, "li");
        LogIn(login, rights);
        TScriptedEditorFactory editors;
        TScriptedMessenger m;
        TClientMgr mgr;
        OpenLive(mgr);
        QCOMPARE(mgr.CanEdit(), allowed);
        QCOMPARE(m.shown, allowed ? QStringList() : QStringList{Info(kRefusal)});
        m.Clear();
        // An allowed operator is asked the delete question before the client goes to the recycle
        // box. A refused one gets the refusal instead, and the row stays live.
        mgr.PutinRecycleClick();
        QCOMPARE(Count("client", "abs(IsRecycle)=1"), allowed ? 1 : 0);
        QCOMPARE(m.shown.size(), 1);
        QCOMPARE(m.shown[0], allowed ? DeleteQuestion("该客户") : Info(kRefusal));

        // Restoring from the recycle box asks nothing.
        if (!allowed)
            return;
        CheckRestoredWithoutAsking<TClientMgr>(m);
    }

    // The client is added by wang. Only the broker, rights and login decide whether its contact
    // details may be seen.
    void contactVisibility_data() {
        QTest::addColumn<QString>("broker");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("visible");
        // Even rights 4 and 26 together do not show the contact of another broker's client.
        QTest::newRow("other broker") << "wang"
                                      << ",4,26," << false;
        QTest::newRow("own") << "li"
                             << "" << true;
        QTest::newRow("no broker, 26") << ""
                                       << ",26," << true;
        // For a client with no broker, rights 26 or 4 show the contact, but 24 and 25 do not.
        QTest::newRow("no broker, 24") << ""
                                       << ",24,25," << false;
        QTest::newRow("no broker, 4") << ""
                                      << ",4," << true;
    }
    void contactVisibility() {
        QFETCH(QString, broker);
        QFETCH(QString, rights);
        QFETCH(bool, visible);
        InsertClient(7, "KH001", broker, "wang");
        LogIn("li", rights);
        TClientMgr mgr;
        OpenLive(mgr);
        QCOMPARE(mgr.CanSeeContact(), visible);
        // The Id and code text does not depend on whether the contact can be seen.
        QCOMPARE(mgr.IdAndCode(), QStringLiteral("客户ID是7, 编号是KH001."));
    }

    void drop() {
        InsertClient(1, "KH001", "", "li");
        // Follow-ups, changes and attention rows that belong to client 1 must all go together with
        // it.
        DbConnection().Execute("insert into clientvisits(Id, ClientId) values (1, 1)");
        DbConnection().Execute("insert into clientchanges(Id, ClientId) values (1, 1)");
        DbConnection().Execute("insert into clientattention(LoginId, ClientId) values ('li', 1)");
        TScriptedMessenger m;
        TClientMgr mgr;
        OpenLive(mgr);
        m.Answer(TMsgResult::Cancel);
        mgr.DropClick();
        QCOMPARE(Count("client"), 1);
        // The second drop meets an empty answer queue and deletes the client. Both drops asked the
        // same question, naming the client by its code.
        mgr.DropClick();
        QCOMPARE(m.shown, QStringList(2, DeleteQuestion("KH001号客户, 这将永久删除, 您确定")));
        CheckTablesEmpty({"client", "clientvisits", "clientchanges", "clientattention"});
        mgr.DropClick(); // nothing current: nothing asked
        QCOMPARE(m.shown.size(), 2);
    }

    // Client reports: group 2, the list, follow-ups and change log of the
    // current client.
    void printHandsOverCurrentDetails() {
        InsertClient(1, "KH001", "li", "li");
        InsertClient(2, "KH002", "li", "li");
        DbConnection().Execute(QStringLiteral("insert into clientvisits(Id, ClientId, VizType, "
                                              "Billman) values (1, 2, '电话', 'li')"));
        TClientMgr mgr;
        OpenLive(mgr);
        // Moving to client 2 matters: the follow-up belongs to client 2, so the follow-up set
        // holds one row only if it follows the current client.
        mgr.DataSet()->Next();
        // RecordReports installs the recording printer only while the lambda runs and removes it
        // again afterwards.
        const TRecordingReportPrinter printer = RecordReports([&] {
            mgr.PrintDesign();
            mgr.PrintReport(3);
        });
        QCOMPARE(printer.calls, (QStringList{"design 2", "print 3"}));
        const QList<TDataSet*> expected{mgr.DataSet(), mgr.Visits()->DataSet(),
                                        mgr.Changes()->DataSet()};
        QCOMPARE(printer.dataSets, expected);
        // The row count is taken at the moment of the call, so this shows the follow-ups were
        // already loaded when the report was printed.
        QCOMPARE(printer.rowCounts[1], 1);
    }

    void visits() {
        InsertClient(1, "KH001", "li", "li");
        TScriptedEditorFactory editors;
        TScriptedMessenger m;
        TClientMgr mgr;
        OpenLive(mgr);
        editors.visit.Ok({{"VizType", "电话"}, {"Handman", "li"}});
        mgr.VisitAddClick();
        // Billman is set to the logged-in operator, not taken from the editor's entries.
        QCOMPARE(Count("clientvisits", "ClientId=1 and Billman='li' and VizType='电话'"), 1);

        LogIn("wang", ",0,");
        // wang holds only right 0, and li owns this client's follow-up.
        CheckVisitsOfOthersRefused(mgr, m);

        // A failing save is shown as information and the editor comes back.
        LogIn("li");
        m.Clear();
        // The first answer holds text that the integer box HintDays cannot convert. The save
        // fails, the error is shown as information, and the editor opens again to take the second
        // answer, 5.
        editors.visit.Ok({{"HintDays", "三"}});
        editors.visit.Ok({{"HintDays", 5}});
        mgr.VisitEditClick();
        QCOMPARE(m.shown, QStringList{Info("\"三\" 不是有效的整数.")});
        QCOMPARE(Scalar("select HintDays from clientvisits").toInt(), 5);
        mgr.VisitDeleteClick();
        QCOMPARE(Count("clientvisits"), 0);
    }

    void assignBroker() {
        InsertClient(1, "KH001", "li", "li");
        InsertClient(2, "KH002", "li", "li");
        InsertClient(3, "KH003", "li", "li");
        TScriptedEditorFactory editors;
        TScriptedMessenger m;
        TClientMgr mgr;
        OpenLive(mgr);
        // Without right 1 the assignment is refused before a broker picker is created.
        QVERIFY_THROWS_EXCEPTION(EAbort, mgr.AssignBrokerClick());
        QCOMPARE(m.shown, QStringList{Denied(1)});
        QCOMPARE(editors.broker.created, 0);

        LogIn("li", ",1,");
        mgr.DataSet()->Next();
        editors.broker.Ok({{"Broker", "wang"}});
        // Without AssignAll only the current client, Id 2, is changed, and the open row shows the
        // new broker.
        mgr.AssignBrokerClick();
        QCOMPARE(Count("client", "Broker='wang'"), 1);
        QCOMPARE(Scalar("select Broker from client where Id=2").toString(), QStringLiteral("wang"));
        QCOMPARE(mgr.BrokerFld()->AsString(), QStringLiteral("wang"));

        editors.broker.Cancel();
        // A cancelled picker changes nothing; the next count still finds exactly one client for
        // wang.
        mgr.AssignBrokerClick();
        int scrolls = 0;
        mgr.SetAfterScroll([&] { ++scrolls; });
        editors.broker.Ok({{"Broker", "zhao"}, {"AssignAll", true}});
        // AssignAll moves all three clients to zhao. Afterwards the current row is Id 1, and the
        // scroll handler installed just before has run exactly once.
        mgr.AssignBrokerClick();
        QCOMPARE(Count("client", "Broker='zhao'"), 3);
        QCOMPARE(mgr.IdFld()->AsInteger(), 1);
        QCOMPARE(scrolls, 1);
    }

    void notesAndAttention() {
        InsertClient(1, "KH001", "", "li");
        TScriptedEditorFactory editors;
        TScriptedMessenger m;
        TClientMgr mgr;
        OpenLive(mgr);
        editors.client.Ok({{"Sex", "女"}});
        // The edit writes a change row with li as changer, which the notes editor then fills.
        mgr.EditClick();
        editors.notes.Ok({{"Notes", "电话核实"}});
        mgr.ChangeNotesUpdateClick();
        QCOMPARE(Scalar("select Notes from clientchanges").toString(), QStringLiteral("电话核实"));
        LogIn("sa");
        // sa is not the changer of that row, so writing a note is refused with information even
        // for sa.
        mgr.ChangeNotesUpdateClick();
        QCOMPARE(m.shown, QStringList{Info("只有修改人才有权限备注")});

        editors.attention.Ok({{"Attention", true}});
        mgr.AttentionEditorClick();
        QCOMPARE(Count("clientattention", "LoginId='sa' and ClientId=1"), 1);
        LogIn("li");
        // The attention row belongs to sa, so li's attention list is empty, and the follow-up set
        // empties along with it.
        mgr.OpenByAttentionClick();
        QVERIFY(mgr.DataSet()->IsEmpty());
        QVERIFY(mgr.Visits()->DataSet()->IsEmpty());
    }
};

ORBEL_DB_TEST_MAIN(TstClientMgr)
#include "tst_clientmgr.moc"
