#pragma once

#include "core/records/MatchMargins.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

// The page 匹配客户 or 匹配房源: a bar with the switch "宽松匹配", the margins in
// use and a link to the feature's help, above the matching grid. The switch is
// remembered for each grid while the program runs, so the page comes back as it
// was left.
class TMatchPage : public QWidget {
    Q_OBJECT
  public:
    // `grid` is a matching grid (SetLoose, Loose, Margins, Tag); the page owns it.
    template <class TGrid>
    explicit TMatchPage(TGrid* grid, QWidget* parent = nullptr)
        : TMatchPage(
              grid, grid->Tag(), [grid](bool on) { grid->SetLoose(on); },
              [grid] { return grid->Margins(); }, parent) {}

    QCheckBox* LooseBox() const { return m_loose; }
    QLabel* MarginsLabel() const { return m_margins; }
    QWidget* Grid() const { return m_grid; }

    // The help page of the feature.
    static QString HelpTopic() { return QStringLiteral("LooseMatch"); }

  private:
    TMatchPage(QWidget* grid, int key, std::function<void(bool)> setLoose,
               std::function<TMatchMargins()> margins, QWidget* parent);
    void Switch(bool on);

    QWidget* m_grid;
    int m_key;
    std::function<void(bool)> m_setLoose;
    std::function<TMatchMargins()> m_readMargins;
    QCheckBox* m_loose;
    QLabel* m_margins;
};
