#pragma once

#include "ui/forms/aFrm.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QListWidget;
class QPushButton;
class QToolButton;
class TRep;

// "打印": the report templates of one group. "预览" (or a double click) previews
// the chosen template with the caller's report object and closes the window; the
// tool bar creates, deletes, renames and designs templates when allowed.
class TReporterFrm : public TaFrm {
    Q_OBJECT
  public:
    explicit TReporterFrm(QWidget* parent = nullptr);

    int GroupId() const { return m_groupId; }
    // Setting the group reloads the list.
    void SetGroupId(int group);
    TRep* Reper() const { return m_rep; }
    void SetReper(TRep* rep) { m_rep = rep; }
    // Enables or disables "新建", "删除", "重命名" and "设计" ("设计" also needs a
    // designer in the program).
    void SetCanDesign(bool can);

    // Where the window goes for a mouse pointer and a screen: near the pointer,
    // centred on the screen when it would not fit, always on the screen.
    static QPoint Placement(const QSize& window, const QPoint& pointer, const QSize& screen);

    // The commands, also for tests.
    void NewClick();
    void DeleteClick();
    void RenameClick();
    void DesignClick();
    void PreviewClick();

    QListWidget* lstReports1;
    QPushButton* btnPreview1;
    QToolButton* btnNew1;
    QToolButton* btnDelete1;
    QToolButton* btnRename1;
    QToolButton* btnDesign1;

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void LoadList();
    // The selected template's Id; shows the message and gives 0 without one.
    int SelectedId() const;

    int m_groupId = 0;
    TRep* m_rep = nullptr;
};
