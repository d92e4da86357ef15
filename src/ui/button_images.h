#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the picture buttons and dialogs, drawn at run time.
namespace korvane {

// A raised key with a word on it ("OK").
QPixmap KeyPicture(QSize size, const QString& word);
// The editor's emblem: a calculator.
QPixmap CalculatorPicture(QSize size);
// The labels button of the status panel: "LBL" on a small key.
QPixmap LabelsButtonPicture(QSize size);

}  // namespace korvane
