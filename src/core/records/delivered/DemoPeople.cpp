/*
 * Builds the demonstration owners, clients, walk-in callers and broker logins from a shared
 * TDemoRandom, so one seed always yields the same people; each name is drawn from one of the
 * '|'-separated lists below.
 */
#include "core/records/delivered/DemoPeople.h"

#include "core/records/delivered/DemoRandom.h"

namespace {

const char* const kSurnames = "王|李|张|刘|陈|杨|黄|赵|吴|周|徐|孙|马|朱|胡|郭|何|林|高|罗|郑|"
                              "梁|谢|宋|唐|许|韩|冯|邓|曹|彭|曾|沈|叶|潘|蒋|蔡|余|杜|丁|钱|俞";
const char* const kMaleNames = "伟|强|磊|军|勇|杰|涛|斌|超|明|刚|平|辉|鹏|华|飞|鑫|波|宁|浩|"
                               "志强|建华|国平|晓东|俊杰|子豪|宇航|海涛|文博|立新";
const char* const kFemaleNames = "芳|娜|敏|静|丽|艳|娟|霞|燕|玲|婷|雪|琳|颖|倩|洁|"
                                 "秀英|丽华|晓红|雅琴|佳怡|梦瑶|思雨|欣怡|婉清|晓燕";

} // namespace

// Surname plus one of two suffixes; the first comes up when Chance(55) succeeds, that is on 55 of
// every 100 possible rolls.
QString TDemoPeople::OwnerName(TDemoRandom& random) {
    return random.Pick(kSurnames) +
           (random.Chance(55) ? QStringLiteral("先生") : QStringLiteral("女士"));
}

QString TDemoPeople::FullName(TDemoRandom& random, bool male) {
    return random.Pick(kSurnames) + random.Pick(male ? kMaleNames : kFemaleNames);
}

// The number is zero-padded to at least four digits, so n = 7 gives the prefix followed by 0007;
// the three prefixes keep owner, client and walk-in numbers from colliding for n from 0 to 9999.
QString TDemoPeople::OwnerTel(int n) {
    return QStringLiteral("1390000%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString TDemoPeople::ClientTel(int n) {
    return QStringLiteral("1370000%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString TDemoPeople::WalkInTel(int n) {
    return QStringLiteral("1360000%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString TDemoPeople::Broker(TDemoRandom& random) {
    return random.Chance(50) ? QStringLiteral("zhangmin") : QStringLiteral("liqiang");
}
