#pragma once

#include "core/reports/RepTemplate.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class TRepDataSource;

// The properties of the designer's current band: its name, the data set a data
// band prints, the master band a detail band belongs to with the fields that
// link their rows, the condition of a group header. A detail band prints under
// the nearest master band above it, so choosing its master moves it there.
class TDesignerBandPanel : public QWidget {
  public:
    explicit TDesignerBandPanel(const QList<TRepDataSource*>& sources, QWidget* parent = nullptr);

    // Shows band `index` of the design; -1 disables the panel.
    void Show(const TRepTemplate& design, int index);

    // An edit of the design: its name for the undo list, what it does and the
    // band's index after it.
    std::function<void(const QString&, const std::function<void(TRepTemplate&)>&, int)> changed;

    // The master band a detail band prints under: the nearest master band above
    // it, or -1.
    static int MasterOf(const TRepTemplate& design, int detail);
    // Moves a detail band under a master band, after the details it already has;
    // returns the detail band's new index.
    static int MoveUnder(TRepTemplate& design, int detail, int master);

  private:
    void Wire();
    void Edit(const QString& what, const std::function<void(TRepBand&)>& edit);
    // Fills a combo with the fields of a data set, the chosen one current.
    void FillFields(QComboBox* combo, const QString& dataSet, const QString& chosen);
    TRepDataSource* Source(const QString& name) const;

    QList<TRepDataSource*> m_sources;
    QLabel* m_kind;
    QLineEdit *m_name, *m_condition;
    QComboBox *m_dataSet, *m_master, *m_masterField, *m_detailField;
    QLabel* m_note;
    TRepTemplate m_design; // the design shown
    int m_index = -1;
    bool m_showing = false;
};
