// The printer side of the backend, apart from the PDF side so that a program
// writing only PDF files (korvane-cli) does not load Qt's printing support.
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "ui/print_backend.h"

namespace korvane {

PrintOutcome PrintToPrinter(const QString& printer_name, const PrintedPages& printed,
                            const PrintFont& font, const QString& document_name) {
  if (printed.pages.empty()) return {};
  const QPrinterInfo info = QPrinterInfo::printerInfo(printer_name);
  if (info.isNull()) return {PrintFailure::kPrinterNotOpened, printer_name};
  QPrinter printer(info, QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setDocName(document_name);
  PrintOutcome outcome = DrawPrintedPages(printer, printed, font);
  if (outcome.Ok() && printer.printerState() == QPrinter::Error) {
    outcome.failure = PrintFailure::kPrinterError;
  }
  return outcome;
}

}  // namespace korvane
