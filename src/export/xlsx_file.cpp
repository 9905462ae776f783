/*
 * Writes the grid as an Excel workbook through libxlsxwriter. WriteXlsx first checks the extent
 * against Excel's limits. It then creates a PendingFile beside the target and gives up its
 * descriptor, so that the library writes to the temporary path itself. Each non-empty cell is
 * written as a string in a text format, then the workbook is closed, synced to disk and renamed
 * into place. XlsxSheetName makes the sheet name fit Excel, and XlsxErrorText turns library errors
 * and the saved errno into German text.
 */
#include "export/xlsx_file.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "records/error_text.hpp"
#include "records/text.hpp"

namespace tab {

std::string XlsxSheetName(const std::string& name) {
  std::string cleaned;
  int characters = 0;
  // Counts characters by their UTF-8 lead byte and stops after 31. A sequence cut short at the end
  // of the string is taken as far as it goes. Example: "Klasse [5a]" becomes "Klasse _5a_".
  for (std::size_t i = 0; i < name.size() && characters < 31;) {
    const auto lead = static_cast<unsigned char>(name[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view character(name.data() + i, std::min(length, name.size() - i));
    if (character.size() == 1 &&
        std::string_view("[]:*?/\\").find(character[0]) != std::string_view::npos) {
      cleaned += '_';
    } else {
      cleaned += character;
    }
    i += length;
    ++characters;
  }
  // Excel refuses a name that begins or ends with an apostrophe, and an empty one.
  if (!cleaned.empty() && cleaned.front() == '\'') cleaned.front() = '_';
  if (!cleaned.empty() && cleaned.back() == '\'') cleaned.back() = '_';
  return cleaned.empty() ? "Tabelle" : cleaned;
}

namespace {

// For file and zip errors, the system's reason comes first when errno was set. Otherwise a fixed
// German sentence is used, or the library's own text after a German prefix.
std::string XlsxErrorText(lxw_error error, int savedErrno) {
  switch (error) {
    case LXW_ERROR_CREATING_XLSX_FILE:
      return savedErrno != 0 ? ErrorText(savedErrno) : "Die Datei konnte nicht angelegt werden.";
    case LXW_ERROR_CREATING_TMPFILE:
      return "Eine Zwischendatei konnte nicht angelegt werden (" + ErrorText(savedErrno) + ").";
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
      return "Nicht genug Arbeitsspeicher.";
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_PARAMETER_ERROR:
    case LXW_ERROR_ZIP_BAD_ZIP_FILE:
    case LXW_ERROR_ZIP_INTERNAL_ERROR:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      return savedErrno != 0 ? ErrorText(savedErrno)
                             : "Die Excel-Datei konnte nicht vollst\xC3\xA4ndig geschrieben "
                               "werden (ist der Datentr\xC3\xA4ger voll?).";
    default:
      return std::string("Fehler der Excel-Ausgabe: ") + lxw_strerror(error);
  }
}

}  // namespace

ExportResult WriteXlsx(const TableGrid& grid, const std::string& path, const std::string& sheetName,
                       const ExportProgress& progress) {
  const UsedExtent extent = UsedExtentOf(grid);
  // Checked before any file is created, so a sheet that is too large leaves nothing behind.
  if (extent.rows > kXlsxMaxRows || extent.cols > kXlsxMaxCols) {
    return ExportResult::Failed(
        "Die Tabelle ist mit " + std::to_string(extent.rows) + " Zeilen und " +
        std::to_string(extent.cols) +
        " Spalten gr\xC3\xB6\xC3\x9F"
        "er, als ein Excel-Arbeitsblatt fasst (1.048.576 Zeilen, 16.384 Spalten).");
  }
  // Every early return below leaves the file uncommitted, so its destructor removes the temporary
  // file.
  PendingFile file(path);
  if (!file.Create()) return ExportResult::Failed(file.Error());
  file.Release();  // the library opens the file by its name

  lxw_workbook_options options{};
  // In constant-memory mode the library takes rows only in ascending order. The loop below writes
  // rows and columns in that order.
  options.constant_memory = LXW_TRUE;
  // Cleared so that any errno seen after the call comes from the library.
  errno = 0;
  lxw_workbook* book = workbook_new_opt(file.TemporaryPath().c_str(), &options);
  if (book == nullptr) return ExportResult::Failed("Nicht genug Arbeitsspeicher.");
  lxw_worksheet* sheet = workbook_add_worksheet(book, XlsxSheetName(sheetName).c_str());
  // When the library refuses the cleaned name, a null name lets it choose its default one.
  if (sheet == nullptr) sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* bold = workbook_add_format(book);
  format_set_bold(bold);
  // The number format "@" marks cells as text, so Excel keeps "06" as "06" and reads no numbers or
  // dates into them.
  format_set_num_format(bold, "@");
  lxw_format* text = workbook_add_format(book);
  format_set_num_format(text, "@");

  for (int col = 0; col < extent.cols; ++col) {
    // The grid's widths go over as pixels, and a negative width becomes 0.
    worksheet_set_column_pixels(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                                static_cast<std::uint32_t>(std::max(0, grid.ColWidth(col))),
                                nullptr);
  }
  worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(grid.FixedRows()),
                         static_cast<lxw_col_t>(grid.FixedCols()));

  bool cancelled = false;
  for (int row = 0; row < extent.rows; ++row) {
    // Progress is asked at rows 0, 2048, 4096 and so on; a false answer stops the loop.
    if (progress && row % kExportProgressRows == 0 && !progress(row, extent.rows)) {
      cancelled = true;
      break;
    }
    // Only the cells the row stores are read, cut to the extent. Empty cells are left out and show
    // as blank in Excel.
    const int stored = std::min(grid.StoredCells(row), extent.cols);
    const bool headingRow = row < grid.FixedRows();
    for (int col = 0; col < stored; ++col) {
      const std::string_view cell = grid.Cell(col, row);
      if (cell.empty()) continue;
      // A cell is a heading, written bold, when it lies in a fixed row or a fixed column.
      const bool heading = headingRow || col < grid.FixedCols();
      worksheet_write_string(sheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col),
                             Win1252ToUtf8(cell).c_str(), heading ? bold : text);
    }
  }
  errno = 0;
  // The workbook is closed even after a cancel, so the library's resources are freed. errno is
  // saved at once, before anything else can change it.
  const lxw_error closed = workbook_close(book);
  const int savedErrno = errno;
  // On a cancel the close result does not matter; the destructor removes the half-written file.
  if (cancelled) return ExportResult::Cancelled();
  if (closed != LXW_NO_ERROR) return ExportResult::Failed(XlsxErrorText(closed, savedErrno));
  // The library writes through stdio: make sure the whole file reached the disk.
  const int fd = open(file.TemporaryPath().c_str(), O_RDONLY | O_CLOEXEC);
  // The errno of the failed open or fsync becomes the reason. The descriptor is closed first when
  // the open had succeeded.
  if (fd < 0 || fsync(fd) != 0) {
    const int error = errno;
    if (fd >= 0) close(fd);
    return ExportResult::Failed(ErrorText(error));
  }
  close(fd);
  // Commit renames the file onto the target; when that fails, it removes the temporary file.
  if (!file.Commit()) return ExportResult::Failed(file.Error());
  return ExportResult::Done();
}

}  // namespace tab
