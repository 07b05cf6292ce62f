#pragma once

#include "core/operations/SN.h"
#include "ui/settings/OptionsPage.h"

#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TOptions;

// "编号规则": prefix, digit count and suffix of the house and client codes with a
// preview of the first code. The rules of rentals and tenants are kept in
// hidden groups and written back as they were.
class TfraSNOptions : public TOptionsPage {
    Q_OBJECT
  public:
    explicit TfraSNOptions(TOptions& options, QWidget* parent = nullptr);

    struct TGroup {
        int Index; // entry of the options list
        QGroupBox* Box;
        QLineEdit* Prefix;
        QSpinBox* Digits;
        QLineEdit* Suffix;
        QLabel* Preview;
    };
    const QList<TGroup>& Groups() const { return m_groups; }

    // Refuses a quote in any prefix or suffix before anything is written.
    void Check() const;
    void Save() override;

  private:
    TGroup AddGroup(int index, const QString& caption, bool shown);
    static void UpdatePreview(const TGroup& g);

    TOptions& m_options;
    TSN m_sn; // reads and writes the four rules in turn
    QList<TGroup> m_groups;
};
