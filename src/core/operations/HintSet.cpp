#include "core/operations/HintSet.h"

#include "core/data/Database.h"

namespace {

std::function<QDateTime()>& Clock() {
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

THintSet::THintSet(const QString& dueSql, QObject* parent) : m_dueSql(dueSql) {
    setParent(parent);
}

void THintSet::SetClock(std::function<QDateTime()> clock) {
    Clock() = std::move(clock);
}

QDateTime THintSet::Now() {
    return Clock() ? Clock()() : DbConnection().ServerNow();
}

int THintSet::LoadDue() {
    // Day bounds rather than the moment: a reminder date is a day, stored as its
    // midnight, and stays due until that day ends.
    const QDate today = Now().date();
    return Open(m_dueSql, {Param(QStringLiteral("DueDay"), today.startOfDay()),
                           Param(QStringLiteral("NextDay"), today.addDays(1).startOfDay())});
}
