#include "core/app/LocalTimeZone.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTest>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

namespace {

void SetTz(const char* value) {
    if (value)
        qputenv("TZ", value);
    else
        qunsetenv("TZ");
    tzset();
}

} // namespace

class TstLocalTimeZone : public QObject {
    Q_OBJECT
  private slots:
    // Without TZ the zone file is named, and local times keep their offset and
    // the system zone its name.
    void unsetTzNamesTheZoneFile() {
        SetTz(nullptr);
        const QDateTime summer(QDate(2026, 7, 1), QTime(12, 0));
        const int offset = summer.offsetFromUtc();
        const QByteArray zone = QTimeZone::systemTimeZoneId();
        ReadLocalTimeZoneOnce();
        QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
        QCOMPARE(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc(), offset);
        QCOMPARE(QTimeZone::systemTimeZoneId(), zone);
    }

    // A zone the user chose, or an empty TZ (universal time), stays.
    void userTzIsKept_data() {
        QTest::addColumn<QByteArray>("tz");
        QTest::addColumn<int>("offset");
        QTest::newRow("Shanghai") << QByteArray("Asia/Shanghai") << 8 * 3600;
        QTest::newRow("empty") << QByteArray("") << 0;
    }
    void userTzIsKept() {
        QFETCH(QByteArray, tz);
        QFETCH(int, offset);
        SetTz(tz.constData());
        ReadLocalTimeZoneOnce();
        QCOMPARE(qgetenv("TZ"), tz);
        QCOMPARE(QDateTime(QDate(2026, 7, 1), QTime(12, 0)).offsetFromUtc(), offset);
    }
};

QTEST_GUILESS_MAIN(TstLocalTimeZone)
#include "tst_localtimezone.moc"
