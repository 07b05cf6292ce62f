#pragma once

#include "core/records/TaxEditor.h"
#include "ui/forms/ADlgFrm.h"

class QComboBox;
class QLineEdit;

// A tax or fee: its name and, for residential and other property, its rate and
// unit ("%", "元/平方米", "元").
class TTaxEditorFrm : public TADlgFrm, public TTaxEditor {
    Q_OBJECT
  public:
    explicit TTaxEditorFrm(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) override { setWindowTitle(caption); }
    void SetValues(const TValues& values) override;
    bool Execute() override { return exec() == Accepted; }
    // Raises an error when a rate box holds no number.
    TValues Values() const override;

    QLineEdit* NameBox() const { return m_name; }
    QLineEdit* LiveRateBox() const { return m_liveRate; }
    QComboBox* LiveUnitBox() const { return m_liveUnit; }
    QLineEdit* UnLiveRateBox() const { return m_unLiveRate; }
    QComboBox* UnLiveUnitBox() const { return m_unLiveUnit; }

    // A rate as typed: a real number; anything else raises the conversion error.
    static double ReadRate(const QString& text);
    // A rate in its shortest decimal form.
    static QString RateText(double rate);

  protected:
    bool CloseQuery() override;

  private:
    QComboBox* NewUnitBox(const char* name);

    QLineEdit* m_name;
    QLineEdit* m_liveRate;
    QComboBox* m_liveUnit;
    QLineEdit* m_unLiveRate;
    QComboBox* m_unLiveUnit;
};
