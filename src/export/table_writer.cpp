/*
 * Builds the writers' view of a grid and the shared code they write text with. TableSource finds
 * the used extent once, when it is built. TableWriters() holds the one static writer per format,
 * and FindTableWriter picks one by its format name. AsciiForms keeps each writer's escapes for
 * ASCII bytes and works out below_ and the listed bytes again after every Escape, so that the
 * 16-byte test in AllPlain stays right. WriteUtf8 turns Windows-1252 into UTF-8 through a table of
 * 256 forms that is built on first use.
 */
#include "export/table_writer.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "export/csv_writer.hpp"
#include "records/text.hpp"

namespace tab {
namespace {

// The UTF-8 form of every Windows-1252 byte, taken from Win1252ToUtf8 so that both convert
// alike; padded to 4 bytes so that one copy of 4 bytes writes any of them.
struct Utf8Form {
  char bytes[4] = {};
  std::size_t size = 0;
};

const std::array<Utf8Form, 256>& Utf8Forms() {
  // Built once, on the first call, from single-byte conversions. A static local is initialised
  // only once, even when the first calls come at the same time.
  static const std::array<Utf8Form, 256> forms = [] {
    std::array<Utf8Form, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b) {
      const std::string utf8 = Win1252ToUtf8(std::string(1, static_cast<char>(b)));
      std::memcpy(table[b].bytes, utf8.data(), utf8.size());
      table[b].size = utf8.size();
    }
    return table;
  }();
  return forms;
}

// A long text goes out in pieces, each of which fits the sink's room at its largest.
constexpr std::size_t kPiece = (OutputSink::kMostRoom - 16) / kMostEscapedBytes;
static_assert(kMostEscapedBytes >= 3, "a piece must also hold the UTF-8 forms");

}  // namespace

TableSource::TableSource(const TableGrid& grid)
    : grid_(grid),
      fixedCols_(std::clamp(grid.FixedCols(), 0, grid.ColCount())),
      fixedRows_(std::clamp(grid.FixedRows(), 0, grid.RowCount())) {
  // Rows whose LastTextColumn is negative hold no text and are skipped. The extent never shrinks
  // below the fixed rows and columns: with 2 fixed columns and text only in column 0, cols_ =
  // max(2, 0 + 1) = 2.
  int lastRow = -1;
  int lastCol = -1;
  for (int row = 0; row < grid.RowCount(); ++row) {
    const int col = grid.LastTextColumn(row);
    if (col < 0) continue;
    lastRow = row;
    lastCol = std::max(lastCol, col);
  }
  cols_ = std::max(fixedCols_, lastCol + 1);
  rows_ = std::max(fixedRows_, lastRow + 1);
  // Row() fills this buffer, so it must hold one view per column of the extent.
  row_.resize(static_cast<std::size_t>(cols_));
}

std::span<const TableWriter* const> TableWriters() {
  static const CsvWriter csv;
  static const std::array<const TableWriter*, 1> writers = {&csv};
  return writers;
}

const TableWriter* FindTableWriter(std::string_view format) {
  for (const TableWriter* writer : TableWriters()) {
    if (writer->Format() == format) return writer;
  }
  return nullptr;
}

AsciiForms::AsciiForms() : form_{}, size_{}, plain_{} {
  // plain_ has 256 entries, but only the ASCII half is set. A high byte stays 0, so AllPlain is
  // false for any text with one.
  for (std::size_t b = 0; b < 128; ++b) plain_[b] = 1;
  List();
}

void AsciiForms::Escape(char byte, std::string_view form) {
  const auto b = static_cast<unsigned char>(byte);
  // High bytes, empty forms and forms longer than kMostEscapedBytes are ignored, and the byte
  // stays as it is.
  if (b >= 128 || form.empty() || form.size() > kMostEscapedBytes) return;
  std::memcpy(form_[b], form.data(), form.size());
  size_[b] = static_cast<unsigned char>(form.size());
  plain_[b] = 0;
  List();
}

// Example: forms for bytes 0 to 31, '"' and ';' give below_ = 32, with 34 and 59 listed and
// listed_ = 2. Once more than kListed bytes are listed, AllPlain checks byte by byte only.
void AsciiForms::List() {
  below_ = 0;
  while (below_ < 128 && plain_[below_] == 0) ++below_;
  listed_ = 0;
  std::array<unsigned char, kListed> listed;
  listed.fill(0x80);  // a high byte has a form anyway
  for (std::size_t b = below_; b < 128; ++b) {
    if (plain_[b] != 0) continue;
    if (listed_ < kListed) listed[listed_] = static_cast<unsigned char>(b);
    ++listed_;
  }
#if defined(__GNUC__)
  for (std::size_t k = 0; k < kListed; ++k) {
    for (std::size_t place = 0; place < 16; ++place) byBlock_[k][place] = listed[k];
  }
#endif
}

// The text goes in pieces of kPiece bytes, so that the room asked for stays within
// OutputSink::kMostRoom.
void WriteUtf8(OutputSink& sink, std::string_view win1252, const AsciiForms& forms) {
  const std::array<Utf8Form, 256>& utf8 = Utf8Forms();
  while (!win1252.empty()) {
    const std::string_view piece = win1252.substr(0, kPiece);
    win1252.remove_prefix(piece.size());
    // Every byte takes at most kMostEscapedBytes; the copies of 8 bytes need room behind.
    char* const room = sink.Room(piece.size() * kMostEscapedBytes + 8);
    char* out = room;
    for (const char c : piece) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 128) {
        if (forms.Plain(b)) {
          *out++ = c;
        } else {
          // Always copies 8 bytes but moves on only by the form's size; the next byte writes over
          // the rest, and the 8 spare bytes of room take the overrun at the end.
          std::memcpy(out, forms.Form(b), 8);
          out += forms.Size(b);
        }
      } else {
        std::memcpy(out, utf8[b].bytes, 4);
        out += utf8[b].size;
      }
    }
    // Only the bytes moved past are committed, not the padding copied beyond them.
    sink.Commit(static_cast<std::size_t>(out - room));
  }
}

}  // namespace tab
