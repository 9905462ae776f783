/*
 * Connects the window's export and print commands to the file writers. A save dialog picks a path
 * and a type, the path's suffix chooses the CSV, PDF or XLSX writer, and a delayed progress dialog
 * feeds the writer's callback so the user can cancel. The folder of each chosen path is kept for
 * the rest of the run and offered first the next time. Printing builds a TablePrinter that the
 * print preview repaints on demand; builds without print support only show a notice.
 */
#include "app/ui/table_output.hpp"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#ifdef TABELLARIO_HAVE_PRINT_SUPPORT
#include <QPrintPreviewDialog>
#include <QPrinter>
#endif

#include "export/xlsx_file.hpp"

namespace tab::ui {

namespace {

constexpr const char* kXlsxFilter = "Excel-Arbeitsmappe (*.xlsx)";
constexpr const char* kCsvFilter = "CSV für Tabellenkalkulationen (*.csv)";
constexpr const char* kPdfFilter = "PDF-Dokument (*.pdf)";

// The folder of the last export in this run of the program.
QString& LastFolder() {
  // A function-local static starts empty; DefaultExportFolder reads empty as "no export yet in
  // this run".
  static QString folder;
  return folder;
}

// A progress dialog that shows itself once the work has taken about a second.
class Progress {
 public:
  Progress(QWidget* parent, const QString& label)
      : dialog_(label, QStringLiteral("Abbrechen"), 0, 100, parent) {
    dialog_.setWindowTitle(QStringLiteral("Tabellario"));
    dialog_.setWindowModality(Qt::WindowModal);
    // Short exports never show the dialog: it appears only if the work is still running after
    // about 1000 ms.
    dialog_.setMinimumDuration(1000);
    // Reaching 100 neither hides nor resets the dialog; it goes away only when the Progress object
    // is destroyed.
    dialog_.setAutoClose(false);
    dialog_.setAutoReset(false);
    dialog_.setValue(0);
    clock_.start();
  }
  ExportProgress Callback() {
    // The callback captures `this`, so it must not be called after its Progress is gone; it
    // returns false once Cancel was pressed, which the writers take as a request to stop.
    return [this](int done, int total) {
      // The event loop runs a few times a second at most: the work is what counts.
      if (clock_.elapsed() - last_ >= 100) {
        last_ = clock_.elapsed();
        // 100LL keeps the product in 64 bits for large row counts; for example done 3 of total 12
        // gives 25, and total 0 gives 0.
        dialog_.setValue(total > 0 ? static_cast<int>(100LL * done / total) : 0);
        QCoreApplication::processEvents();
      }
      return !dialog_.wasCanceled();
    };
  }

 private:
  QProgressDialog dialog_;
  QElapsedTimer clock_;
  qint64 last_ = 0;
};

}  // namespace

// The suffix is compared in lower case, so "Tabelle.XLSX" gives Xlsx; no suffix or any other
// suffix gives nullopt.
std::optional<ExportFormat> FormatOfPath(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("xlsx")) return ExportFormat::Xlsx;
  if (suffix == QLatin1String("csv")) return ExportFormat::Csv;
  if (suffix == QLatin1String("pdf")) return ExportFormat::Pdf;
  return std::nullopt;
}

ExportResult ExportTableFile(const TableGrid& grid, const TableTitle& title, const QString& path,
                             const ExportProgress& progress) {
  // encodeName gives the file system's byte form of the path, which the std::string writers open.
  const std::string target = QFile::encodeName(path).toStdString();
  // An unknown suffix falls back to XLSX: "bericht.txt" is written as a workbook under that name.
  switch (FormatOfPath(path).value_or(ExportFormat::Xlsx)) {
    case ExportFormat::Csv:
      return WriteSpreadsheetCsv(grid, target, progress);
    case ExportFormat::Pdf:
      return WriteTablePdf(grid, title, target, progress);
    case ExportFormat::Xlsx:
      break;
  }
  return WriteXlsx(grid, target, title.table.toStdString(), progress);
}

// Tried in order: the folder of the last export if it is still a directory, then the documents
// folder, then the home directory.
QString DefaultExportFolder() {
  if (!LastFolder().isEmpty() && QFileInfo(LastFolder()).isDir()) return LastFolder();
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

bool ExportWithProgress(QWidget* parent, MessagePort& port, const TableGrid& grid,
                        const TableTitle& title, const QString& path) {
  ExportResult result;
  {
    Progress progress(parent, QStringLiteral("Die Tabelle wird exportiert …"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    result = ExportTableFile(grid, title, path, progress.Callback());
    QApplication::restoreOverrideCursor();
  }
  if (result.ok) return true;
  // A cancel returns false without a message; only real failures are reported.
  if (!result.cancelled) {
    port.Error(ExportFailureText(QDir::toNativeSeparators(path).toStdString(), result.error));
  }
  return false;
}

void ExportTableInteractively(QWidget* parent, MessagePort& port, const TableGrid& grid,
                              const TableTitle& title) {
  const QString filters = QStringList{QString::fromUtf8(kXlsxFilter), QString::fromUtf8(kCsvFilter),
                                      QString::fromUtf8(kPdfFilter)}
                              .join(QStringLiteral(";;"));
  // Starts on the XLSX filter so the dialog preselects it; the dialog writes the chosen filter
  // back.
  QString filter = QString::fromUtf8(kXlsxFilter);
  const QString suggested =
      QDir(DefaultExportFolder()).filePath(title.FileStem() + QStringLiteral(".xlsx"));
  QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Tabelle exportieren"),
                                              suggested, filters, &filter);
  // An empty path means the dialog was cancelled.
  if (path.isEmpty()) return;
  // A known suffix that was typed wins over the selected filter: "a.csv" with the XLSX filter is
  // written as CSV.
  if (!FormatOfPath(path)) {
    // No known suffix typed: the one of the chosen type.
    if (filter == QString::fromUtf8(kCsvFilter)) {
      path += QStringLiteral(".csv");
    } else if (filter == QString::fromUtf8(kPdfFilter)) {
      path += QStringLiteral(".pdf");
    } else {
      path += QStringLiteral(".xlsx");
    }
  }
  // The folder is kept before writing, so a failed export still remembers it.
  LastFolder() = QFileInfo(path).absolutePath();
  ExportWithProgress(parent, port, grid, title, path);
}

void PrintTableInteractively(QWidget* parent, MessagePort& port, const TableGrid& grid,
                             const TableTitle& title) {
#ifdef TABELLARIO_HAVE_PRINT_SUPPORT
  (void)port;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(title.FileStem());
  TablePrinter pages(grid, title);
  // A4 with 10 mm margins on every side, turned to landscape when the table is wide.
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), pages.SuggestedOrientation(),
                                    QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
  QPrintPreviewDialog preview(&printer, parent);
  preview.setWindowTitle(QStringLiteral("Tabelle drucken – ") + title.Heading());
  // Each time the preview asks for pages they are painted anew, with their own progress dialog;
  // `pages` lives in this frame, which outlasts exec().
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                   [&pages, parent](QPrinter* target) {
                     Progress progress(parent, QStringLiteral("Die Seiten werden aufbereitet …"));
                     pages.Print(*target, progress.Callback());
                   });
  preview.exec();
#else
  (void)parent;
  (void)grid;
  (void)title;
  port.Information("Drucken ist in dieser Ausgabe nicht verfügbar.");
#endif
}

}  // namespace tab::ui
