#pragma once

#include <QFrame>
#include <QPoint>

class QComboBox;
class QLabel;

// The shape the two label boxes share, PicLBL of the labels panel and BTpic
// of text mode: a black box with a red caption, "LBL" in white, a combo box
// of free label names, OK and cancel picture buttons and a close box.
namespace korvane {

struct ButtonEffectTiming;
class CloseButton;
class PictureButton;

class LabelBox final : public QFrame {
  Q_OBJECT

 public:
  // The object names of the box and of its controls.
  struct Names {
    const char* box;
    const char* caption;  // "" when the caption has no name of its own
    const char* combo;
    const char* ok;
    const char* cancel;
    const char* close;
  };
  LabelBox(const Names& names, const QString& caption, const ButtonEffectTiming& timing,
           QWidget* parent);

  QLabel* Caption() const { return caption_; }
  QComboBox* Combo() const { return combo_; }
  PictureButton* Ok() const { return ok_; }
  PictureButton* Cancel() const { return cancel_; }
  CloseButton* Close() const { return close_; }
  // Where the combo box stands, for a control laid over it.
  QRect ComboPlace() const;

  // The names offered, the text left empty until the user chooses.
  void SetChoices(const QStringList& names);

  // A box that can be dragged reports a press of the mouse on its face, its
  // moves while held and its release, in the box's pixels.
  void SetDraggable(bool draggable) { draggable_ = draggable; }

 signals:
  void Grabbed(QPoint at);
  void Dragged(QPoint at);
  void Released(QPoint at);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QLabel* caption_;
  QComboBox* combo_;
  PictureButton* ok_;
  PictureButton* cancel_;
  CloseButton* close_;
  bool draggable_ = false;
  bool dragging_ = false;
};

}  // namespace korvane
