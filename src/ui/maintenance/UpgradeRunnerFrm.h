#pragma once

#include "ui/forms/aFrm.h"

class QButtonGroup;
class QGroupBox;
class QProgressBar;
class QRadioButton;
class TDatabase;

// "第一次使用": shown once per configuration file. "初次试用" keeps the delivered
// database with its demonstration data; "老用户升级" runs the upgrade script of
// the chosen older version.
class TUpgradeRunnerFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TUpgradeRunnerFrm(TDatabase& db, const QString& folder = QString(),
                               QWidget* parent = nullptr);

    QRadioButton* FirstUse() const { return m_firstUse; }
    QRadioButton* Upgrade() const { return m_upgrade; }
    QButtonGroup* Choices() const { return m_choices; }
    QProgressBar* Progress() const { return m_progress; }
    // "确定": closes for a first use, runs the upgrade otherwise (closing on success).
    void OkClicked();

  protected:
    void reject() override;

  private:
    TDatabase& m_db;
    QString m_folder;
    QRadioButton* m_firstUse;
    QRadioButton* m_upgrade;
    QGroupBox* m_choiceBox;
    QButtonGroup* m_choices;
    QProgressBar* m_progress;
};
