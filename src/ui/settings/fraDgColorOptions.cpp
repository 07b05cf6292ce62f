/*
 * Builds the miscellaneous options page: an editable input method list, four check boxes tied to
 * KeyValues() flags, the loose-match sub-page and a hidden row of colour lists. Every control is
 * filled from storage in the constructor. Nothing is written until Save, which hands the input
 * method to TOptions, each check box to its flag, and then calls the loose-match page's own Save.
 */
#include "ui/settings/fraDgColorOptions.h"

#include "core/data/KeyValue.h"
#include "core/data/Options.h"
#include "ui/settings/LooseMatchOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QVBoxLayout>

TfraDgColorOptions::TfraDgColorOptions(TOptions& options, QWidget* parent)
    : TOptionsPage(parent), m_options(options), m_ime(new QComboBox),
      m_looseMatch(new TLooseMatchOptions) {
    setObjectName(QStringLiteral("fraDgColorOptions"));
    m_ime->setObjectName(QStringLiteral("ComboBox1"));
    // The list is editable, so a name that is not among the found input methods can be typed, or
    // kept as it came from the options.
    m_ime->setEditable(true);
    m_ime->addItems(InstalledInputMethods());
    m_ime->setCurrentText(options.ImeName());
    auto* imeGroup = new QGroupBox(QStringLiteral("中文输入法"), this);
    auto* imeRow = new QHBoxLayout(imeGroup);
    imeRow->addWidget(new QLabel(QStringLiteral("默认")));
    imeRow->addWidget(m_ime, 1);

    auto* other = new QGroupBox(QStringLiteral("其他"), this);
    auto* boxes = new QVBoxLayout(other);
    const struct {
        const char* name;
        const char* caption;
        int key;
    } switches[] = {
        {"CheckBox1", "允许经纪人修改其所属的房源信息", TKeyValue::kBrokerMayEdit},
        {"CheckBox3", "统一以左对齐方式显示数据", TKeyValue::kLeftAlignLists},
        {"CheckBox4", "当登记时自动设置登陆者为经纪人", TKeyValue::kOperatorAsBroker},
        {"cbAutoCode1", "全自动编号(不允许手动设置房源及客户编号)", TKeyValue::kAutomaticCodes},
    };
    for (const auto& s : switches) {
        auto* box = new QCheckBox(QString::fromUtf8(s.caption), other);
        box->setObjectName(QLatin1String(s.name));
        box->setChecked(KeyValues().GetFlag(s.key, true));
        boxes->addWidget(box);
        m_switches << TSwitch{s.key, box};
    }

    // Grid colours were planned here once; the controls stay, hidden and unused.
    auto* colours = new QWidget(this);
    colours->setObjectName(QStringLiteral("pnlColors1"));
    auto* colourRow = new QHBoxLayout(colours);
    for (const char* caption : {"背景色", "选中行"}) {
        colourRow->addWidget(new QLabel(QString::fromUtf8(caption)));
        colourRow->addWidget(new QComboBox);
    }
    colours->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(imeGroup);
    layout->addWidget(other);
    layout->addWidget(m_looseMatch);
    layout->addWidget(colours);
    layout->addStretch(1);
}

QCheckBox* TfraDgColorOptions::SwitchBox(int key) const {
    // A linear search of the stored pairs; a key that has no check box gives null.
    for (const TSwitch& s : m_switches) {
        if (s.Key == key)
            return s.Box;
    }
    return nullptr;
}

QStringList TfraDgColorOptions::InstalledInputMethods() {
    // Input method frameworks announce themselves by their daemons; the one the
    // session runs comes first.
    QStringList names;
    const QString session = qEnvironmentVariable("QT_IM_MODULE");
    if (!session.isEmpty())
        names << session;
    for (const char* daemon : {"fcitx5", "fcitx", "ibus-daemon"}) {
        // The listed name drops the daemon suffix, so ibus-daemon appears as ibus while fcitx5 and
        // fcitx stay as they are. A name already taken from QT_IM_MODULE, such as fcitx5, is not
        // listed twice.
        const QString name = QString::fromLatin1(daemon).remove(QStringLiteral("-daemon"));
        if (!QStandardPaths::findExecutable(QLatin1String(daemon)).isEmpty() &&
            !names.contains(name))
            names << name;
    }
    return names;
}

void TfraDgColorOptions::Save() {
    m_options.SetImeName(m_ime->currentText());
    for (const TSwitch& s : m_switches)
        KeyValues().SetFlag(s.Key, s.Box->isChecked());
    m_looseMatch->Save();
}
