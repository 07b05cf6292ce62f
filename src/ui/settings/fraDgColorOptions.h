#pragma once

#include "ui/settings/OptionsPage.h"

#include <QList>

class QCheckBox;
class QComboBox;
class TLooseMatchOptions;
class TOptions;

// "其它杂项": the input method of the text boxes and four switches of how the
// program behaves.
class TfraDgColorOptions : public TOptionsPage {
    Q_OBJECT
  public:
    explicit TfraDgColorOptions(TOptions& options, QWidget* parent = nullptr);

    QComboBox* ImeList() const { return m_ime; }
    // The check box of a switch (3, 5, 8, 9).
    QCheckBox* SwitchBox(int key) const;
    TLooseMatchOptions* LooseMatch() const { return m_looseMatch; }
    void Save() override;

    // The input methods found on this computer.
    static QStringList InstalledInputMethods();

  private:
    struct TSwitch {
        int Key;
        QCheckBox* Box;
    };

    TOptions& m_options;
    QComboBox* m_ime;
    QList<TSwitch> m_switches;
    TLooseMatchOptions* m_looseMatch;
};
