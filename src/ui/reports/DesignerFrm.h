#pragma once

#include "core/reports/RepTemplate.h"
#include "ui/reports/DesignerCommand.h"

#include <QDialog>

class QAction;
class QGraphicsScene;
class QKeyEvent;
class QLabel;
class QUndoStack;
class TDesignerBandItem;
class TDesignerBandPanel;
class TDesignerDataTree;
class TDesignerObjectItem;
class TDesignerPropertyPanel;
class TDesignerView;
class TRep;

// The report designer: the page of the template loaded into a report object at
// its true size, its bands and objects, a tool bar to insert and arrange
// objects, the data tree to drag fields from and the property panel. Every
// change goes through the undo stack; the title shows "*" while the design is
// not saved. "打开" loads a template file over the current template, "保存"
// stores it in the template's row, "另存为" writes it to a file.
class TDesignerFrm : public QDialog {
  public:
    explicit TDesignerFrm(TRep& rep, QWidget* parent = nullptr);
    ~TDesignerFrm() override;

    const TRepTemplate& Design() const;
    QUndoStack* UndoStack() const { return m_undo; }
    TDesignerView* View() const { return m_view; }
    TDesignerDataTree* DataTree() const { return m_tree; }
    // The item showing an object, or nullptr.
    TDesignerObjectItem* ObjectItem(int band, int index) const;
    TDesignerBandItem* BandItem(int band) const;
    TDesignerSelection Selection() const;
    void Select(const TDesignerSelection& selection);
    QAction* Action(const QString& objectName) const;

    // Applies an edit of the design as one undoable step; nothing when it changes
    // nothing.
    void Change(const QString& text, const std::function<void(TRepTemplate&)>& edit,
                TDesignerSelection selection = {});
    // Stores the design in the template's row; false (after the message) on failure.
    bool Save();
    // The scene's pixels per millimetre are fixed; zoom scales the view (1 = 100%).
    void SetZoom(double zoom);
    double GridMm() const { return m_snap ? kGridMm : 0; }

    static constexpr double kGridMm = 2.5;
    static constexpr double kFineMm = 0.5;

  protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;

  private:
    void BuildToolBars(class QVBoxLayout* layout);
    void BuildBandMenu(class QMenu* menu);
    void Rebuild(const TRepTemplate& design, const TDesignerSelection& selection);
    void UpdateTitle();
    void SelectionChanged();
    // Shows the current band in the band panel and marks its title bar.
    void ShowCurrentBand();
    void ReadBackGeometry();
    bool KeyPressed(QKeyEvent* event);
    void Nudge(double dx, double dy, bool resize);
    void DropField(const QPointF& scenePos, const QString& expression, const QString& label);
    int BandAt(const QPointF& scenePos, double* yMm) const;
    int CurrentBand() const;
    void Insert(TRepObjectKind kind);
    void AddBand(TRepBandKind kind, const QString& dataSet);
    void RemoveBand();
    void DeleteSelected();
    void Copy();
    void Paste();
    void Align(int how);
    void Reorder(bool front);
    void OpenFile();
    void SaveAs();
    void PageSetup();
    void ShowPreview();
    bool AskToSave();
    void ShowLoadProblems();

    TRep& m_rep;
    QString m_name;
    QUndoStack* m_undo;
    QGraphicsScene* m_scene;
    TDesignerView* m_view;
    TDesignerDataTree* m_tree;
    TDesignerPropertyPanel* m_panel;
    TDesignerBandPanel* m_bandPanel;
    QLabel* m_status;
    QList<TDesignerBandItem*> m_bands;
    QList<QList<TDesignerObjectItem*>> m_objects;
    QList<TRepObject> m_clipboard;
    int m_lastBand = -1;
    double m_zoom = 1;
    bool m_snap = true;
    bool m_rebuilding = false;
    // What a damaged template lost or had repaired when it was loaded; told once,
    // when the window first shows.
    QStringList m_loadProblems;
};
