#pragma once

#include <QGroupBox>

class QCheckBox;
class QSpinBox;

// The group "宽松匹配" of the other-options page: how far a loose match may miss
// a client's wish. Shows the stored margins; Save stores what is shown.
class TLooseMatchOptions : public QGroupBox {
    Q_OBJECT
  public:
    explicit TLooseMatchOptions(QWidget* parent = nullptr);

    QSpinBox* PriceBox() const { return m_price; }
    QSpinBox* AreaBox() const { return m_area; }
    QSpinBox* RoomsBox() const { return m_rooms; }
    QCheckBox* IgnoreDistrictBox() const { return m_ignoreDistrict; }

    void Save();

  private:
    QSpinBox* m_price;
    QSpinBox* m_area;
    QSpinBox* m_rooms;
    QCheckBox* m_ignoreDistrict;
};
