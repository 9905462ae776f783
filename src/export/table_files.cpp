/*
 * Shared helpers behind the table exports: the used extent of a grid, blocks of selected cells
 * turned into tab-separated text or HTML with a size estimate beforehand, and files written
 * through a temporary file that replaces the target only once it is complete. ClipBlock cuts a
 * block's row and column spans to the data area; BlockRows and BlockCols add the heading rows and
 * key columns back when the block asks for headings. A PendingFile is created, written through its
 * descriptor, then committed or discarded; WriteSpreadsheetCsv follows that order: Create, writing
 * through an OutputSink, Finish, Commit.
 */
#include "export/table_files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "export/output_sink.hpp"
#include "export/table_writer.hpp"
#include "records/error_text.hpp"
#include "records/text.hpp"

namespace tab {

// ---- extent and blocks ---------------------------------------------------------------------

UsedExtent UsedExtentOf(const TableGrid& grid) {
  // The extent every writer of a table uses.
  const TableSource table(grid);
  return {table.Cols(), table.Rows()};
}

// Drops empty spans, sorts by start, and joins spans that overlap or touch: {5,7}, {1,3}, {4,4},
// {9,8} give {1,7}.
std::vector<Span> MergeSpans(std::vector<Span> spans) {
  std::erase_if(spans, [](const Span& s) { return s.last < s.first; });
  std::sort(spans.begin(), spans.end(),
            [](const Span& a, const Span& b) { return a.first < b.first; });
  std::vector<Span> merged;
  for (const Span& span : spans) {
    // long long keeps last + 1 from overflowing when last is INT_MAX.
    if (!merged.empty() && static_cast<long long>(span.first) <= merged.back().last + 1LL) {
      merged.back().last = std::max(merged.back().last, span.last);
    } else {
      merged.push_back(span);
    }
  }
  return merged;
}

namespace {

// Merges the spans, then cuts each to [first, end − 1] and drops any left empty: with first 2 and
// end 10, {0,3} becomes {2,3} and {12,15} is dropped.
std::vector<Span> Clip(const std::vector<Span>& spans, int first, int end) {
  std::vector<Span> clipped;
  for (Span span : MergeSpans(spans)) {
    span.first = std::max(span.first, first);
    span.last = std::min(span.last, end - 1);
    if (span.first <= span.last) clipped.push_back(span);
  }
  return clipped;
}

template <typename Visit>
void ForEach(const std::vector<Span>& spans, Visit visit) {
  for (const Span& span : spans) {
    for (int i = span.first; i <= span.last; ++i) visit(i);
  }
}

std::uint64_t CountOf(const std::vector<Span>& spans) {
  std::uint64_t count = 0;
  for (const Span& span : spans) count += static_cast<std::uint64_t>(span.Count());
  return count;
}

// The rows the block shows, in order (heading rows first), and its columns.
std::vector<Span> BlockRows(const TableGrid& grid, const CellBlock& block) {
  // Heading rows are added only on request and only if there are any; merging puts them first and
  // joins any overlap with the selection, so no row appears twice.
  if (!block.headings || grid.FixedRows() == 0) return block.rows;
  std::vector<Span> rows = block.rows;
  rows.push_back({0, grid.FixedRows() - 1});
  return MergeSpans(rows);
}

std::vector<Span> BlockCols(const TableGrid& grid, const CellBlock& block) {
  if (!block.headings || grid.FixedCols() == 0) return block.cols;
  std::vector<Span> cols = block.cols;
  cols.push_back({0, grid.FixedCols() - 1});
  return MergeSpans(cols);
}

std::uint64_t Utf8Length(std::string_view win1252) {
  std::uint64_t length = win1252.size();
  for (const char c : win1252) {
    // Counting three bytes for each high byte gives an upper bound, used only for estimates.
    if (static_cast<unsigned char>(c) >= 0x80) length += 2;  // at most three bytes
  }
  return length;
}

void AppendHtmlEscaped(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // Line breaks become <br> and carriage returns are dropped, so "a\r\nb" gives "a<br>b".
      case '\n':
        out += "<br>";
        break;
      case '\r':
        break;
      default:
        out += c;
    }
  }
}

// A cell of tab-separated text: quoted as spreadsheets quote it when it holds a tab, a line
// break or a quote.
void AppendTextCell(std::string& out, std::string_view utf8) {
  if (utf8.find_first_of("\t\r\n\"") == std::string_view::npos) {
    out += utf8;
    return;
  }
  out += '"';
  for (const char c : utf8) {
    // Inner quotes are doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

CellBlock ClipBlock(const TableGrid& grid, CellBlock block, UsedExtent extent) {
  // Clipping leaves out the fixed rows and columns; BlockRows and BlockCols add them back only
  // when headings are asked for.
  block.rows = Clip(block.rows, grid.FixedRows(), extent.rows);
  block.cols = Clip(block.cols, grid.FixedCols(), extent.cols);
  return block;
}

BlockSize EstimateBlockSize(const TableGrid& grid, const CellBlock& block) {
  const std::vector<Span> rows = BlockRows(grid, block);
  const std::vector<Span> cols = BlockCols(grid, block);
  const std::uint64_t cells = CountOf(rows) * CountOf(cols);
  std::uint64_t bytes = 0;
  ForEach(rows, [&](int row) {
    const int stored = grid.StoredCells(row);
    for (const Span& span : cols) {
      // Cells past the row's stored cells count as zero bytes.
      for (int col = span.first; col <= std::min(span.last, stored - 1); ++col) {
        bytes += Utf8Length(grid.Cell(col, row));
      }
    }
  });
  BlockSize size;
  // Each cell one separator (or the line break); quoting doubles a quote at most.
  size.text = bytes * 2 + cells;
  // "<td>" "</td>" around each cell, escapes up to six bytes a character, the rows' tags.
  size.html = bytes * 6 + cells * 9 + CountOf(rows) * 10 + 512;
  return size;
}

std::string BlockText(const TableGrid& grid, const CellBlock& block) {
  const std::vector<Span> rows = BlockRows(grid, block);
  const std::vector<Span> cols = BlockCols(grid, block);
  std::string out;
  ForEach(rows, [&](int row) {
    bool first = true;
    ForEach(cols, [&](int col) {
      if (!first) out += '\t';
      first = false;
      AppendTextCell(out, Win1252ToUtf8(grid.Cell(col, row)));
    });
    out += '\n';
  });
  return out;
}

std::string BlockHtml(const TableGrid& grid, const CellBlock& block) {
  const std::vector<Span> rows = BlockRows(grid, block);
  const std::vector<Span> cols = BlockCols(grid, block);
  // Cells marked as text for the spreadsheet programs: "06" stays "06".
  std::string out =
      "<html><head><meta charset=\"utf-8\">"
      "<style>td,th{mso-number-format:\"\\@\";}th{font-weight:bold;text-align:left;}</style>"
      "</head><body><table>\n";
  ForEach(rows, [&](int row) {
    const bool headingRow = block.headings && row < grid.FixedRows();
    out += "<tr>";
    ForEach(cols, [&](int col) {
      // With headings, every cell of a heading row or a key column becomes <th>; without them,
      // every cell is <td>.
      const bool heading = block.headings && (headingRow || col < grid.FixedCols());
      out += heading ? "<th x:str>" : "<td x:str>";
      AppendHtmlEscaped(out, Win1252ToUtf8(grid.Cell(col, row)));
      out += heading ? "</th>" : "</td>";
    });
    out += "</tr>\n";
  });
  out += "</table></body></html>\n";
  return out;
}

// ---- files ---------------------------------------------------------------------------------

std::string ExportFailureText(const std::string& path, const std::string& reason) {
  return "Die Datei \xE2\x80\x9E" + path + "\xE2\x80\x9C konnte nicht geschrieben werden:\n" +
         reason;
}

PendingFile::PendingFile(std::string target) : target_(std::move(target)) {}

PendingFile::~PendingFile() {
  if (!committed_) Discard();
}

// The temporary file is a hidden ".name.XXXXXX" in the target's own folder, so the final rename
// stays within one file system.
bool PendingFile::Create() {
  const std::size_t slash = target_.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : target_.substr(0, slash);
  const std::string name = slash == std::string::npos ? target_ : target_.substr(slash + 1);
  // Example: "/data/t.csv" gives "/data/.t.csv.XXXXXX"; a path without a slash uses the current
  // folder.
  std::string pattern = folder + "/." + name + ".XXXXXX";
  fd_ = mkstemp(pattern.data());
  if (fd_ < 0) {
    error_ = ErrorText(errno);
    return false;
  }
  temporary_ = pattern;
  // mkstemp makes the file for its owner only; the finished file gets the usual mode.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd_, 0666 & ~mask);
  return true;
}

void PendingFile::Release() {
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
}

bool PendingFile::Commit() {
  if (temporary_.empty()) return false;
  if (fd_ >= 0) {
    // EINVAL means the descriptor cannot be synced at all, so it is not treated as a write
    // failure.
    if (fsync(fd_) != 0 && errno != EINVAL) {
      error_ = ErrorText(errno);
      Discard();
      return false;
    }
    const int fd = fd_;
    // fd_ is cleared before close, so Discard never closes the same descriptor a second time.
    fd_ = -1;
    if (close(fd) != 0) {
      error_ = ErrorText(errno);
      Discard();
      return false;
    }
  }
  // rename replaces an existing target in one step; on failure the temporary file is removed.
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error_ = ErrorText(errno);
    Discard();
    return false;
  }
  // Marked committed so the destructor leaves the finished file in place.
  committed_ = true;
  return true;
}

void PendingFile::Discard() {
  Release();
  // Clearing the name makes a second Discard, or the destructor, do nothing.
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

namespace {

// Buffered writes to a descriptor; the first failure is kept.
void AppendCsvCell(OutputSink& out, std::string_view utf8) {
  // Cells are quoted when they hold a semicolon, a quote or a line break, or start or end with a
  // space: " a" is written as " a" inside quotes.
  const bool quote = utf8.find_first_of(";\"\r\n") != std::string_view::npos ||
                     (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
  if (!quote) {
    out.Write(utf8);
    return;
  }
  std::string cell = "\"";
  for (const char c : utf8) {
    if (c == '"') cell += '"';
    cell += c;
  }
  cell += '"';
  out.Write(cell);
}

}  // namespace

ExportResult ExportResult::Done() {
  return {true, false, {}};
}

ExportResult ExportResult::Cancelled() {
  return {false, true, {}};
}

ExportResult ExportResult::Failed(std::string reason) {
  return {false, false, std::move(reason)};
}

ExportResult WriteSpreadsheetCsv(const TableGrid& grid, const std::string& path,
                                 const ExportProgress& progress) {
  PendingFile file(path);
  if (!file.Create()) return ExportResult::Failed(file.Error());
  // Row by row through the one buffered output of the writers.
  const TableSource table(grid);
  OutputSink out(file.Descriptor());
  out.Write("\xEF\xBB\xBF");
  for (int row = 0; row < table.Rows() && !out.Failed(); ++row) {
    // Progress is reported every kExportProgressRows rows, starting at row 0; on a cancel the
    // PendingFile's destructor deletes the temporary file.
    if (progress && row % kExportProgressRows == 0 && !progress(row, table.Rows())) {
      return ExportResult::Cancelled();
    }
    const std::span<const std::string_view> cells = table.Row(row);
    for (std::size_t col = 0; col < cells.size(); ++col) {
      // Empty cells write nothing between their separators.
      if (col > 0) out.Put(';');
      if (!cells[col].empty()) AppendCsvCell(out, Win1252ToUtf8(cells[col]));
    }
    out.Write("\r\n");
  }
  // A failed write stops the row loop early through Failed(); its error is reported here.
  if (!out.Finish()) return ExportResult::Failed(ErrorText(out.Error()));
  if (!file.Commit()) return ExportResult::Failed(file.Error());
  return ExportResult::Done();
}

}  // namespace tab
