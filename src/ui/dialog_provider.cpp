#include "ui/dialog_provider.h"

#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include "ui/about_dialog.h"
#include "ui/conventions_dialog.h"
#include "ui/file_filters.h"
#include "ui/mode_dialog.h"
#include "ui/text_bridge.h"

namespace korvane {

QtDialogProvider::QtDialogProvider(QWidget* parent, const ButtonEffectTiming& timing)
    : parent_(parent), timing_(timing) {}

DialogProvider::Answer QtDialogProvider::Question(const QString& text) {
  QMessageBox box(QMessageBox::Question, QStringLiteral("Korvane"), text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return Answer::kYes;
    case QMessageBox::No:
      return Answer::kNo;
    default:
      return Answer::kCancel;
  }
}

void QtDialogProvider::Error(const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent_);
  box.exec();
}

DialogAnswer QtDialogProvider::RunFileDialog(const FileDialogSetup& setup, const QString& caption,
                                             bool save) {
  QFileDialog dialog(parent_, caption, FromPath(setup.initial_directory));
  const QStringList filters = QtNameFilters(setup.filters);
  dialog.setNameFilters(filters);
  if (setup.filter_index >= 1 && setup.filter_index <= filters.size()) {
    dialog.selectNameFilter(filters[setup.filter_index - 1]);
  }
  QString suffix = FromCoreLine(setup.default_extension);
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  // Programs of the calculator world often carry capital extensions.
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!setup.file_name.empty()) dialog.selectFile(FromPath(setup.file_name));
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  DialogAnswer answer;
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    answer.cancelled = true;
    return answer;
  }
  answer.path = ToPath(dialog.selectedFiles().constFirst());
  answer.filter_index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (answer.filter_index < 1) answer.filter_index = 1;
  return answer;
}

DialogAnswer QtDialogProvider::OpenFile(const FileDialogSetup& setup, const QString& caption) {
  return RunFileDialog(setup, caption, /*save=*/false);
}

DialogAnswer QtDialogProvider::SaveFile(const FileDialogSetup& setup, const QString& caption) {
  return RunFileDialog(setup, caption, /*save=*/true);
}

KeyboardMode QtDialogProvider::ChooseKeyboardMode(KeyboardMode current) {
  ModeDialog dialog(current, timing_, parent_);
  dialog.exec();
  return dialog.Chosen();
}

void QtDialogProvider::About(const QString& caption) {
  AboutDialog dialog(caption, timing_, parent_);
  dialog.exec();
}

std::optional<int> QtDialogProvider::TypePopup(QMenu& menu, const QPoint& global_position) {
  QAction* marked = nullptr;
  for (QAction* action : menu.actions()) {
    if (action->isChecked()) marked = action;
  }
  // The marked item is drawn as the default one; the menu opens at the point.
  menu.setDefaultAction(marked);
  QAction* chosen = menu.exec(global_position);
  if (chosen == nullptr) return std::nullopt;
  const int index = static_cast<int>(menu.actions().indexOf(chosen));
  return index >= 0 ? std::optional<int>(index) : std::nullopt;
}

void QtDialogProvider::Conventions(ConventionsDialogModel& model, const QString& caption) {
  ConventionsDialog dialog(model, caption, timing_, parent_);
  dialog.exec();
}

}  // namespace korvane
