/*
 * Shows the statistics window on chosen pages and topics, some of them over extra demonstration
 * rows added only for that screen. Statistician opens a transaction on the database connection and
 * then runs the optional change. It hands the transaction to a TShownStatisticianFrm, which holds
 * it for as long as the window lives. The screen's callback picks the content, clicks the topic
 * and switches page once the window exists, then processes pending events before returning it. The
 * seeding functions use fixed arithmetic, so each run inserts the same rows.
 */
#include "StatisticsScreens.h"

#include "core/data/Database.h"
#include "core/data/RecordSet.h"
#include "ui/statistics/StatisticianFrm.h"
#include "ui/statistics/TrendFra.h"
#include "ui/toolkit/zyDateTimePicker.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>

#include <memory>

namespace {

// The window over changes made for its picture alone: they are rolled back when
// the window goes.
class TShownStatisticianFrm : public TStatisticianFrm {
  public:
    // The base window is built with no arguments. This subclass only takes over the transaction so
    // that it lives as long as the window.
    explicit TShownStatisticianFrm(std::unique_ptr<TTransaction> changes)
        : m_changes(std::move(changes)) {}

  private:
    std::unique_ptr<TTransaction> m_changes;
};

int MaxId(const QString& table) {
    // The table's current largest Id, taken as one less than the next Id it would hand out.
    return TRecordSet::NextId(table) - 1;
}

// Forty districts of different sizes, so the pie has to gather its small slices.
void AddFortyDistricts() {
    TDatabase& db = DbConnection();
    int id = MaxId(QStringLiteral("house"));
    for (int d = 1; d <= 40; ++d) {
        // District d gets 1 + (7d mod 23) houses, between 1 and 23. For example, district 1 gets
        // 8, district 3 gets 22, and district 10 gets 1 + 70 mod 23 = 2.
        for (int n = 0; n < 1 + (d * 7) % 23; ++n) {
            // Ids continue from the current maximum, so new rows do not reuse an existing Id. Only
            // Id, IsRecycle and District are set.
            db.Execute(QStringLiteral("insert into house(Id, IsRecycle, District) values "
                                      "(:Id, 0, :District)"),
                       {Param(QStringLiteral("Id"), ++id),
                        Param(QStringLiteral("District"), QStringLiteral("第%1片区").arg(d))});
        }
    }
}

// Spreads the entry days of the demonstration rows over the last year, and adds
// a few deals, so the trend has months to show.
void SpreadOverTheYear() {
    TDatabase& db = DbConnection();
    const QDateTime now = db.ServerNow();
    for (const char* table : {"house", "client"}) {
        const int last = MaxId(QLatin1String(table));
        for (int id = 1; id <= last; ++id) {
            db.Execute(QStringLiteral("update %1 set AddTime=:AddTime where Id=:Id")
                           .arg(QLatin1String(table)),
                       {Param(QStringLiteral("AddTime"), now.addDays(-((id * 37) % 360))),
                        Param(QStringLiteral("Id"), id)});
        }
    }
    int dealId = MaxId(QStringLiteral("deals"));
    const char* brokers[] = {"张伟", "李娜", "王强", "刘洋"};
    // The eighteen deals cycle over houses 1 to 5 and the four broker names. Deal n is signed
    // (53·n mod 340) days back, so deal 7 is 31 days ago.
    for (int n = 0; n < 18; ++n) {
        db.Execute(QStringLiteral("insert into deals(Id, HouseId, SignDate, Handman) "
                                  "values (:Id, :HouseId, :SignDate, :Handman)"),
                   {Param(QStringLiteral("Id"), ++dealId),
                    Param(QStringLiteral("HouseId"), 1 + n % 5),
                    Param(QStringLiteral("SignDate"), now.addDays(-((n * 53) % 340))),
                    Param(QStringLiteral("Handman"), QString::fromUtf8(brokers[n % 4]))});
    }
}

// A month of contact log entries: each operator sees a handful of contacts a
// day, and one of them takes many on two days.
void AddContactViews() {
    const QDateTime now = DbConnection().ServerNow();
    const QStringList operators = {QStringLiteral("zhangmin"), QStringLiteral("liqiang"),
                                   QStringLiteral("sa")};
    for (int day = 0; day < 12; ++day) {
        for (int o = 0; o < operators.size(); ++o) {
            const bool many = o == 1 && (day == 2 || day == 5);
            // On most days an operator gets 3 + ((5·day + 3·o) mod 9) entries, which is 3 to 11.
            // The second operator gets 64 + day on days 2 and 5, which is 66 and 69.
            const int count = many ? 64 + day : 3 + (day * 5 + o * 3) % 9;
            for (int n = 0; n < count; ++n)
                DbConnection().Execute(
                    QStringLiteral("insert into contactlog(LoginId, SeenTime, RecordType, "
                                   "RecordId, Action) values (:L, :T, :Type, :Id, :A)"),
                    {Param(QStringLiteral("L"), operators[o]),
                     Param(QStringLiteral("T"), now.addDays(-day).addSecs(-60 * n)),
                     Param(QStringLiteral("Type"), n % 3 == 0 ? 1 : 0),
                     Param(QStringLiteral("Id"), 1 + n % 40),
                     Param(QStringLiteral("A"),
                           n % 5 == 0 ? QStringLiteral("导出") : QStringLiteral("查看"))});
        }
    }
}

TScreen Statistician(int page, int content, const QString& topic,
                     const std::function<void()>& change = {}) {
    // The transaction begins before the change runs, so the seeded rows are made inside it.
    auto changes = std::make_unique<TTransaction>(DbConnection());
    if (change)
        change();
    auto window = std::make_unique<TShownStatisticianFrm>(std::move(changes));
    TStatisticianFrm* w = window.get();
    return TScreen{std::move(window), [w, page, content, topic] {
                       w->ContentBox()->setCurrentIndex(content);
                       // Topics are matched on their whole text. If none matches, the topic list
                       // is left as it is and TopicClick is not called.
                       const auto items = w->TopicList()->findItems(topic, Qt::MatchExactly);
                       if (!items.isEmpty()) {
                           w->TopicList()->setCurrentItem(items.first());
                           w->TopicClick();
                       }
                       w->Pages()->setCurrentIndex(page);
                       // Lets pending events, such as those from the page switch and the topic
                       // click, run before the window is returned.
                       QApplication::processEvents();
                       return static_cast<QWidget*>(w);
                   }};
}

} // namespace

// Each factory builds its own window and transaction, so the two 40-district screens each run
// AddFortyDistricts separately.
void RegisterStatisticsScreens(TScreenRegistry& registry) {
    registry.Add(QStringLiteral("statistics_pie"), [] {
        return Statistician(TStatisticianFrm::kPiePage, 0, QStringLiteral("状态"));
    });
    registry.Add(QStringLiteral("statistics_list"), [] {
        return Statistician(TStatisticianFrm::kListPage, 0, QStringLiteral("区域"));
    });
    registry.Add(QStringLiteral("statistics_clients_pie"), [] {
        return Statistician(TStatisticianFrm::kPiePage, 1, QStringLiteral("经纪人"));
    });
    registry.Add(QStringLiteral("statistics_pie_40_districts"), [] {
        return Statistician(TStatisticianFrm::kPiePage, 0, QStringLiteral("区域"),
                            AddFortyDistricts);
    });
    registry.Add(QStringLiteral("statistics_list_40_districts"), [] {
        return Statistician(TStatisticianFrm::kListPage, 0, QStringLiteral("区域"),
                            AddFortyDistricts);
    });
    registry.Add(QStringLiteral("statistics_contacts"), [] {
        return Statistician(TStatisticianFrm::kContactPage, 0, QStringLiteral("状态"),
                            AddContactViews);
    });
    registry.Add(QStringLiteral("statistics_trend"), [] {
        return Statistician(TStatisticianFrm::kTrendPage, 0, QStringLiteral("状态"),
                            SpreadOverTheYear);
    });
}
