// The school report (Bogen 1): set-up and loading of its five tables, its sort and completion
// commands, and the completion over several key files that the class pages share.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/session.hpp"
#include "app/window_layout.hpp"
#include "records/fields.hpp"
#include "records/memory_files.hpp"
#include "records/row_ops.hpp"
#include "records/text.hpp"
#include "sheets/completion.hpp"
#include "sheets/sheet.hpp"
#include "support/fixture.hpp"
#include "support/session_fixture.hpp"
#include "support/sheet_fixture.hpp"
#include "support/sheets.hpp"
#include "support/texts.hpp"

namespace tab::test {
namespace {

namespace fs = std::filesystem;

// A program directory and the data base of school 12345, with the grids as the window has them.
class SchoolSheetTest : public SheetFixture {
 protected:
  // The SCHULE folder is made up front so that data files can be written with DataFile without
  // further set-up.
  SchoolSheetTest() : SheetFixture(schule::Sheet()) {
    fs::create_directories(paths.schoolDirectory + "SCHULE");
  }

  // Program gives a file in the program directory, for example "SSSA.SSD" for the school-type keys
  // or "Bog1Tab1.TBD" for a table definition.
  std::string Program(std::string_view name) const { return paths.programDirectory + name.data(); }
  // A suffix such as "01.CSV" gives ".../SCHULE/1234501.CSV", the data file of table 1 for school
  // 12345.
  std::string DataFile(std::string_view suffix) const {
    return paths.schoolDirectory + "SCHULE/12345" + suffix.data();
  }
  // Runs the command bound to a button name on the grid that the given table is shown in.
  void Press(std::string_view button, int table) { Run(button, Grid(table)); }
};

// ---- registration -------------------------------------------------------------------------

TEST(SchoolSheetRegistration, TablesZeroToFourOnGridsFourToEight) {
  // The sheet has five tables, and table n is shown on grid 4 + n with one set-up and one load
  // step each. Three buttons carry its commands.
  const SheetDefinition& sheet = schule::Sheet();
  EXPECT_EQ(sheet.sheet, SheetId::Schule);
  ASSERT_EQ(sheet.tables.size(), 5u);
  for (int table = 0; table <= 4; ++table) {
    const TableEntry& entry = TableOf(schule::Sheet(), table);
    ASSERT_EQ(entry.steps.size(), 1u) << table;
    EXPECT_EQ(static_cast<int>(entry.steps[0].grid), 4 + table) << table;
    EXPECT_NE(entry.steps[0].setUp, nullptr);
    EXPECT_NE(entry.steps[0].load, nullptr);
  }
  // Button17 and Button20 sort tables 2 and 3, and Button21 runs the completion of table 3, as the
  // tests below press them.
  for (const ButtonId button : {ButtonId::Button17, ButtonId::Button20, ButtonId::Button21}) {
    EXPECT_TRUE(Session::HasCommand(button)) << static_cast<int>(button);
  }
  EXPECT_EQ(sheet.commands.size(), 3u);
}

// ---- set-up -------------------------------------------------------------------------------

TEST_F(SchoolSheetTest, FirstUseOfTableOneWritesItsDefinitionFile) {
  // No Bog1Tab1.TBD exists yet, so the set-up writes it. The key file supplies the one school-type
  // row.
  WriteAnsiLines(Program("SSSA.SSD"), {"01;Berufsschule"});
  SetUpOnly(1);
  // The first line gives column count, row count and title. Each further line is
  // "column;row;text", and every line ends in CR LF.
  std::string expected =
      "18;39;Schul-Tabelle 1\r\n"
      "0;0;SA 1\r\n"
      "1;0;Schulart/Bildungsgang/Zeitform\r\n"
      "2;0;Schulart/Bildungsgang/Zeitform\r\n"
      "3;0;Klassen insg.\r\n"
      "4;0;Klassen - 1. JGS\r\n"
      "5;0;Klassen - 2. JGS\r\n"
      "6;0;Klassen - 3. JGS\r\n"
      "7;0;Klassen - 4. JGS\r\n"
      "8;0;Klassen - 5. JGS\r\n"
      "9;0;Sch\xFCler/-innen insg.\r\n"
      "10;0;Sch\xFCler/-innen - 1. JGS\r\n"
      "11;0;Sch\xFCler/-innen - 2. JGS\r\n"
      "12;0;Sch\xFCler/-innen - 3. JGS\r\n"
      "13;0;Sch\xFCler/-innen - 4. JGS\r\n"
      "14;0;Sch\xFCler/-innen - 5. JGS\r\n"
      "15;0;Sch\xFCler/-innen weibl.\r\n"
      "16;0;Ausl\xE4nd. Sch\xFCler/-innen zusammen\r\n"
      "17;0;Ausl\xE4nd. Sch\xFCler/-innen weibl.\r\n"
      "0;1;Nr.\r\n"
      "1;1;(Bezeichnung)   |   Erfassungsspalte\r\n";
  // Columns 2 to 17 are headed by the ids ColumnId(1) to ColumnId(16), so the last line reads
  // "17;1;ES016", as the FirstUse case for table 1 also expects.
  for (int col = 2; col <= 17; ++col) {
    expected += std::to_string(col) + ";1;" + ColumnId(col - 1) + "\r\n";
  }
  EXPECT_EQ(ReadBytes(Program("Bog1Tab1.TBD")), expected);
  EXPECT_TRUE(port.Messages().empty());
  const TableGrid& grid = Grid(1);
  EXPECT_EQ(grid.ColCount(), 18);
  EXPECT_EQ(grid.RowCount(), 39);
  EXPECT_EQ(grid.Cell(1, 1), "(Bezeichnung)   |   Erfassungsspalte");
  // The key rows start at row 2, below the two heading rows. Key code and text fill columns 0 and
  // 1.
  EXPECT_EQ(grid.Cell(0, 2), "01");
  EXPECT_EQ(grid.Cell(1, 2), "Berufsschule");
  EXPECT_EQ(grid.Cell(2, 2), "01");  // the code again, in the ES001 column
}

// headingLines counts the lines after the size and title line. lastLine is the last heading the
// set-up writes.
struct FirstUseCase {
  int table;
  const char* firstLine;
  std::size_t headingLines;
  const char* lastLine;
};

class FirstUse : public SchoolSheetTest, public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(FirstUse, WritesSizeTitleAndEveryHeading) {
  const FirstUseCase& c = GetParam();
  SetUpOnly(c.table);
  const std::vector<std::string> lines =
      FileLines(Program("Bog1Tab" + std::to_string(c.table) + ".TBD"));
  // One size line plus the headings, for example 1 + 36 = 37 lines for table 1.
  ASSERT_EQ(lines.size(), c.headingLines + 1);
  EXPECT_EQ(lines.front(), c.firstLine);
  EXPECT_EQ(lines.back(), W(c.lastLine));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, FirstUse,
    ::testing::Values(FirstUseCase{0, "4;3;Schul-Tabelle 0", 9, "0;2;Meldung"},
                      FirstUseCase{1, "18;39;Schul-Tabelle 1", 36, "17;1;ES016"},
                      FirstUseCase{2, "19;10;Schul-Tabelle 2", 39, "0;2;Meldung"},
                      FirstUseCase{3, "10;5;Schul-Tabelle 3", 21, "0;2;Meldung"},
                      FirstUseCase{4, "8;3;Schul-Tabelle 4", 17, "0;2;Meldung"}),
    [](const auto& param) { return "Table" + std::to_string(param.param.table); });

// One width per column, so the list lengths 4, 18, 19, 10 and 8 are also the column counts of
// tables 0 to 4.
TEST_F(SchoolSheetTest, ColumnWidthsOfEveryTable) {
  const std::vector<std::vector<int>> widths = {
      {90, 120, 120, 120},
      {30, 330, 150, 100, 100, 100, 100, 100, 100, 110, 120, 120, 120, 120, 120, 110, 140, 140},
      {90, 170, 170, 150, 150, 130, 130, 130, 130, 130, 140, 130, 130, 150, 150, 140, 140, 170,
       170},
      {90, 220, 170, 170, 140, 140, 140, 140, 190, 190},
      {90, 180, 160, 160, 160, 160, 120, 120},
  };
  // Table 1 needs its key file for set-up; the other tables ignore it.
  WriteAnsiLines(Program("SSSA.SSD"), {"01;Berufsschule"});
  for (int table = 0; table <= 4; ++table) {
    SetUpOnly(table);
    std::vector<int> got;
    for (int col = 0; col < Grid(table).ColCount(); ++col) got.push_back(Grid(table).ColWidth(col));
    EXPECT_EQ(got, widths[static_cast<std::size_t>(table)]) << "table " << table;
  }
}

struct DefinitionCase {
  const char* name;
  int table;
  std::vector<std::string> definition;
  int rows;
};

class DefinitionRows : public SchoolSheetTest,
                       public ::testing::WithParamInterface<DefinitionCase> {};

// Only the list tables raise a short definition to 10 rows.
TEST_P(DefinitionRows, DecideTheRowCount) {
  // A custom definition is written first, so the set-up reads it instead of writing its own.
  // "Kopf" in cell 0,0 shows that it was used.
  const DefinitionCase& c = GetParam();
  WriteAnsiLines(Program("Bog1Tab" + std::to_string(c.table) + ".TBD"), c.definition);
  WriteAnsiLines(Program("SSSA.SSD"), {"01;Berufsschule", "02;Berufsfachschule"});
  SetUpOnly(c.table);
  EXPECT_EQ(Grid(c.table).RowCount(), c.rows);
  EXPECT_EQ(Grid(c.table).Cell(0, 0), "Kopf");
  EXPECT_TRUE(port.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DefinitionRows,
    ::testing::Values(
        DefinitionCase{"Table2Declares5", 2, {"19;5;Schul-Tabelle 2", "0;0;Kopf"}, 10},
        DefinitionCase{"Table2Declares12", 2, {"19;12;Schul-Tabelle 2", "0;0;Kopf"}, 12},
        DefinitionCase{"Table3Declares2", 3, {"10;2;Schul-Tabelle 3", "0;0;Kopf"}, 10},
        DefinitionCase{"Table0Declares2", 0, {"4;2;Schul-Tabelle 0", "0;0;Kopf"}, 2},
        DefinitionCase{"Table4Declares2", 4, {"8;2;Schul-Tabelle 4", "0;0;Kopf"}, 2},
        // Table 1 grows to its key rows, never to 10.
        DefinitionCase{"Table1Declares3", 1, {"18;3;Schul-Tabelle 1", "0;0;Kopf"}, 4}),
    [](const auto& param) { return std::string(param.param.name); });

// 45 key rows under the two heading rows make 47. That is more than the 39 of the written
// definition, so the key rows decide the size.
TEST_F(SchoolSheetTest, FortyFiveSchoolTypesGiveFortySevenRows) {
  std::vector<std::string> keyLines;
  for (int code = 1; code <= 45; ++code) keyLines.push_back(std::to_string(code) + ";Art");
  WriteAnsiLines(Program("SSSA.SSD"), keyLines);
  SetUpOnly(1);
  EXPECT_EQ(Grid(1).RowCount(), 47);
  EXPECT_EQ(Grid(1).Cell(0, 46), "45");
  EXPECT_EQ(Grid(1).Cell(2, 46), "45");
}

// SSSA.SSD is never written here, so table 1 has no key rows to place.
TEST_F(SchoolSheetTest, MissingSchoolTypesWarnAndLeaveTheHeadings) {
  Show(1);
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Warning);
  EXPECT_EQ(port.Messages()[0].text, "Statistik-Schlüssel-Datei: Schularten/...\n" +
                                         Program("SSSA.SSD") + "\nist nicht vorhanden!");
  EXPECT_EQ(Grid(1).Cell(0, 0), "SA 1");
  // Rows 2 to 38, 37 cells, stay empty in column 0 because no key rows fill them.
  EXPECT_EQ(Column(Grid(1), 0, 2, 38), std::vector<std::string>(37, ""));
}

// Show runs the set-up again. The set-up rebuilds the grid from the definition file, so both the
// edit and the changed heading are gone.
TEST_F(SchoolSheetTest, SetUpClearsEditsAndLeftoversOfTheLastShowing) {
  Show(3);
  Grid(3).SetCell(5, 3, "bearbeitet");
  Grid(3).SetCell(0, 2, "anders");
  Show(3);
  EXPECT_EQ(Grid(3).Cell(5, 3), "");
  EXPECT_EQ(W("Meldung"), Grid(3).Cell(0, 2));
}

// ---- tables 0 and 4: one record ----------------------------------------------------------

struct NumberCase {
  // One case per kind of school number, with the grid cell expected for it.
  const char* name;
  std::vector<std::string> lines;  // the data file; none when empty
  std::string shown;               // column 1, row 2
};

class Table0Number : public SchoolSheetTest, public ::testing::WithParamInterface<NumberCase> {};

// With no usable number in the file, the settings number "12345" is shown. In the cases, an empty
// field, a single space and "00000" fall back, while "0" and two spaces are kept as they are.
TEST_P(Table0Number, FallsBackToTheSettingsNumber) {
  const NumberCase& c = GetParam();
  // An empty line list means no data file at all, the NoFile case.
  if (!c.lines.empty()) WriteOemLines(DataFile("00.CSV"), c.lines);
  const TableGrid& grid = Show(0);
  EXPECT_EQ(grid.Cell(1, 2), c.shown);
  EXPECT_TRUE(port.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Table0Number,
    ::testing::Values(NumberCase{"Empty", {"ES001;ES002;ES003", ";Amt;Kreis"}, "12345"},
                      NumberCase{"OneSpace", {"ES001;ES002;ES003", " ;Amt;Kreis"}, "12345"},
                      NumberCase{"Zeros", {"ES001;ES002;ES003", "00000;Amt;Kreis"}, "12345"},
                      NumberCase{"Zero", {"ES001;ES002;ES003", "0;Amt;Kreis"}, "0"},
                      NumberCase{"TwoSpaces", {"ES001;ES002;ES003", "  ;Amt;Kreis"}, "  "},
                      NumberCase{"Own", {"ES001;ES002;ES003", "13001;Amt;Kreis"}, "13001"},
                      NumberCase{"OnlyIdLine", {"ES001;ES002;ES003"}, "12345"},
                      NumberCase{"NoFile", {}, "12345"}),
    [](const auto& param) { return std::string(param.param.name); });

// The declared 4 rows leave a third row that a third data line could fill.
TEST_F(SchoolSheetTest, SingleRecordTablesTakeTwoLinesOnly) {
  // A definition file with room for a third line: it stays empty all the same.
  WriteAnsiLines(Program("Bog1Tab4.TBD"), {"8;4;Schul-Tabelle 4", "0;2;Meldung"});
  // The id line goes to row 1 and the first record to row 2. The third line is not read into row
  // 3, and fields 8 and 9 have no column in the 8-column table.
  WriteOemLines(DataFile("04.CSV"), {"A1;A2;A3;A4;A5;A6;A7", "1;2;3;4;5;6;7;8;9", "x;x;x"});
  const TableGrid& grid = Show(4);
  EXPECT_EQ(Column(grid, 1, 1, 2), (std::vector<std::string>{"A1", "1"}));
  EXPECT_EQ(grid.Cell(7, 1), "A7");
  EXPECT_EQ(grid.Cell(7, 2), "7");
  EXPECT_EQ(W("Meldung"), grid.Cell(0, 2));
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cell(1, 3), "");
}

// Only column 1 keeps its heading "ES001" in row 1 and gets the settings number in row 2. The
// "alt" texts of columns 2 and 3 are emptied.
TEST_F(SchoolSheetTest, SingleRecordTableWithoutFileEmptiesTheRecordCells) {
  // A definition file that puts texts into the record's cells: the loader empties them.
  WriteAnsiLines(Program("Bog1Tab0.TBD"),
                 {"4;3;Schul-Tabelle 0", "1;1;ES001", "2;2;alt", "3;2;alt", "0;2;Meldung"});
  const TableGrid& grid = Show(0);
  EXPECT_EQ(Column(grid, 2, 1, 2), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(grid.Cell(3, 2), "");
  EXPECT_EQ(grid.Cell(1, 1), "ES001");
  EXPECT_EQ(grid.Cell(1, 2), "12345");
}

// ---- tables 2 and 3: lists ---------------------------------------------------------------

struct ListCase {
  // rows is the grid's row count after loading.
  int table;
  int records;  // lines after the id line; -1: an empty file
  int rows;
};

class ListRows : public SchoolSheetTest, public ::testing::WithParamInterface<ListCase> {};

// Builds a list file with an id line and the given number of records, then checks that rows follow
// the file and not the 10-row minimum of a missing file.
TEST_P(ListRows, FollowTheFile) {
  const ListCase& c = GetParam();
  // The data field counts are the column counts less the label column: 19 - 1 for table 2 and 10 -
  // 1 for table 3.
  const int fields = c.table == 2 ? 18 : 9;
  std::vector<std::string> lines;
  if (c.records >= 0) {
    std::string ids;
    // Joins ColumnId(1) to ColumnId(fields) with semicolons, for example "ES001;...;ES018" for
    // table 2.
    for (int k = 1; k <= fields; ++k) ids += (k > 1 ? ";" : "") + ColumnId(k);
    lines.push_back(ids);
  }
  for (int record = 1; record <= c.records; ++record) {
    lines.push_back("r" + std::to_string(record) + ";Größe;" + std::to_string(record));
  }
  WriteOemLines(DataFile("0" + std::to_string(c.table) + ".CSV"), lines);
  const TableGrid& grid = Show(c.table);
  // The id line fills row 1 and record k fills row k + 1, so the count is records + 2: 3 records
  // give 5 rows, 0 give 2, and an empty file gives only the heading row.
  EXPECT_EQ(grid.RowCount(), c.rows);
  EXPECT_TRUE(port.Messages().empty());
  if (c.records < 0) return;
  EXPECT_EQ(grid.Cell(1, 1), "ES001");
  EXPECT_EQ(grid.Cell(fields, 1), ColumnId(fields));
  for (int record = 1; record <= c.records; ++record) {
    EXPECT_EQ(grid.Cell(1, record + 1), "r" + std::to_string(record));
    EXPECT_EQ(grid.Cell(2, record + 1), W("Größe"));
    EXPECT_EQ(grid.Cell(3, record + 1), std::to_string(record));
  }
  // The label column is not part of the data, so its heading survives in the first record row.
  if (c.records >= 1) {
    EXPECT_EQ(W("Meldung"), grid.Cell(0, 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ListRows,
                         ::testing::Values(ListCase{2, -1, 1}, ListCase{2, 0, 2}, ListCase{2, 3, 5},
                                           ListCase{2, 24, 26}, ListCase{3, 3, 5},
                                           ListCase{3, 8, 10}, ListCase{3, 9, 11}),
                         [](const auto& param) {
                           return "Table" + std::to_string(param.param.table) + "Records" +
                                  (param.param.records < 0 ? std::string("None")
                                                           : std::to_string(param.param.records));
                         });

// 69,999 records under the id line need 70,001 rows. Row 65537 is past what a 16-bit count can
// reach.
TEST_F(SchoolSheetTest, ListRowsAreNotCountedInSixteenBits) {
  std::string bytes = "ES001;ES002\r\n";
  for (int line = 2; line <= 70000; ++line) bytes += std::to_string(line) + ";x\r\n";
  WriteBytes(DataFile("03.CSV"), bytes);
  const TableGrid& grid = Show(3);
  EXPECT_EQ(grid.RowCount(), 70001);
  EXPECT_EQ(grid.Cell(1, 70000), "70000");
  EXPECT_EQ(grid.Cell(1, 65537), "65537");
}

// A list whose reading fails after its last line (a share gone away) keeps a row for each record
// read, no more, and names the file in an error.
TEST_F(SchoolSheetTest, ListReadFailingAtTheEndKeepsTheRecordsRead) {
  // Line k of the file lands in row k, so the 699 records fill rows 2 to 700.
  std::string bytes = "ES001;ES002\r\n";
  for (int line = 2; line <= 700; ++line) bytes += std::to_string(line) + ";x\r\n";
  MemoryFiles memory;
  // While the store lives the disk is hidden, so the program directory must exist in memory for
  // the set-up's definition file. Put makes the SCHULE folders.
  memory.AddFolder(paths.programDirectory);
  memory.Put(DataFile("03.CSV"), bytes);
  memory.SetReadError(DataFile("03.CSV"), EIO);
  const TableGrid& grid = Show(3);
  // 700 lines give 701 rows, the same as a full read, because the failure comes only after the
  // last line end.
  EXPECT_EQ(grid.RowCount(), 701);
  EXPECT_EQ(grid.Cell(1, 700), "700");
  ASSERT_EQ(port.Messages().size(), 1U);
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Error);
  EXPECT_NE(port.Messages()[0].text.find(DataFile("03.CSV")), std::string::npos);
}

// The definition declares 12 rows, puts old texts into data cells of rows 2 and 11, and puts
// labels in column 0.
TEST_F(SchoolSheetTest, ListWithoutFileKeepsItsRowsAndEmptiesTheirData) {
  WriteAnsiLines(Program("Bog1Tab2.TBD"), {"19;12;Schul-Tabelle 2", "0;2;Meldung", "1;1;ES001",
                                           "1;2;alt", "18;11;alt", "0;11;Zeile"});
  const TableGrid& grid = Show(2);
  // With no data file, the 12 declared rows stay. Data cells are emptied, while the id row and the
  // label column keep their texts.
  EXPECT_EQ(grid.RowCount(), 12);
  EXPECT_EQ(grid.Cell(1, 2), "");
  EXPECT_EQ(grid.Cell(18, 11), "");
  EXPECT_EQ(grid.Cell(1, 1), "ES001");
  EXPECT_EQ(W("Meldung"), grid.Cell(0, 2));
  EXPECT_EQ(grid.Cell(0, 11), "Zeile");
}

// With neither file, both lists fall back to the 10-row minimum without any message.
TEST_F(SchoolSheetTest, ListWithoutFileOrDefinitionHasTenRows) {
  for (int table : {2, 3}) {
    EXPECT_EQ(Show(table).RowCount(), 10) << table;
  }
  EXPECT_TRUE(port.Messages().empty());
}

// ---- table 1: keyed by school type -------------------------------------------------------

class Table1Test : public SchoolSheetTest {
 protected:
  // Three school types give rows 2, 3 and 4 for the codes 01, 02 and 03.
  void SetUp() override { WriteAnsiLines(Program("SSSA.SSD"), {"01;Eins", "02;Zwei", "03;Drei"}); }
  void Load(const std::vector<std::string>& lines) {
    WriteOemLines(DataFile("01.CSV"), lines);
    Show(1);
  }
  // The leading cells of a table 1 row; the rest of its 18 cells are empty.
  static std::vector<std::string> Cells(std::vector<std::string> leading) {
    leading.resize(18);
    return leading;
  }
};

// The 16 field ids of the table 1 data file, ES001 to ES016.
constexpr const char* kIds =
    "ES001;ES002;ES003;ES004;ES005;ES006;ES007;ES008;ES009;ES010;ES011;ES012;ES013;ES014;ES015;"
    "ES016";

// Field i of a record goes to column i + 2, so the code lands in column 2 beside the key text.
// "99" has no row, and the two "02" records compete for row 3.
TEST_F(Table1Test, PlacesByCodeTheLaterRecordWinsAndUnknownCodesVanish) {
  Load({kIds, "02;1;1", "99;7;7;7", "02;5;;6", "01;3"});
  EXPECT_EQ(Row(Grid(1), 2), Cells({"01", "Eins", "01", "3"}));
  // The whole later record, its empty fields included.
  EXPECT_EQ(Row(Grid(1), 3), Cells({"02", "Zwei", "02", "5", "", "6"}));
  EXPECT_EQ(Row(Grid(1), 4), Cells({"03", "Drei", "03"}));
  // The id line matches no row: row 1 keeps the headings.
  EXPECT_EQ(Grid(1).Cell(1, 1), "(Bezeichnung)   |   Erfassungsspalte");
  EXPECT_EQ(Grid(1).Cell(2, 1), "ES001");
  EXPECT_TRUE(port.Messages().empty());
}

// Of the lines after the id line, only "01;1" has a known code. The others give one Information
// message with a count of 2.
TEST_F(Table1Test, RecordsWithoutCodeAreCountedOnce) {
  Load({kIds, "", ";5;5", "01;1", "  ;4"});
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Information);
  EXPECT_EQ(port.Messages()[0].text, "Beim Einlesen der Datendatei:\n" + DataFile("01.CSV") +
                                         "\nkonnte(n) 2 Datensatz/-sätze nicht zugeordnet "
                                         "werden!");
  EXPECT_EQ(Grid(1).Cell(3, 2), "1");
}

// The same unplaced records as above, but with reporting switched off no message is shown.
TEST_F(Table1Test, ReportOptionOffKeepsQuiet) {
  options.reportUnplaced = false;
  Load({kIds, "", ""});
  EXPECT_TRUE(port.Messages().empty());
}

// The key file has a row whose code is a single space, so the record " ;9" has a row to land in.
TEST_F(Table1Test, BlankCodeCellsShowTheRowCode) {
  // A record whose code cell would stay blank: the school type of the row is shown instead.
  WriteAnsiLines(Program("SSSA.SSD"), {"01;Eins", " ;Leer"});
  Load({kIds, " ;9"});
  EXPECT_EQ(Grid(1).Cell(2, 3), " ");
  EXPECT_EQ(Grid(1).Cell(3, 3), "9");
  EXPECT_EQ(Grid(1).Cell(2, 2), "01");
}

// Codes 1 to 35 fill rows 2 to 36. Code 30 lands in row 31, while the records for 31 and 35 find
// rows from 32 on and are not placed.
TEST_F(Table1Test, RowsFromThirtyTwoOnNeverReceiveData) {
  std::vector<std::string> keyLines;
  for (int code = 1; code <= 35; ++code) keyLines.push_back(std::to_string(code) + ";Art");
  WriteAnsiLines(Program("SSSA.SSD"), keyLines);
  options.lowerRowsWithoutData = true;
  Load({kIds, "30;1", "31;2", "35;3"});
  EXPECT_EQ(Grid(1).RowCount(), 39);  // the design size holds the 35 types
  // Row 31 shows the record for code 30, while rows 32 and 33 stay empty in column 3 even though a
  // record for 31 was given.
  EXPECT_EQ(Column(Grid(1), 3, 31, 33), (std::vector<std::string>{"1", "", ""}));
  EXPECT_EQ(Column(Grid(1), 2, 31, 33), (std::vector<std::string>{"30", "31", "32"}));
  EXPECT_EQ(Grid(1).Cell(2, 36), "35");
  // Row 31 has data and keeps its full height. Row 30, code 29, has none and is lowered, and row
  // 36 lies past the limit and is left alone.
  EXPECT_EQ(Grid(1).RowHeight(31), kFullRowHeight);
  EXPECT_EQ(Grid(1).RowHeight(30), kLoweredRowHeight);
  EXPECT_EQ(Grid(1).RowHeight(36), kFullRowHeight);  // not touched
  EXPECT_TRUE(port.Messages().empty());
}

// The definition puts "alt" into data cells at rows 2 and 31 and "bleibt" into row 32, the first
// row past the limit.
TEST_F(Table1Test, WithoutFileTheDataCellsAreEmptiedAndCodesShown) {
  WriteAnsiLines(Program("Bog1Tab1.TBD"), {"18;39;Schul-Tabelle 1", "0;0;SA 1", "17;2;alt",
                                           "3;31;alt", "3;32;bleibt", "0;36;fremd"});
  std::vector<std::string> keyLines;
  for (int code = 1; code <= 31; ++code) keyLines.push_back(std::to_string(code) + ";Art");
  WriteAnsiLines(Program("SSSA.SSD"), keyLines);
  Show(1);
  // Emptying with no data file reaches rows 2 to 31 only, so row 32 keeps "bleibt". The code
  // column shows each row's code from the key file.
  EXPECT_EQ(Grid(1).Cell(17, 2), "");
  EXPECT_EQ(Grid(1).Cell(3, 31), "");
  EXPECT_EQ(Grid(1).Cell(3, 32), "bleibt");
  EXPECT_EQ(Grid(1).Cell(2, 2), "1");
  // Below the row limit the code column is left as the set-up made it.
  EXPECT_EQ(Grid(1).Cell(0, 36), "fremd");
  EXPECT_EQ(Grid(1).Cell(2, 36), "");
  EXPECT_TRUE(port.Messages().empty());
}

// With "ES001" as the row 1 label in column 0, the id line fills row 1 from column 2 on, replacing
// "Kopf". Column 1 stays empty.
TEST_F(Table1Test, RowOneTakesTheIdLineWhenItsLabelIsTheFirstId) {
  WriteAnsiLines(Program("Bog1Tab1.TBD"), {"18;39;Schul-Tabelle 1", "0;1;ES001", "3;1;Kopf"});
  Load({kIds, "01;7"});
  EXPECT_EQ(Row(Grid(1), 1), Cells({"ES001", "", "ES001", "ES002", "ES003", "ES004", "ES005",
                                    "ES006", "ES007", "ES008", "ES009", "ES010", "ES011", "ES012",
                                    "ES013", "ES014", "ES015", "ES016"}));
  EXPECT_EQ(Grid(1).Cell(3, 2), "7");
}

// height is the expected height of row 2, the row of code 01.
struct HeightCase {
  const char* name;
  bool lower;
  std::string record;  // for code 01; empty: no record
  int height;
};

class Table1Heights : public Table1Test, public ::testing::WithParamInterface<HeightCase> {};

// With lowering on, a code-01 record that holds only empty fields, single spaces or a control byte
// counts as no data and row 2 is lowered. "0" or two spaces count as data. With lowering off,
// every row keeps its full height.
TEST_P(Table1Heights, FollowTheRowHeightOption) {
  const HeightCase& c = GetParam();
  options.lowerRowsWithoutData = c.lower;
  std::vector<std::string> lines = {kIds};
  // An empty record string means no record for code 01, so row 2 has only the id line above it.
  if (!c.record.empty()) lines.push_back(c.record);
  Load(lines);
  EXPECT_EQ(Grid(1).RowHeight(2), c.height);
  EXPECT_EQ(Grid(1).RowHeight(3), c.lower ? kLoweredRowHeight : kFullRowHeight);
  EXPECT_EQ(Grid(1).RowHeight(0), kFullRowHeight);
  EXPECT_EQ(Grid(1).RowHeight(1), kFullRowHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Table1Heights,
    ::testing::Values(HeightCase{"NoRecord", true, "", 9},
                      HeightCase{"EmptyAndSpaces", true, "01;; " + std::string(13, ';') + " ", 9},
                      HeightCase{"CodeOnly", true, "01", 9},
                      HeightCase{"ZeroInLastField", true, "01" + std::string(15, ';') + "0", 18},
                      HeightCase{"TwoSpaces", true, "01;  ", 18},
                      HeightCase{"ControlByte", true, "01;\x01x", 9},
                      HeightCase{"OptionOffNoData", false, "01; ", 18},
                      HeightCase{"OptionOffNoRecord", false, "", 18}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- bad input ---------------------------------------------------------------------------

TEST_F(SchoolSheetTest, GarbageNeverStopsTheLoaders) {
  // One school type, so table 1 has a row for code 01 to receive the long record.
  WriteAnsiLines(Program("SSSA.SSD"), {"01;Eins"});
  // A 1 MiB first line becomes the id line of every table.
  std::string garbage = std::string(1 << 20, 'x') + "\r\n";
  garbage += std::string(5000, ';') + "01\r\n";
  // The length 14 is given because the bytes hold a NUL, which would end a plain C string early.
  // The CR CR LF ends the line as one line end.
  garbage += std::string("\0\xFF\"01\";\r\r\n;;;\n", 14);
  // 3000 "01;k;" pairs make one line of 6000 fields, ended by the CR LF below.
  for (int k = 0; k < 3000; ++k) garbage += "01;" + std::to_string(k) + ";";
  garbage +=
      "\r\n\x1A"
      "after the end mark\r\n";
  // The same bytes serve as the data file of all five tables, so every loader meets them.
  for (int table = 0; table <= 4; ++table) {
    WriteBytes(DataFile("0" + std::to_string(table) + ".CSV"), garbage);
    Show(table);
  }
  // The list tables show every line before the end mark.
  EXPECT_EQ(Grid(2).RowCount(), 6);
  // The 1 MiB id line is kept whole in row 1.
  EXPECT_EQ(Grid(2).Cell(1, 1).size(), 1u << 20);
  // The long record lands in the row of code 01 with its first 16 fields.
  EXPECT_EQ(Grid(1).Cell(2, 2), "01");
  // The first 16 fields are 01,0,01,1,...,01,7, so column 17 gets "7" and the rest of the 6000
  // fields are dropped.
  EXPECT_EQ(Grid(1).Cell(17, 2), "7");
  // Lines 2 and 5 have no code: two unplaced records in table 1.
  ASSERT_EQ(port.Messages().size(), 1u);
  // The count message of table 1 is the only message, so the other four tables load the garbage
  // quietly.
  EXPECT_NE(port.Messages()[0].text.find("konnte(n) 2 "), std::string::npos);
}

// The upper-case SCHULE folder from the fixture is removed, and the data file is then written
// under lower-case names.
TEST_F(SchoolSheetTest, DataFileNamesIgnoreCase) {
  // fs::remove deletes only an empty folder, and SCHULE is still empty at this point.
  fs::remove(paths.schoolDirectory + "SCHULE");
  WriteOemLines(paths.schoolDirectory + "schule/1234504.csv", {"ES001", "42"});
  EXPECT_EQ(Show(4).Cell(1, 2), "42");
}

// ---- sort commands -----------------------------------------------------------------------

struct SortCase {
  // column1 and column2 hold columns 1 and 2 from row 2 on, after the sort.
  const char* name;
  int table;
  const char* button;
  std::vector<std::string> lines;
  std::vector<std::string> column1;  // rows 2.. after sorting
  std::vector<std::string> column2;
};

class SortButtons : public SchoolSheetTest, public ::testing::WithParamInterface<SortCase> {};

// Writes the list, shows it, presses the sort button and checks the first two columns of the data
// rows, with the id row and the row count unchanged.
TEST_P(SortButtons, OrderTheDataRowsAsText) {
  const SortCase& c = GetParam();
  WriteOemLines(DataFile("0" + std::to_string(c.table) + ".CSV"), c.lines);
  Show(c.table);
  Press(c.button, c.table);
  // Rows 2 to last hold the records because the id line takes row 1. For example, 5 lines give
  // data rows 2 to 5 and a count of 6.
  const int last = static_cast<int>(c.lines.size());
  EXPECT_EQ(Column(Grid(c.table), 1, 2, last), c.column1);
  EXPECT_EQ(Column(Grid(c.table), 2, 2, last), c.column2);
  EXPECT_EQ(Grid(c.table).Cell(1, 1), "ES001");
  EXPECT_EQ(Grid(c.table).RowCount(), last + 1);
}

// The values are compared as text, so "10" sorts before "9" and "1111" before "912".
INSTANTIATE_TEST_SUITE_P(
    Cases, SortButtons,
    ::testing::Values(
        // Table 2: by school type, equal types by year of birth.
        SortCase{"TypeThenYear",
                 2,
                 "Button17",
                 {"ES001;ES002", "9;2001", "10;2003", "9;1999", "10;2002"},
                 {"10", "10", "9", "9"},
                 {"2002", "2003", "1999", "2001"}},
        // A row without school type stays where it is; each side is sorted by itself.
        SortCase{"EmptyTypeStays",
                 2,
                 "Button17",
                 {"ES001;ES002", "9;1", "4;2", ";0", "10;3", "1;4"},
                 {"4", "9", "", "1", "10"},
                 {"2", "1", "0", "4", "3"}},
        // Table 3: by occupation code alone; equal codes keep their order.
        SortCase{"CodeAlone",
                 3,
                 "Button20",
                 {"ES001;ES002", "b;912", "z;2511", "a;912", "m;1111"},
                 {"m", "z", "b", "a"},
                 {"1111", "2511", "912", "912"}}),
    [](const auto& param) { return std::string(param.param.name); });

// An empty data file leaves only the heading row, so the sort has no data rows to move.
TEST_F(SchoolSheetTest, SortingAnEmptyListChangesNothing) {
  WriteBytes(DataFile("02.CSV"), "");
  Show(2);
  Press("Button17", 2);
  // "Satzart 2" in cell 0,0 comes from the set-up's definition and is still in place after the
  // sort.
  EXPECT_EQ(Grid(2).RowCount(), 1);
  EXPECT_EQ(Grid(2).Cell(0, 0), "Satzart 2");
}

// ---- completion --------------------------------------------------------------------------

TEST_F(SchoolSheetTest, OccupationTextsComeFromTheFirstKeyFileThatKnowsTheCode) {
  // The key files are searched in the order SBBG3, SBBG6, SBBG7, and codes are matched as text.
  WriteAnsiLines(Program("SBBG3.SSD"), {"2621;Elektroniker/-in", "1;eins"});
  WriteAnsiLines(Program("SBBG6.SSD"), {"2621;anders", "7131;Betriebswirtschaft"});
  WriteAnsiLines(Program("SBBG7.SSD"), {"7131;noch anders", "912;Fachgymnasium"});
  // Each line after the id line puts a code in column 2 and an existing text, empty, spaced or
  // "xyz", in column 1.
  WriteOemLines(DataFile("03.CSV"), {
                                        "ES001;ES002",
                                        ";2621",
                                        ";7131",
                                        " ;912",
                                        "  ;912",
                                        "xyz;2621",
                                        ";01",
                                        ";4711",
                                    });
  Show(3);
  Press("Button21", 3);
  EXPECT_TRUE(port.Messages().empty());
  // A single space counts as empty and is filled, while two spaces and "xyz" are kept. "01"
  // matches no key "1", and 4711 is in no file, so both stay empty.
  EXPECT_EQ(Column(Grid(3), 1, 2, 8),
            (std::vector<std::string>{"Elektroniker/-in", "Betriebswirtschaft", "Fachgymnasium",
                                      "  ", "xyz", "", ""}));
  EXPECT_EQ(Grid(3).Cell(1, 1), "ES001");  // row 1 is not completed
}

// None of the three key files exists, so each one is reported.
TEST_F(SchoolSheetTest, EveryMissingKeyFileIsReportedInListOrder) {
  WriteOemLines(DataFile("03.CSV"), {"ES001;ES002", ";2621"});
  Show(3);
  Press("Button21", 3);
  // One Information message per missing file, in the order the files are searched.
  ASSERT_EQ(port.Messages().size(), 3u);
  const std::array<const char*, 3> files = {"SBBG3.SSD", "SBBG6.SSD", "SBBG7.SSD"};
  for (std::size_t i = 0; i < files.size(); ++i) {
    EXPECT_EQ(port.Messages()[i].kind, MessageKind::Information);
    EXPECT_EQ(port.Messages()[i].text, "Schlüssel-Datei:\n" + Program(files[i]) + "\nfehlt!");
  }
  EXPECT_EQ(Grid(3).Cell(1, 2), "");
}

// Only SBBG6 is missing. SBBG7 exists under a lower-case name, and the lookup still finds it.
TEST_F(SchoolSheetTest, AMissingKeyFileInTheMiddleLeavesTheOthersAtWork) {
  WriteAnsiLines(Program("SBBG3.SSD"), {"1;drei"});
  WriteAnsiLines(Program("sbbg7.ssd"), {"1;sieben", "2;zwei"});
  WriteOemLines(DataFile("03.CSV"), {"ES001;ES002", ";1", ";2"});
  Show(3);
  Press("Button21", 3);
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].text, "Schlüssel-Datei:\n" + Program("SBBG6.SSD") + "\nfehlt!");
  // Code 1 takes its text from SBBG3, the first file that has it, while 2 is found only in sbbg7.
  EXPECT_EQ(Column(Grid(3), 1, 2, 3), (std::vector<std::string>{"drei", "zwei"}));
}

// A grid of 3 columns and 7 rows whose rows 2 to 6 hold key and text pairs. Two key files differ
// on code 1 and on the code for "Beta", with a missing file between them.
class CompletionFrom : public SchoolSheetTest {
 protected:
  void SetUp() override {
    WriteAnsiLines(Program("A.SSD"), {"1;Alpha", "2;Beta"});
    WriteAnsiLines(Program("B.SSD"), {"1;Anders", "3;Gamma", "4;Beta"});
    // Rows 2 to 6 hold: key 1 with no text, key 2 with a blank, key 3 with no text, and two rows
    // with a text but no key.
    grid = TableGrid(3, 7);
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"1", ""}, {"2", " "}, {"3", ""}, {"", "Beta"}, {"", "Gamma"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      grid.SetCell(0, static_cast<int>(i) + 2, rows[i].first);
      grid.SetCell(1, static_cast<int>(i) + 2, rows[i].second);
    }
  }
  // A then the missing file then B: the missing file is reported, and the search goes on to B.
  static constexpr std::array<const char*, 3> kFiles = {"A.SSD", "FEHLT.SSD", "B.SSD"};
  TableGrid grid;
};

// Keys in column 0, texts into column 1: 1 gets "Alpha" from A before B's "Anders", 3 is found
// only in B, and rows without a key keep their texts.
TEST_F(CompletionFrom, TextsFirstFileWinsAndMissingFilesAreNamed) {
  CompleteTextsFrom(grid, 0, 1, kFiles, Context());
  EXPECT_EQ(Column(grid, 1, 2, 6),
            (std::vector<std::string>{"Alpha", "Beta", "Gamma", "Beta", "Gamma"}));
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].text, "Schlüssel-Datei:\n" + Program("FEHLT.SSD") + "\nfehlt!");
}

// The reverse lookup from text to key. "Beta" gets 2 from A before B's 4, "Gamma" gets 3 from B,
// and rows without text keep their keys.
TEST_F(CompletionFrom, KeysFirstFileWins) {
  CompleteKeysFrom(grid, 1, 0, kFiles, Context());
  // Only one message is expected: the missing file in the list.
  EXPECT_EQ(Column(grid, 0, 2, 6), (std::vector<std::string>{"1", "2", "3", "2", "3"}));
  EXPECT_EQ(port.Messages().size(), 1u);
}

// With the source column also the target column, the calls return before opening any file, so no
// missing-file message appears and no cell changes.
TEST_F(CompletionFrom, SameColumnOpensNoFile) {
  CompleteTextsFrom(grid, 1, 1, kFiles, Context());
  CompleteKeysFrom(grid, 0, 0, kFiles, Context());
  EXPECT_TRUE(port.Messages().empty());
  EXPECT_EQ(grid.Cell(1, 2), "");
  EXPECT_EQ(grid.Cell(0, 5), "");
}

// ---- through the dispatcher --------------------------------------------------------------

TEST_F(SchoolSheetTest, DispatcherShowsEverySchoolTableAndRunsItsButtons) {
  // Only SBBG3 knows code 2621. The empty SBBG6 and SBBG7 exist so that the completion reports no
  // missing file.
  WriteAnsiLines(Program("SSSA.SSD"), {"01;Eins"});
  WriteAnsiLines(Program("SBBG3.SSD"), {"2621;Elektroniker/-in"});
  WriteAnsiLines(Program("SBBG6.SSD"), {});
  WriteAnsiLines(Program("SBBG7.SSD"), {});
  WriteOemLines(DataFile("03.CSV"), {"ES001;ES002", ";2621"});
  // The settings file gives the session its school number and data base directory, which lead it
  // to the fixture's SCHULE folder.
  Settings settings = DefaultSettings();
  settings.schoolNumber = "12345";
  settings.dataBaseDirectory = paths.dataBaseDirectory;
  WriteSettingsFile(paths.programDirectory, settings);
  RecordingView view;
  Session session(port, view);
  session.Create(paths.programDirectory);
  session.StartUp();
  for (int table = 0; table <= 4; ++table) session.Dispatch(SheetId::Schule, table);
  // Each dispatch touches its table's grid, 4 + table, in the order shown.
  EXPECT_EQ(view.touched, (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_TRUE(port.Messages().empty());
  EXPECT_EQ(session.Grid(GridId::StringGrid4).Cell(1, 2), "12345");
  EXPECT_EQ(session.Grid(GridId::StringGrid5).Cell(2, 2), "01");
  EXPECT_TRUE(session.RunButton(ButtonId::Button21));
  EXPECT_EQ(session.Grid(GridId::StringGrid7).Cell(1, 2), "Elektroniker/-in");
  EXPECT_TRUE(session.RunButton(ButtonId::Button17));
  EXPECT_TRUE(session.RunButton(ButtonId::Button20));
  // The buttons then touch grid 7 for the completion, grid 6 for the table 2 sort and grid 7 again
  // for the table 3 sort.
  EXPECT_EQ(view.touched, (std::vector<int>{4, 5, 6, 7, 8, 7, 6, 7}));
}

}  // namespace
}  // namespace tab::test
