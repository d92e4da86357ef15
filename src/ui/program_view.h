#pragma once

#include <QColor>
#include <QObject>

#include "editor/edit_result.h"

class QFrame;
class QLabel;
class QListView;
class QListWidget;
class QWidget;

// The program view: the step list Prog over the engine's ProgList, and the
// panels of program mode around it (the step panel SSPanel1, the labels
// panel PanLBL with List2 and List3, the step search Fcher). It forwards the
// list's events to the ProgramEditor and shows the EditResult it returns.
namespace korvane {

class ProgListModel;
class Workspace;

// The step panel SSPanel1: the selected step and its entry. Its controls
// (PasAdr, PasVerb, PrgINS, PrgDEL, PasCom...) are children of Frame() and
// show a result's `panel` and `entry`.
class StepPanel final {
 public:
  explicit StepPanel(QWidget* parent);
  QFrame* Frame() const { return frame_; }
  // What an action left for the panel to show.
  void Show(const EditResult& result);
  void SetColours(const QColor& text, const QColor& background);

 private:
  QFrame* frame_;
};

class ProgramView final : public QObject {
  Q_OBJECT

 public:
  ProgramView(Workspace& workspace, QWidget* parent);

  QListView* Prog() const { return prog_; }
  StepPanel& Steps() { return steps_; }
  QFrame* LabelsPanel() const { return panlbl_; }
  QListWidget* List2() const { return list2_; }
  QListWidget* List3() const { return list3_; }
  QFrame* StepSearch() const { return fcher_; }

  // The list read whole again from the ProgList, with its selection.
  void Reload();
  // Mirrors one action's result: rows, selection, panels, focus. Menu
  // changes and ModifiedFlag go to the window through the signals.
  void Show(const EditResult& result);

  // Program mode shown or left: Prog and SSPanel1 with it; the labels panel
  // and the step search only ever hide with it.
  void SetShown(bool shown);
  void SetColours(const QColor& text, const QColor& background);
  // The phrases of the panels' captions ("Adresses", "Labels").
  void SetColumnTitles(const QString& addresses, const QString& labels);

 signals:
  void MenusChanged(const MenuUpdate& update);
  void Modified();

 private:
  void OnCurrentRowChanged(int row);
  void SelectRow(int row, ScrollTo scroll);

  Workspace& workspace_;
  ProgListModel* model_;
  QListView* prog_;
  StepPanel steps_;
  QFrame* panlbl_;
  QLabel* addresses_title_;
  QLabel* labels_title_;
  QListWidget* list2_;
  QListWidget* list3_;
  QFrame* fcher_;
  bool selecting_ = false;
};

}  // namespace korvane
