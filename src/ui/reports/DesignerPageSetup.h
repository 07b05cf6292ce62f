#pragma once

#include "core/reports/RepTemplate.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

// The page of a template: paper (A4, A5, Letter or a custom size), orientation
// and margins, all in millimetres.
class TDesignerPageSetup : public QDialog {
  public:
    explicit TDesignerPageSetup(const TRepTemplate& design, QWidget* parent = nullptr);

    // Writes the chosen page into a template.
    void Apply(TRepTemplate& design) const;

  private:
    void PaperChosen(int index);
    QDoubleSpinBox* Spin(const char* name, double value, double min);

    QComboBox* m_paper;
    QDoubleSpinBox *m_width, *m_height, *m_left, *m_top, *m_right, *m_bottom;
    QRadioButton *m_portrait, *m_landscape;
};
