/*
 * Resolves the report service address from the [report] url of the configuration file and posts
 * text to it as the form field Data. It turns the answer into a delivered flag and a message to
 * show. Send reads the address again on every call, while SendTo skips that lookup and uses the
 * address it is given.
 */
#include "core/extras/ReportService.h"

#include "core/app/HttpClient.h"
#include "core/data/Configer.h"
#include "core/data/IniFile.h"

namespace {

constexpr int kTimeoutMs = 30000;

} // namespace

QString TReportService::NotSetText() {
    return QStringLiteral("尚未设置报告服务的地址 (cfg.ini 的 [report] url), 无法发送.");
}

QString TReportService::NetworkFailureText() {
    return QStringLiteral("发送失败, 请检查网络连接后再试一次.");
}

QString TReportService::Address() {
    return TIniFile(TConfiger::FileName())
        .ReadString(QStringLiteral("report"), QStringLiteral("url"))
        .trimmed();
}

TReportService::TResult TReportService::Send(const QString& text) {
    // An address made only of blanks is trimmed to empty, so it counts as not set and nothing is
    // posted.
    const QString address = Address();
    if (address.isEmpty())
        return {false, NotSetText()};
    return SendTo(address, text);
}

TReportService::TResult TReportService::SendTo(const QString& address, const QString& text) {
    const THttpClient::TResult answer =
        THttpClient::PostForm(address, {{QStringLiteral("Data"), text}}, kTimeoutMs);
    const QString body = QString::fromUtf8(answer.body);
    // Only a body of exactly "ok" counts as delivered; an "ok" with surrounding blanks falls
    // through and is returned as an error text.
    if (answer.ok && body == QStringLiteral("ok"))
        return {true, QString()};
    if (!answer.ok || body.trimmed().isEmpty())
        return {false, NetworkFailureText()};
    return {false, body};
}
