/*
 * Builds the two plain texts sent through the report service. Feedback is a set of aligned label
 * lines followed by a dashed note block. A problem report lists the error facts, then fixed
 * questions and contact lines for the user to fill in. Both texts use CRLF line ends and do not
 * end with one.
 */
#include "core/extras/ReportTexts.h"

#include <QList>
#include <QPair>

QString FeedbackText(const TFeedbackEntries& entries) {
    const QList<QPair<const char*, QString>> lines{
        {"Company", entries.Company}, {"Address", entries.Address}, {"Zip", entries.Zip},
        {"Linkman", entries.Linkman}, {"LinkTel", entries.LinkTel}, {"Email", entries.Email},
    };
    QString text;
    for (const auto& [label, value] : lines)
        text += QString::fromLatin1(label).rightJustified(13) + QStringLiteral(": ") + value +
                QStringLiteral("\r\n");
    const QString dashes = QString(45, u'-');
    text += QStringLiteral("Note").rightJustified(13) + QStringLiteral(": \r\n") + dashes +
            QStringLiteral("\r\n") + entries.Note + QStringLiteral("\r\n") + dashes;
    return text;
}

QString ProblemReportText(const TProblemFacts& facts) {
    // An invalid ExceptionTime formats as an empty text, which leaves its line with the label
    // alone.
    const QList<QPair<QString, QString>> items{
        {QStringLiteral("ProductName："), facts.ProductName},
        {QStringLiteral("ProductVersion："), facts.ProductVersion},
        {QStringLiteral("OS："), facts.Os},
        {QStringLiteral("CompanyName："), facts.CompanyName},
        {QStringLiteral("ActiveForm："), facts.ActiveForm},
        {QStringLiteral("ActiveControl："), facts.ActiveControl},
        {QStringLiteral("ExceptionClass："), facts.ExceptionClass},
        {QStringLiteral("ExceptionDescribe："), facts.ExceptionDescribe},
        {QStringLiteral("ExceptionTime："),
         facts.ExceptionTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))},
    };
    // The widest label sets the column where every value starts. "ExceptionDescribe：" is 18
    // characters, with the full-width colon counting as one, so "OS：" gets 15 trailing blanks.
    qsizetype width = 0;
    for (const auto& item : items)
        width = qMax(width, item.first.size());
    const QString equals = QString(41, u'=');
    const QString dashes = QString(41, u'-');
    QStringList lines{QStringLiteral("运行期异常："), equals};
    for (const auto& [label, value] : items)
        lines << label.leftJustified(width) + value;
    // The questions and contact labels carry no values; they are left for the user to answer in
    // the sent text.
    lines << equals << QString() << QStringLiteral("请您选择描述以下问题：") << dashes
          << QStringLiteral("1.出现以异常时,您曾做过哪些操作?")
          << QStringLiteral("2.您认为是什么原因导致此异常的发生?")
          << QStringLiteral("3.此异常是否经常发生,是否有规律性?")
          << QStringLiteral("4.以及其他您需要描述的问题：") << QString()
          << QStringLiteral("请留下联系方式,以便我们能及时与您联系并请教：") << dashes
          << QStringLiteral("电话：") << QStringLiteral("电子邮件：") << QStringLiteral("QQ：")
          << QStringLiteral("MSN：");
    return lines.join(QStringLiteral("\r\n"));
}
