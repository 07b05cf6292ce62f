/*
 * Holds editable copies of the pick-list texts, one for each entry of a fixed table that pairs a
 * window name with an options-list index. Load fills the copies in table order with line breaks
 * turned into LF, SetText replaces one copy trimmed, and SaveTo writes each copy back with CR LF.
 * SaveTo walks only the loaded copies, so it writes nothing before Load.
 */
#include "core/settings/PickListCopies.h"

#include "core/data/Options.h"

const QList<TPickListCopies::TEntry>& TPickListCopies::Entries() {
    static const QList<TEntry> entries = {
        {QStringLiteral("区域"), 0},      {QStringLiteral("地块"), 32},
        {QStringLiteral("物业类型"), 1},  {QStringLiteral("土地性质"), 40},
        {QStringLiteral("产权类型"), 5},  {QStringLiteral("用途"), 9},
        {QStringLiteral("朝向"), 3},      {QStringLiteral("装修级别"), 4},
        {QStringLiteral("外墙"), 26},     {QStringLiteral("内墙"), 34},
        {QStringLiteral("地板"), 27},     {QStringLiteral("门窗"), 35},
        {QStringLiteral("设施"), 36},     {QStringLiteral("家私"), 37},
        {QStringLiteral("家电"), 7},      {QStringLiteral("划片学校"), 28},
        {QStringLiteral("附近医院"), 38}, {QStringLiteral("商场超市"), 39},
        {QStringLiteral("公交线路"), 10}, {QStringLiteral("房源来源"), 33},
        {QStringLiteral("金额单位"), 30}, {QStringLiteral("房源状态"), 41},
        {QStringLiteral("客户状态"), 43}, {QStringLiteral("客户行业"), 46},
        {QStringLiteral("公告类型"), 47},
    };
    return entries;
}

void TPickListCopies::Load(const TOptions& options) {
    m_texts.clear();
    for (const TEntry& e : Entries()) {
        QString text = options.GetByIndex(e.Index);
        // CR LF is replaced first so that each pair becomes a single LF; the next step then turns
        // any lone CR into LF. For example, "a\r\nb\rc" becomes "a\nb\nc".
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_texts << text;
    }
}

void TPickListCopies::SetText(int i, const QString& text) {
    // An index outside the loaded copies is ignored.
    if (i >= 0 && i < m_texts.size())
        m_texts[i] = text.trimmed();
}

void TPickListCopies::SaveTo(TOptions& options) const {
    for (int i = 0; i < m_texts.size(); ++i) {
        QString text = m_texts[i];
        text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        options.SetByIndex(Entries()[i].Index, text);
    }
}
