#pragma once

#include <QDate>
#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;
class TContactTallySet;
class TzyDBGrid;

// The contact page of the statistics window: per operator and day, how many
// contacts of houses and clients the operator saw or took, with the days above
// the daily limit of the options window marked "超出上限" and drawn in red.
class TContactTallyFra : public QWidget {
    Q_OBJECT
  public:
    explicit TContactTallyFra(QWidget* parent = nullptr);
    ~TContactTallyFra() override;

    // Counts the days given: up to the to day (today when not ticked), from the
    // from day (when not ticked, 30 days up to the to day). A failing query is
    // shown and leaves the page empty.
    void Refresh(const QDate& from, const QDate& to);
    // The day "today" stands for; the database's date when invalid (the default).
    void SetToday(const QDate& today) { m_today = today; }

    TzyDBGrid* Grid() const { return m_grid; }
    TContactTallySet* TallySet() const { return m_tally.get(); }
    QLabel* Caption() const { return lblContacts1; }

  private:
    std::unique_ptr<TContactTallySet> m_tally;
    QDate m_today;
    QLabel* lblContacts1;
    TzyDBGrid* m_grid;
    QPushButton* btnExport1;
};
