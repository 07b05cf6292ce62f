/*
 * Checks the "宽松匹配" group on the "其它杂项" page of the options window. The group must show the stored
 * match margins within their maximums; OK must store what the boxes hold, while Cancel leaves the
 * store as it was. Margins move to and from the store through TMatchMargins::Save and Load on
 * KeyValues(), and each window reads them when it is built, so a window made after a Save shows
 * the new values.
 */
#include "../../core/operations/MgrTestSupport.h"
#include "TestDatabase.h"

#include "core/data/KeyValue.h"
#include "core/records/MatchMargins.h"
#include "ui/settings/LooseMatchOptions.h"
#include "ui/settings/OptionsFrm.h"
#include "ui/settings/fraDgColorOptions.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Aborts the run when the page is missing or of another class; otherwise returns its loose-match
// group.
TLooseMatchOptions* Group(TOptionsFrm& w) {
    auto* page = qobject_cast<TfraDgColorOptions*>(w.Page(QStringLiteral("其它杂项")));
    if (!page)
        qFatal("no page 其它杂项");
    return page->LooseMatch();
}

// Changes every margin on a shown window and closes it with `button`.
void ChangeAndClose(bool ok) {
    TOptionsFrm w;
    TLooseMatchOptions* g = Group(w);
    g->PriceBox()->setValue(15);
    g->AreaBox()->setValue(5);
    g->RoomsBox()->setValue(2);
    g->IgnoreDistrictBox()->setChecked(true);
    // Shown so the button can take the mouse click; either button must then hide the window.
    w.show();
    QTest::mouseClick(ok ? w.OkButton() : w.CancelButton(), Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

} // namespace

class TstLooseMatchOptions : public QObject {
    Q_OBJECT
  private slots:
    // Each test starts from a fresh agency, so the store holds no margins yet.
    void init() {
        FreshAgency();
        LogIn(QStringLiteral("sa"));
    }

    // The group "宽松匹配" of "其它杂项" shows the margins kept, within their range.
    void showsTheStoredMargins() {
        TOptionsFrm fresh;
        TLooseMatchOptions* g = Group(fresh);
        QCOMPARE(g->title(), QStringLiteral("宽松匹配"));
        QCOMPARE(g->PriceBox()->value(), 10);
        QCOMPARE(g->AreaBox()->value(), 10);
        QCOMPARE(g->RoomsBox()->value(), 1);
        QVERIFY(!g->IgnoreDistrictBox()->isChecked());
        // The box maximums come from the TMatchMargins limits.
        QCOMPARE(g->PriceBox()->maximum(), TMatchMargins::kMaxPercent);
        QCOMPARE(g->RoomsBox()->maximum(), TMatchMargins::kMaxRooms);

        TMatchMargins stored;
        stored.PricePercent = 20;
        stored.AreaPercent = 0;
        stored.Rooms = 3;
        stored.IgnoreDistrict = true;
        // Saving before the second window is built lets that window read these values, and an area
        // of 0 must survive the trip.
        stored.Save(KeyValues());
        TOptionsFrm w;
        g = Group(w);
        QCOMPARE(g->PriceBox()->value(), 20);
        QCOMPARE(g->AreaBox()->value(), 0);
        QCOMPARE(g->RoomsBox()->value(), 3);
        QVERIFY(g->IgnoreDistrictBox()->isChecked());
    }

    // OK keeps the margins, Cancel keeps nothing.
    void okKeepsCancelDoesNot() {
        ChangeAndClose(false);
        // After Cancel, loading gives the same as a default TMatchMargins, so nothing was written.
        QVERIFY(TMatchMargins::Load(KeyValues()) == TMatchMargins());
        ChangeAndClose(true);
        const TMatchMargins m = TMatchMargins::Load(KeyValues());
        QCOMPARE(m.PricePercent, 15);
        QCOMPARE(m.AreaPercent, 5);
        QCOMPARE(m.Rooms, 2);
        QVERIFY(m.IgnoreDistrict);
    }
};

ORBEL_DB_UI_TEST_MAIN(TstLooseMatchOptions)
#include "tst_loosematchoptions.moc"
