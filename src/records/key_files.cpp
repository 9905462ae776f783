#include "records/key_files.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "records/fields.hpp"
#include "records/file_names.hpp"
#include "records/line_reader.hpp"
#include "records/text_index.hpp"

namespace tab {

namespace {

// A number of a definition entry keeps its low 16 bits: 65537 reads as 1, -1 as 65535.
std::uint16_t LowWord(std::string_view field) {
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(ParseNumber(field)));
}

// What the lines of one match value leave in a blank target cell. Lines are applied in file
// order while the cell is blank, so the first line whose value is not blank settles the cell;
// until then each line overwrites the one before (a blank value keeps the cell blank). The
// values lie one after the other in one buffer.
struct Completion {
  std::size_t begin = 0;
  std::size_t size = 0;
  bool settled = false;
};

class CompletionMap {
 public:
  bool Empty() const { return matches_.Size() == 0; }
  // Room for `count` matches and `bytes` bytes of values in all.
  void Reserve(std::size_t count, std::size_t bytes) {
    matches_.Reserve(count);
    values_.reserve(count);
    bytes_.reserve(bytes);
  }
  void Learn(std::string_view match, std::string_view value) {
    const std::size_t number = matches_.Add(match);
    if (number == values_.size()) {
      values_.emplace_back();
    } else if (values_[number].settled) {
      return;
    }
    Completion& completion = values_[number];
    completion = {bytes_.size(), value.size(), !IsBlank(value)};
    bytes_.append(value);
  }
  std::size_t Size() const { return values_.size(); }
  std::size_t ValueBytes() const { return bytes_.size(); }
  // The number of a match, or TextIndex::kNone when no line has the match.
  std::size_t Find(std::string_view match) const { return matches_.Find(match); }
  // Find in two steps (see TextIndex::Ask).
  TextIndex::Probe Ask(std::string_view match) const { return matches_.Ask(match); }
  std::size_t Find(std::string_view match, const TextIndex::Probe& probe) const {
    return matches_.Find(match, probe);
  }
  std::string_view Value(std::size_t number) const {
    const Completion& completion = values_[number];
    return {bytes_.data() + completion.begin, completion.size};
  }

 private:
  TextIndex matches_;
  std::vector<Completion> values_;  // by the number of the match
  std::string bytes_;
};

// A blank row whose match is known, with the number of its match.
struct Hit {
  int row;
  std::uint32_t number;
};

// The kept text of each value in the target column, by the number of its match (see
// TableGrid::KeepCellText): 0 for an empty value, which is written instead.
class KeptValues {
 public:
  KeptValues(TableGrid& grid, int targetColumn, const CompletionMap& map)
      : grid_(grid), targetColumn_(targetColumn), map_(map), ids_(map.Size(), kNotKept) {}
  // Keeps every value at once, so that rows may show them from several threads.
  void KeepAll() {
    for (std::size_t number = 0; number < ids_.size(); ++number) IdOf(number);
  }
  // Keeps the value on its first use: from one thread only, unless KeepAll came first.
  int IdOf(std::size_t number) {
    int& id = ids_[number];
    if (id == kNotKept) {
      const std::string_view value = map_.Value(number);
      id = value.empty() ? 0 : grid_.KeepCellText(targetColumn_, value);
    }
    return id;
  }

 private:
  static constexpr int kNotKept = -1;
  TableGrid& grid_;
  int targetColumn_;
  const CompletionMap& map_;
  std::vector<int> ids_;
};

// Completes the blank rows begin .. end - 1: a row whose match is known shows the kept text of
// its value; a row that cannot show it (texts of its own, a kept text already, an empty value)
// is left to the caller in `written`, to be written with SetCell. Changes no other row and
// nothing else of the grid once every value is kept, so that two parts of a grid may be
// completed at the same time.
void CompleteRows(TableGrid& grid, int matchColumn, int targetColumn, const CompletionMap& map,
                  int begin, int end, KeptValues& kept, std::vector<Hit>& written) {
  // The rows a batch at a time: the blank rows of a batch are looked at and their slots asked
  // for first, then looked up, so that the slots of a batch come from memory together. The
  // memory of the rows of the next batch is asked for early, as the rows of a sorted or edited
  // table lie anywhere.
  constexpr int kBatch = 32;
  struct Pending {
    int row;
    std::string_view match;
    TextIndex::Probe probe;
  };
  std::array<Pending, kBatch> pending{};
  for (int first = begin; first < end; first += kBatch) {
    std::size_t count = 0;
    grid.VisitCells(targetColumn, matchColumn, first, std::min(first + kBatch, end), kBatch,
                    [&](int row, std::string_view target, std::string_view match) {
                      if (IsBlank(target)) pending[count++] = {row, match, map.Ask(match)};
                    });
    // Showing a kept text leaves the matches of the other rows as they are.
    for (std::size_t at = 0; at < count; ++at) {
      const Pending& next = pending[at];
      const std::size_t number = map.Find(next.match, next.probe);
      if (number == TextIndex::kNone) continue;
      const int id = kept.IdOf(number);
      if (id == 0 || !grid.ShowKeptCell(next.row, id)) {
        written.push_back({next.row, static_cast<std::uint32_t>(number)});
      }
    }
  }
}

// Joins a thread when it goes out of scope.
class Joined {
 public:
  explicit Joined(std::thread& thread) : thread_(thread) {}
  Joined(const Joined&) = delete;
  Joined& operator=(const Joined&) = delete;
  ~Joined() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread& thread_;
};

void Apply(TableGrid& grid, int matchColumn, int targetColumn, const CompletionMap& map) {
  if (map.Empty()) return;
  // Each value goes into the grid once, as a kept text that every row it completes shows. A
  // large table is completed in two halves at the same time where the machine has a second
  // core; its values are kept beforehand, so that the halves change nothing but their own rows.
  constexpr int kSharedRows = 32768;
  static const bool secondCore = std::thread::hardware_concurrency() > 1;
  const int rowCount = grid.RowCount();
  const bool share = secondCore && rowCount >= kSharedRows;
  KeptValues kept(grid, targetColumn, map);
  if (share) kept.KeepAll();
  const int middle = share ? 2 + (rowCount - 2) / 2 : rowCount;
  std::vector<Hit> written;
  std::vector<Hit> laterWritten;
  {
    std::thread helper;
    std::exception_ptr helperFailed;
    const Joined joined(helper);
    if (share) {
      try {
        helper = std::thread([&] {
          try {
            CompleteRows(grid, matchColumn, targetColumn, map, middle, rowCount, kept,
                         laterWritten);
          } catch (...) {
            helperFailed = std::current_exception();
          }
        });
      } catch (const std::system_error&) {
        // No second thread: this one completes both halves.
      }
    }
    CompleteRows(grid, matchColumn, targetColumn, map, 2, middle, kept, written);
    if (helper.joinable()) {
      helper.join();
      if (helperFailed) std::rethrow_exception(helperFailed);
    } else {
      CompleteRows(grid, matchColumn, targetColumn, map, middle, rowCount, kept, laterWritten);
    }
  }
  // An empty value is written as well: it adds no cell to a row.
  for (const std::vector<Hit>* part : {&written, &laterWritten}) {
    for (const Hit& hit : *part) grid.SetCell(targetColumn, hit.row, map.Value(hit.number));
  }
}

constexpr int kTextField = 1;

// Shared by both completion commands. matchField/valueField pick code (0) or text (1) of a line.
// The files' lines are learnt one after the other and the grid is gone through once: a blank
// cell that one file leaves blank is open to the next one, as when each file is applied in turn.
// Before a message the lines learnt so far are applied, so that the grid stands as it would.
void Complete(TableGrid& grid, int matchColumn, int targetColumn, int matchField, int valueField,
              const std::string& programDir, std::span<const std::string_view> fileNames,
              MessagePort& port) {
  if (matchColumn == targetColumn) return;
  CompletionMap map;
  const auto applyLearnt = [&] {
    Apply(grid, matchColumn, targetColumn, map);
    map = CompletionMap();
  };
  std::span<char> line;
  std::array<std::uint32_t, 2> ends{};
  for (const std::string_view fileName : fileNames) {
    const std::string path = ResolvePath(programDir, fileName);
    if (!PathExists(path)) {
      applyLearnt();
      port.Information("Schlüssel-Datei:\n" + path + "\n" + "fehlt!");
      continue;
    }
    LineReader reader(path);
    // The first lines tell how many there are: the map makes room for them all then (at
    // least once: each step of growth places every match anew).
    LineCountEstimate estimate;
    // Each line is cut where the reader holds it: the map copies what it keeps.
    while (!reader.Failed() && reader.NextInPlace(line)) {
      if (estimate.Count(line.size() + 1)) {
        // The values take less room than the file that holds them with their matches.
        const std::size_t known = reader.KnownSize();
        map.Reserve(map.Size() + estimate.Expected(known),
                    known == ByteSource::kUnknownSize ? 0 : map.ValueBytes() + known);
      }
      const std::string_view text(line.data(), line.size());
      SplitEnds(text, 2, ends.data());
      // A line without a text matches no row: it would otherwise give its code to every row
      // without a text.
      const std::string_view match = FieldOfEnds(text, ends, static_cast<std::size_t>(matchField));
      if (matchField == kTextField && IsBlank(match)) continue;
      map.Learn(match, FieldOfEnds(text, ends, static_cast<std::size_t>(valueField)));
    }
    // The lines read before a read error have done their work already when the file is
    // applied line by line; the same holds here.
    if (reader.Failed()) {
      applyLearnt();
      port.IoError(path, reader.Error());
    }
  }
  applyLearnt();
}

}  // namespace

teintrag ParseEntry(std::string_view line) {
  std::string_view rest = line;
  teintrag entry;
  entry.first = LowWord(NextField(rest));
  entry.second = LowWord(NextField(rest));
  entry.text = std::string(NextField(rest));
  return entry;
}

std::string FormatEntry(const teintrag& entry) {
  std::string line = std::to_string(entry.first);
  line += ';';
  line += std::to_string(entry.second);
  line += ';';
  line += entry.text;
  return line;
}

bool LoadKeyRows(TableGrid& grid, const std::string& programDir, std::string_view fileName,
                 std::string_view subject, bool copyCode, MessagePort& port) {
  const std::string path = ResolvePath(programDir, fileName);
  if (!PathExists(path)) {
    port.Warning(std::string(subject) + path + "\n" + "ist nicht vorhanden!");
    return false;
  }
  LineReader reader(path);
  std::string line;
  std::vector<std::string_view> fields;
  int row = 2;
  while (!reader.Failed() && reader.Next(line)) {
    // The grid grows before the row is written so that no cell of a key row is lost.
    if (row + 1 > grid.RowCount()) grid.SetRowCount(row + 1);
    SplitRecord(line, 2, fields);
    const std::array<std::string_view, 3> cells = {fields[0], fields[1], fields[0]};
    grid.SetCells(0, row, std::span(cells).first(copyCode ? 3 : 2));
    grid.SetKeyOrigin(row, static_cast<std::uint32_t>(row - 1), path);
    ++row;
  }
  if (reader.Failed()) {
    port.IoError(path, reader.Error());
    return false;
  }
  return true;
}

void CompleteTexts(TableGrid& grid, int codeColumn, int textColumn, const std::string& programDir,
                   std::span<const std::string_view> fileNames, MessagePort& port) {
  Complete(grid, codeColumn, textColumn, 0, kTextField, programDir, fileNames, port);
}

void CompleteKeys(TableGrid& grid, int textColumn, int codeColumn, const std::string& programDir,
                  std::span<const std::string_view> fileNames, MessagePort& port) {
  Complete(grid, textColumn, codeColumn, kTextField, 0, programDir, fileNames, port);
}

}  // namespace tab
