#include "export/csv_writer.hpp"

#include <algorithm>

namespace tab {
namespace {

// The bytes that make a cell need quotes. High bytes never do: their UTF-8 forms hold no ASCII.
bool NeedsQuotes(std::string_view cell) {
  return std::any_of(cell.begin(), cell.end(),
                     [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
}

const AsciiForms& QuotedForms() {
  static const AsciiForms forms = [] {
    AsciiForms quoted;
    quoted.Escape('"', "\"\"");
    return quoted;
  }();
  return forms;
}

// Every byte as it is, but those that make a cell need quotes are not plain.
const AsciiForms& UnquotedForms() {
  static const AsciiForms forms = [] {
    AsciiForms unquoted;
    for (const char c : {',', '"', '\r', '\n'}) unquoted.Escape(c, std::string_view(&c, 1));
    return unquoted;
  }();
  return forms;
}

// A row that shows its line's fields unchanged, every byte of them ASCII that needs no quotes,
// goes out in one copy of the line: commas in place of its separators, one for every empty cell
// before and after the fields. False, with nothing written, for any other row.
bool WriteLineIfPlain(OutputSink& sink, const TableSource& table, int row,
                      const AsciiForms& unquoted) {
  const std::optional<TableGrid::LineCells> line = table.Line(row);
  if (!line) return false;
  const auto before = static_cast<std::size_t>(line->first);
  const std::size_t after = static_cast<std::size_t>(table.Cols()) - before - line->ends.size();
  const std::size_t size = before + line->bytes.size() + after + 2;
  if (size > OutputSink::kMostRoom || !unquoted.AllPlain(line->bytes)) return false;
  char* const out = sink.Room(size);
  std::fill_n(out, before, ',');
  char* const fields = std::copy(line->bytes.begin(), line->bytes.end(), out + before);
  for (std::size_t c = 0; c + 1 < line->ends.size(); ++c) out[before + line->ends[c]] = ',';
  std::fill_n(fields, after, ',');
  fields[after] = '\r';
  fields[after + 1] = '\n';
  sink.Commit(size);
  return true;
}

}  // namespace

void CsvWriter::Write(const TableSource& table, OutputSink& sink) const {
  static const AsciiForms plain;
  const AsciiForms& quoted = QuotedForms();
  const AsciiForms& unquoted = UnquotedForms();
  constexpr std::string_view kComma = ",";
  for (int row = 0; row < table.Rows() && !sink.Failed(); ++row) {
    if (WriteLineIfPlain(sink, table, row, unquoted)) continue;
    std::string_view separator;
    for (const std::string_view cell : table.Row(row)) {
      if (!WriteIfPlain(sink, separator, cell, {}, unquoted)) {
        sink.Write(separator);
        if (NeedsQuotes(cell)) {
          sink.Put('"');
          WriteUtf8(sink, cell, quoted);
          sink.Put('"');
        } else {
          WriteUtf8(sink, cell, plain);
        }
      }
      separator = kComma;
    }
    sink.Write("\r\n");
  }
}

}  // namespace tab
