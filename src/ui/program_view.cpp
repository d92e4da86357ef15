#include "ui/program_view.h"

#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QListWidget>

#include "ui/designed_fonts.h"
#include "ui/prog_list_model.h"
#include "ui/twips.h"
#include "workspace/workspace.h"

namespace korvane {

namespace {

QFrame* Panel3D(QWidget* parent, const char* name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QLatin1String(name));
  frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
  frame->setLineWidth(2);
  frame->setAutoFillBackground(true);
  return frame;
}

void SetListColours(QWidget* list, const QColor& text, const QColor& background) {
  QPalette palette = list->palette();
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Base, background);
  list->setPalette(palette);
}

QListWidget* LabelList(QWidget* parent, const char* name) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QLatin1String(name));
  list->setFont(DesignedFont(QLatin1String(kCourier.data()), 12, true));
  list->setSortingEnabled(true);
  list->setUniformItemSizes(true);
  return list;
}

}  // namespace

StepPanel::StepPanel(QWidget* parent) : frame_(Panel3D(parent, "SSPanel1")) { frame_->hide(); }

void StepPanel::Show(const EditResult& /*result*/) {}

void StepPanel::SetColours(const QColor& /*text*/, const QColor& /*background*/) {}

ProgramView::ProgramView(Workspace& workspace, QWidget* parent)
    : QObject(parent),
      workspace_(workspace),
      model_(new ProgListModel(workspace.Model().prog, this)),
      prog_(new QListView(parent)),
      steps_(parent),
      panlbl_(Panel3D(parent, "PanLBL")),
      addresses_title_(new QLabel(QStringLiteral("Adresses"), panlbl_)),
      labels_title_(new QLabel(QStringLiteral("Labels"), panlbl_)),
      list2_(LabelList(panlbl_, "List2")),
      list3_(LabelList(panlbl_, "List3")),
      fcher_(new QFrame(parent)) {
  prog_->setObjectName(QStringLiteral("Prog"));
  prog_->setModel(model_);
  prog_->setFont(DesignedFont(QLatin1String(kCourier.data()), 12, true));
  // Every line has the same height: the view lays out 1000 lines at once.
  prog_->setUniformItemSizes(true);
  prog_->setSelectionMode(QAbstractItemView::SingleSelection);
  prog_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  prog_->hide();
  connect(prog_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { OnCurrentRowChanged(current.row()); });

  // The column titles of the labels panel (SSPanel6, SSPanel7 on SSPanel5).
  auto* header = Panel3D(panlbl_, "SSPanel5");
  header->setGeometry(TwipsRect(140, 150, 4360, 400));
  addresses_title_->setParent(header);
  labels_title_->setParent(header);
  addresses_title_->setObjectName(QStringLiteral("SSPanel6"));
  labels_title_->setObjectName(QStringLiteral("SSPanel7"));
  addresses_title_->setAlignment(Qt::AlignCenter);
  labels_title_->setAlignment(Qt::AlignCenter);
  addresses_title_->setGeometry(TwipsRect(0, 0, 2180, 400));
  labels_title_->setGeometry(TwipsRect(2180, 0, 2180, 400));
  panlbl_->hide();

  fcher_->setObjectName(QStringLiteral("Fcher"));
  fcher_->setFrameStyle(QFrame::Box | QFrame::Plain);
  fcher_->hide();
}

void ProgramView::Reload() {
  model_->Reload();
  SelectRow(workspace_.Model().prog.Selected(), ScrollTo::kVisible);
}

void ProgramView::Show(const EditResult& result) {
  model_->Apply(result.lines);
  if (result.selection) SelectRow(*result.selection, result.scroll);
  steps_.Show(result);
  if (result.labels_panel_visible) panlbl_->setVisible(*result.labels_panel_visible);
  if (result.focus == FocusTarget::kProg) prog_->setFocus();
  emit MenusChanged(result.menus);
  if (result.modified) emit Modified();
}

void ProgramView::SetShown(bool shown) {
  prog_->setVisible(shown);
  steps_.Frame()->setVisible(shown);
  if (!shown) {
    panlbl_->hide();
    fcher_->hide();
  }
}

void ProgramView::SetColours(const QColor& text, const QColor& background) {
  SetListColours(prog_, text, background);
  SetListColours(list2_, text, background);
  SetListColours(list3_, text, background);
  steps_.SetColours(text, background);
}

void ProgramView::SetColumnTitles(const QString& addresses, const QString& labels) {
  addresses_title_->setText(addresses);
  labels_title_->setText(labels);
}

void ProgramView::OnCurrentRowChanged(int row) {
  if (selecting_ || row < 0) return;
  Show(workspace_.Editor().SelectLine(row));
}

void ProgramView::SelectRow(int row, ScrollTo scroll) {
  selecting_ = true;
  const QModelIndex index = model_->index(row);
  if (index.isValid()) {
    prog_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (scroll == ScrollTo::kTop) {
      prog_->scrollTo(index, QAbstractItemView::PositionAtTop);
    } else {
      prog_->scrollTo(index);
    }
  } else {
    prog_->selectionModel()->clearSelection();
  }
  selecting_ = false;
}

}  // namespace korvane
