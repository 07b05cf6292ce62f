/*
 * Loads and stores the database connection settings in the [db] section of cfg.ini and builds
 * connection strings from them. The constructor reads every key and undoes the scrambling of the
 * two passwords and the file path. SaveConfig writes them all back, scrambling the same ones, and
 * stores last a connection string built from the current fields. ConnectionString chooses at
 * connect time among the default SQLite file, a fresh answer from the connection-info service and
 * that stored string. The static accessors open cfg.ini afresh for keys outside [db].
 */
#include "core/data/Configer.h"

#include "core/app/DataFile.h"
#include "core/app/Error.h"
#include "core/app/GbkText.h"
#include "core/app/HttpClient.h"
#include "core/app/Messenger.h"
#include "core/app/ProgramFolder.h"

#include <QSysInfo>

namespace {

// The section that holds every connection setting.
const QString kDb = QStringLiteral("db");

// The connection string templates of the three providers.
const QString kServerTemplate = QStringLiteral(
    "Provider=PostgreSQL;Persist Security Info=False;User ID=%1;Password=%2;Initial Catalog=%3;"
    "Data Source=%4;Use Procedure for Prepare=1;Auto Translate=True;Packet Size=4096;"
    "Workstation ID=%5;Use Encryption for Data=False;"
    "Tag with column collation when possible=False");
const QString kFileTemplate =
    QStringLiteral("Provider=SQLite;Mode = ReadWrite;Data Source=%1;Persist Security Info=True");
// Differs from the file template above only by lacking the Mode setting.
const QString kDefaultFileTemplate =
    QStringLiteral("Provider=SQLite;Data Source=%1;Persist Security Info=True");
const QString kDipTemplate =
    QStringLiteral("Provider=PostgreSQL;Data Source=%1;User ID=%2;"
                   "Password=%3;Initial Catalog=%4;Persist Security Info=True");

// A value placed into a connection string: quoted (with inner quotes doubled)
// when a ';', a quote or blanks at either end would otherwise change its meaning.
QString ConnValue(const QString& value) {
    // For example, a;b becomes "a;b", x"y becomes "x""y", and a value with a leading blank is
    // quoted whole; anything else passes unchanged.
    const bool plain = !value.contains(u';') && !value.contains(u'"') && value.trimmed() == value;
    if (plain)
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// The lines of a text: CR LF or LF ends a line, a final line break adds no line.
QStringList TextLines(QString text) {
    // "a\r\nb\r\n" gives the two lines a and b. Only one final break is removed, so "a\n\n" gives
    // a and an empty line.
    if (text.isEmpty())
        return {};
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.split(u'\n');
}

QString DecodeBody(const THttpClient::TResult& answer) {
    // Only a content type naming utf-8 is read as UTF-8; every other body, including one with no
    // content type, is decoded as GBK.
    if (answer.contentType.contains(QStringLiteral("utf-8"), Qt::CaseInsensitive))
        return QString::fromUtf8(answer.body);
    return TGbkText::Decode(answer.body);
}

} // namespace

// The ini member is constructed from FileName before the body reads through it.
TConfiger::TConfiger() : ini(FileName()) {
    mssqlServer = ini.ReadString(kDb, QStringLiteral("mssqlServer"));
    mssqlPort = ini.ReadInteger(kDb, QStringLiteral("mssqlPort"), kDefaultPort);
    mssqlDb = ini.ReadString(kDb, QStringLiteral("mssqlDb"));
    mssqlUser = ini.ReadString(kDb, QStringLiteral("mssqlUser"));
    // Scramble undoes itself, so the same call that scrambles on writing recovers the text on
    // reading.
    mssqlPw = Scramble(ini.ReadString(kDb, QStringLiteral("mssqlPw")));
    jetfile = Scramble(ini.ReadString(kDb, QStringLiteral("jetfile")));
    jetUser = ini.ReadString(kDb, QStringLiteral("jetUser"));
    jetPw = Scramble(ini.ReadString(kDb, QStringLiteral("jetPw")));
    dipUrl = ini.ReadString(kDb, QStringLiteral("dipUrl"));
    dipUser = ini.ReadString(kDb, QStringLiteral("dipUser"));
    providerIdx = ini.ReadInteger(kDb, QStringLiteral("providerIdx"), 0);
    // An index no provider has is a damaged file: the default provider.
    if (providerIdx < 0 || providerIdx > 2)
        providerIdx = 0;
    defaultCon = ini.ReadBool(kDb, QStringLiteral("defaultCon"), true);
}

void TConfiger::Write(const QString& key, const QString& value) {
    // A failed key stops SaveConfig there, and the keys before it stay written.
    if (!ini.WriteString(kDb, key, value))
        throw EOrbelError(
            QStringLiteral("无法写入配置文件\"%1\",请检查该文件是否只读或者磁盘是否已满.")
                .arg(ini.FileName()));
}

void TConfiger::Write(const QString& key, int value) {
    Write(key, QString::number(value));
}

void TConfiger::SaveConfig() {
    Write(QStringLiteral("mssqlServer"), mssqlServer);
    Write(QStringLiteral("mssqlPort"), mssqlPort);
    Write(QStringLiteral("mssqlDb"), mssqlDb);
    Write(QStringLiteral("mssqlUser"), mssqlUser);
    Write(QStringLiteral("mssqlPw"), Scramble(mssqlPw));
    Write(QStringLiteral("jetfile"), Scramble(jetfile));
    Write(QStringLiteral("jetUser"), jetUser);
    Write(QStringLiteral("jetPw"), Scramble(jetPw));
    Write(QStringLiteral("dipUrl"), dipUrl);
    Write(QStringLiteral("dipUser"), dipUser);
    Write(QStringLiteral("providerIdx"), providerIdx);
    // The flag is stored as 1 or 0.
    Write(QStringLiteral("defaultCon"), defaultCon ? 1 : 0);
    // Written last, so it reflects the fields just saved. For the connection-info service it is
    // empty, because that connection is fetched when it is needed.
    Write(QStringLiteral("ConnStr"), Scramble(BuildConnectionString()));
}

// Provider 0 quotes the user, password, database and data source. The port joins the server unless
// smartConnect is set, and this machine's host name fills the workstation slot. Provider 1 uses
// jetfile alone, and jetUser and jetPw take no part.
QString TConfiger::BuildConnectionString() {
    switch (providerIdx) {
    case 0: {
        const QString source =
            RegisterServerAlias(mssqlServer, QString::number(mssqlPort), smartConnect);
        return kServerTemplate.arg(ConnValue(mssqlUser), ConnValue(mssqlPw), ConnValue(mssqlDb),
                                   ConnValue(source), QSysInfo::machineHostName());
    }
    case 1:
        return kFileTemplate.arg(ConnValue(jetfile));
    default:
        return QString();
    }
}

QString TConfiger::ConnectionString() {
    // The default file overrides both jetfile and the stored string.
    if (providerIdx == 1 && defaultCon)
        return kDefaultFileTemplate.arg(ConnValue(DefaultDatabaseFile()));
    // This provider asks the service on every call.
    if (providerIdx == 2)
        return FetchDipConnection();
    // Provider 0 and a non-default file use the string stored by the last SaveConfig. Fields
    // changed since then have no effect here until they are saved.
    return Scramble(ini.ReadString(kDb, QStringLiteral("ConnStr")));
}

QString TConfiger::FetchDipConnection() {
    const THttpClient::TResult answer =
        THttpClient::Get(QStringLiteral("%1?user=%2").arg(dipUrl, dipUser), m_dipTimeoutMs);
    if (!answer.ok) {
        ShowInfo(QStringLiteral("无法获得DIP连接信息,请检查网络是否畅通."));
        return QString();
    }
    // Server, port, user, password, database.
    const QStringList lines = TextLines(DecodeBody(answer));
    // A body with any other line count gives an empty string and shows no message.
    if (lines.size() != 5)
        return QString();
    // The port is appended whenever the service sent one.
    const QString source = RegisterServerAlias(lines[0], lines[1], false);
    return kDipTemplate.arg(ConnValue(source), ConnValue(lines[2]), ConnValue(lines[3]),
                            ConnValue(lines[4]));
}

QString TConfiger::RegisterServerAlias(const QString& server, const QString& port, bool remove) {
    // For example, "db1" and "5432" give "db1,5432".
    if (remove || port.isEmpty())
        return server;
    return server + u',' + port;
}

// XORs each byte with a value from 0 to 9 taken from a key byte chosen by position modulo the key
// length. XOR with the same value twice restores the byte, and a value of 0 leaves it as it is.
QByteArray TConfiger::ScrambleBytes(const QByteArray& bytes) {
    static const QByteArray key("quorvantil");
    QByteArray result = bytes;
    for (qsizetype i = 0; i < result.size(); ++i) {
        // Byte i+1 (counting from 1) uses key character (i+1) mod 10 + 1.
        const char k = char(uchar(key[(i + 1) % key.size()]) % 10);
        result[i] = char(result[i] ^ k);
    }
    return result;
}

QString TConfiger::Scramble(const QString& text) {
    // The text is turned into GBK bytes, scrambled, and the bytes are read back as GBK text.
    return TGbkText::Decode(ScrambleBytes(TGbkText::Encode(text)));
}

QString TConfiger::FileName() {
    return DataFile(QStringLiteral("cfg.ini"));
}

QString TConfiger::DefaultDatabaseFile() {
    return DataFile(QStringLiteral("orbel.db"));
}

QStringList TConfiger::ProviderNames() {
    return {QStringLiteral("PostgreSQL 数据库服务器"), QStringLiteral("SQLite 数据库文件(单机版)"),
            QStringLiteral("DIP 连接信息服务")};
}

// These accessors open cfg.ini afresh on each call, so they need no TConfiger and do not read its
// connection settings.
QString TConfiger::LastLoginId() {
    return TIniFile(FileName()).ReadString(QStringLiteral("Login"), QStringLiteral("LastLoginId"));
}

void TConfiger::SetLastLoginId(const QString& loginId) {
    TIniFile(FileName())
        .WriteString(QStringLiteral("Login"), QStringLiteral("LastLoginId"), loginId);
}

bool TConfiger::Upgraded() {
    return TIniFile(FileName())
        .ReadBool(QStringLiteral("upgrade"), QStringLiteral("upgraded"), false);
}

void TConfiger::SetUpgraded(bool upgraded) {
    TIniFile(FileName()).WriteBool(QStringLiteral("upgrade"), QStringLiteral("upgraded"), upgraded);
}

QString TConfiger::PublishSuffix() {
    return TIniFile(FileName()).ReadString(QStringLiteral("publish"), QStringLiteral("b"));
}
