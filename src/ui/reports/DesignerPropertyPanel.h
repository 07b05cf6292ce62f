#pragma once

#include "core/reports/RepTemplate.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;

// The properties of the selected objects. An edit applies to every selected
// object; the fields show the first selected object.
class TDesignerPropertyPanel : public QWidget {
  public:
    explicit TDesignerPropertyPanel(QWidget* parent = nullptr);

    // Shows the objects' properties; an empty list disables the panel.
    void Show(const QList<TRepObject>& objects);

    // An edit: its name for the undo list and what it does to each object.
    std::function<void(const QString&, const std::function<void(TRepObject&)>&)> changed;
    // Opens the expression editor on a text of an object kind; true with the new
    // text when accepted.
    std::function<bool(TRepObjectKind, QString&)> editText;

  private:
    QDoubleSpinBox* Spin(const char* name, double min);
    QCheckBox* Check(const char* name, const QString& text);
    void Edit(const QString& what, const std::function<void(TRepObject&)>& edit);
    void WireGeometry();
    void WireText();
    void WireFrame();
    // Shows under the text whether its expressions parse.
    void CheckText();

    QDoubleSpinBox *m_x, *m_y, *m_w, *m_h, *m_size, *m_frameWidth;
    QLineEdit* m_text;
    QFontComboBox* m_family;
    QCheckBox *m_bold, *m_italic, *m_underline, *m_wrap, *m_stretch, *m_keepAspect;
    QCheckBox* m_sides[4];
    QComboBox *m_hAlign, *m_vAlign, *m_barcode;
    QPushButton *m_color, *m_picture, *m_editText;
    class QLabel* m_check;
    TRepObjectKind m_kind = TRepObjectKind::Text;
    bool m_showing = false;
};
