// The class report: set-up of the eleven tables, the four loading schemes, the group table of
// table 9 against a row-by-row reference, the page commands and the dispatch of class tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <random>

#include "app/session.hpp"
#include "app/window_layout.hpp"
#include "records/memory_files.hpp"
#include "records/row_ops.hpp"
#include "records/text.hpp"
#include "sheets/klassen/klassen_tables.hpp"
#include "sheets/sheet.hpp"
#include "support/child_process.hpp"
#include "support/fixture.hpp"
#include "support/session_fixture.hpp"
#include "support/sheet_fixture.hpp"
#include "support/sheets.hpp"
#include "support/texts.hpp"

namespace tab::test {
namespace {

namespace fs = std::filesystem;

// Collects each row height from top to bottom, so that one vector comparison checks them all, as
// the lowered-rows test does.
std::vector<int> Heights(const TableGrid& grid) {
  std::vector<int> heights;
  for (int row = 0; row < grid.RowCount(); ++row) heights.push_back(grid.RowHeight(row));
  return heights;
}

// A program directory, a school directory and the grids of the class page, shown as the
// dispatcher shows them: the set-up, then the loader.
class ClassSheetTest : public SheetFixture {
 protected:
  ClassSheetTest() : SheetFixture(klassen::Sheet()) {}

  // KL0101 is the class whose files ClassFile names. The KLASSE folder must exist before
  // WriteClassFile can put files into it, and several group tests remove it again on purpose.
  void SetUp() override {
    paths.classId = "KL0101";
    fs::create_directories(paths.schoolDirectory + "KLASSE");
  }

  std::string ClassFile(int table) const {
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, "%02d.CSV", table);
    return paths.schoolDirectory + "KLASSE/" + paths.classId + suffix;
  }
  // Class files are written in the OEM code page and program files in the ANSI one. The conversion
  // test for list tables depends on the class file being OEM.
  void WriteClassFile(int table, const std::vector<std::string>& lines) {
    WriteOemLines(ClassFile(table), lines);
  }
  void WriteProgramFile(const std::string& name, const std::vector<std::string>& lines) {
    WriteAnsiLines(paths.programDirectory + name, lines);
  }
  // SSVB0.SSD as the demo ships it: seven lines, the total under key 9.
  void WritePriorSchoolingGroups() {
    // Seven key lines fill rows 2 to 8 of table 9, so key 9 lands in row 8, the row that rises to
    // 30 pixels once a record fills it.
    WriteProgramFile("SSVB0.SSD", {"1;ohne Berufsreife", "2;Berufsreife", "3;Mittlere Reife",
                                   "4;Fachhochschulreife", "5;Hochschulreife",
                                   "6;sonstige Vorbildung", "9;zusammen"});
  }
};

// ---- registration ----------------------------------------------------------------------------

TEST(ClassSheetRegistration, EveryTableHasItsGridAndEveryButtonActsOnItsPage) {
  // Table and grid numbers do not run in step (table 2 uses grid 20, table 3 grid 19, table 6 grid
  // 24, table 7 grid 23), so each pair is listed. The size check makes sure no table is registered
  // without a pair here.
  const std::map<int, int> gridOfTable = {{0, 17}, {1, 18}, {2, 20}, {3, 19}, {4, 21}, {5, 22},
                                          {6, 24}, {7, 23}, {8, 25}, {9, 26}, {10, 27}};
  ASSERT_EQ(klassen::Sheet().tables.size(), gridOfTable.size());
  for (const auto& [table, grid] : gridOfTable) {
    const TableEntry& entry = TableOf(klassen::Sheet(), table);
    // Each class table is expected to have exactly one step, and that step's grid is the one
    // compared.
    ASSERT_EQ(entry.steps.size(), 1u);
    EXPECT_EQ(static_cast<int>(entry.steps[0].grid), grid) << "table " << table;
  }
  // Ten buttons act on four grids: four on grid 25 (table 8), three on grid 19 (table 3), two on
  // grid 26 (table 9) and one on grid 18 (table 1). The size check ties the count of commands to
  // these ten buttons.
  const std::map<std::string, int> gridOfButton = {
      {"Button44", 18}, {"Button26", 19}, {"Button64", 19}, {"Button65", 19}, {"Button57", 25},
      {"Button58", 25}, {"Button59", 25}, {"Button63", 25}, {"Button61", 26}, {"Button62", 26}};
  ASSERT_EQ(klassen::Sheet().commands.size(), gridOfButton.size());
  for (const auto& [button, grid] : gridOfButton) {
    const ButtonDesign* design = FindButton(button);
    ASSERT_NE(design, nullptr) << button;
    // CommandOf must find a command for the button without throwing, and the grid named in the
    // button design must be the page the command works on.
    EXPECT_NO_THROW(CommandOf(klassen::Sheet(), design->button));
    EXPECT_EQ(static_cast<int>(design->grid), grid) << button;
  }
}

// ---- set-up ----------------------------------------------------------------------------------

TEST_F(ClassSheetTest, MissingDefinitionFilesAreWrittenWithSizeTitleAndHeadingsInOrder) {
  // Only as many first lines as given are compared; lineCount checks the full length of the file
  // and lastLine its final entry.
  struct Case {
    int table;
    std::vector<std::string> firstLines;  // size line and the first headings
    std::string lastLine;
    std::size_t lineCount;
  };
  // A definition file opens with "columns;rows;title" and goes on with "column;row;text" entries.
  // For example, table 2's "7;13;..." declares 7 columns and 13 rows, and its last line
  // "6;1;ES005" puts ES005 into column 6 of row 1.
  const Case cases[] = {
      {0, {"7;3;Klassen-Tabelle 0", "0;0;Satzart 0", "1;0;DST Nr."}, "0;2;Meldung", 16},
      {1, {"6;10;Klassen-Tabelle 1", "0;0;Satzart 1"}, "0;2;Meldung", 14},
      {2, {"7;13;Klassen-Tabelle 2", "0;0;SA 2"}, "6;1;ES005", 15},
      {3, {"7;10;Klassen-Tabelle 3"}, "0;2;Meldung", 16},
      {4, {"7;15;Klassen-Tabelle 4"}, "6;1;ES005", 15},
      {5, {"5;8;Klassen-Tabelle 5"}, "4;1;ES003", 11},
      {6, {"5;12;Klassen-Tabelle 6"}, "4;1;ES003", 11},
      {7, {"7;14;Klassen-Tabelle 7"}, "6;1;ES005", 15},
      {8, {"8;30;Klassen-Tabelle 8"}, "0;2;Meldung", 18},
      {9, {"7;9;Klassen-Tabelle 9", "0;0;SA 9"}, "6;1;ES005", 15},
      {10, {"6;3;Klassen-Tabelle 10", "0;0;Satzart 10"}, "0;2;Meldung", 14},
  };
  for (const Case& c : cases) {
    SetUpOnly(c.table);
    // SetUpOnly is expected to write the missing Bog3Tab<n>.TBD into the program directory. Its
    // lines are read back as Windows-1252 and turned into UTF-8 so that they compare with the
    // literals here.
    const std::string path = paths.programDirectory + "Bog3Tab" + std::to_string(c.table) + ".TBD";
    ASSERT_TRUE(fs::exists(path)) << path;
    std::vector<std::string> lines;
    for (const std::string& line : FileLines(path)) lines.push_back(Win1252ToUtf8(line));
    ASSERT_EQ(lines.size(), c.lineCount) << "table " << c.table;
    for (std::size_t i = 0; i < c.firstLines.size(); ++i) {
      EXPECT_EQ(lines[i], c.firstLines[i]) << "table " << c.table;
    }
    EXPECT_EQ(lines.back(), c.lastLine) << "table " << c.table;
  }
}

TEST_F(ClassSheetTest, CombinedCaptionsHaveTheirBlanksAroundTheBar) {
  struct Case {
    int table;
    std::size_t before;
    std::size_t after;
  };
  // Each table has its own count of blanks before and after the bar. Table 9 alone has unequal
  // counts, seven before and eight after, the same caption that row 1 of the group table shows
  // further down.
  const Case cases[] = {{2, 2, 2}, {4, 9, 9}, {5, 9, 9}, {6, 9, 9}, {7, 4, 4}, {9, 7, 8}};
  for (const Case& c : cases) {
    const std::string expected = "(Bezeichnung)" + std::string(c.before, ' ') + "|" +
                                 std::string(c.after, ' ') + "Erfassungsspalte";
    EXPECT_EQ(Win1252ToUtf8(SetUpOnly(c.table).Cell(1, 1)), expected) << "table " << c.table;
    // Read back from the definition file written the first time.
    EXPECT_EQ(Win1252ToUtf8(SetUpOnly(c.table).Cell(1, 1)), expected) << "table " << c.table;
  }
}

TEST_F(ClassSheetTest, ADefinitionFileOfThreeRowsGivesTheListTablesTenRows) {
  struct Case {
    int table;
    int rows;
  };
  // The size line declares three rows. Single-record tables 0 and 10 keep them, while list tables
  // 1, 3 and 8 are raised to ten; the column count of five is taken as declared in each case.
  const Case cases[] = {{0, 3}, {1, 10}, {3, 10}, {8, 10}, {10, 3}};
  for (const Case& c : cases) {
    // The file holds only the size line and one heading, which must land in column 1 of row 0.
    WriteProgramFile("Bog3Tab" + std::to_string(c.table) + ".TBD", {"5;3;x", "1;0;Kopf"});
    const TableGrid& grid = SetUpOnly(c.table);
    EXPECT_EQ(grid.RowCount(), c.rows) << "table " << c.table;
    EXPECT_EQ(grid.ColCount(), 5) << "table " << c.table;
    EXPECT_EQ(grid.Cell(1, 0), "Kopf");
  }
}

TEST_F(ClassSheetTest, KeyRowsCopyTheKeyExceptInTheGroupTable) {
  // Table 5 takes its keys from SSAS.SSD. From row 2 down, column 0 gets the key, column 1 the
  // text and column 2 a copy of the key, while the data columns stay empty.
  WriteProgramFile("SSAS.SSD", {"1;mit Vertrag", "2;ohne Vertrag"});
  WritePriorSchoolingGroups();
  const TableGrid& keyed = SetUpOnly(5);
  EXPECT_EQ(Row(keyed, 2), (std::vector<std::string>{"1", "mit Vertrag", "1", "", ""}));
  EXPECT_EQ(Row(keyed, 3), (std::vector<std::string>{"2", "ohne Vertrag", "2", "", ""}));
  EXPECT_EQ(keyed.RowCount(), 8) << "rows below the key rows stay";

  // Table 9 fills key and text in columns 0 and 1 but leaves column 2 empty, because after loading
  // that column holds a record's name. The seven key lines end at row 8, inside the nine declared
  // rows.
  const TableGrid& group = SetUpOnly(9);
  EXPECT_EQ(group.RowCount(), 9);
  EXPECT_EQ(Row(group, 2), (std::vector<std::string>{"1", "ohne Berufsreife", "", "", "", "", ""}));
  EXPECT_EQ(Row(group, 8), (std::vector<std::string>{"9", "zusammen", "", "", "", "", ""}));
}

TEST_F(ClassSheetTest, AKeyFileLongerThanTheGridMakesItGrow) {
  std::vector<std::string> lines;
  // Twenty key lines starting at row 2 reach row 21, so the eight declared rows of table 5 grow to
  // 22 and the last key "20" sits in column 0 of row 21.
  for (int i = 1; i <= 20; ++i) lines.push_back(std::to_string(i) + ";Status " + std::to_string(i));
  WriteProgramFile("SSAS.SSD", lines);
  const TableGrid& grid = SetUpOnly(5);
  EXPECT_EQ(grid.RowCount(), 22);
  EXPECT_EQ(grid.Cell(0, 21), "20");
}

TEST_F(ClassSheetTest, MissingKeyFileIsWarnedAtEverySetUp) {
  // Table 4 reads SSFSR.SSD. Without it each set-up warns again, so two Shows give two identical
  // warnings rather than one.
  const std::string expected = "Statistik-Schlüssel-Datei: Fremdsprachen, Religion, Sport\n" +
                               paths.programDirectory + "SSFSR.SSD\nist nicht vorhanden!";
  Show(4);
  Show(4);
  ASSERT_EQ(port.Messages().size(), 2u);
  for (const auto& message : port.Messages()) {
    EXPECT_EQ(message.kind, MessageKind::Warning);
    EXPECT_EQ(message.text, expected);
  }
}

// ---- single-record tables ------------------------------------------------------------------

TEST_F(ClassSheetTest, DienststelleNumberOfTheSettingsStandsInForAMissingOne) {
  struct Case {
    std::string given;
    std::string shown;
  };
  // Only "00000", a single blank and an empty field count as a missing number and show the
  // settings' 12345; two blanks and four zeros are kept as given.
  const Case cases[] = {
      {"00000", "12345"}, {" ", "12345"}, {"", "12345"},
      {"13001", "13001"}, {"  ", "  "},   {"0000", "0000"},
  };
  for (const Case& c : cases) {
    // The first line is the id line and the second the record. The record starts in column 1,
    // because column 0 of row 2 holds "Meldung" from the definition.
    WriteClassFile(0, {"ES001;ES002;ES003;ES004;ES005;ES006", c.given + ";02;KL0101;3;1;3"});
    const TableGrid& grid = Show(0);
    EXPECT_EQ(Row(grid, 2),
              (std::vector<std::string>{"Meldung", c.shown, "02", "KL0101", "3", "1", "3"}))
        << "given '" << c.given << "'";
  }
}

TEST_F(ClassSheetTest, SingleRecordTablesReadTwoLinesAtMost) {
  // The third line is never read, so the table keeps its three rows. Row 1 takes the ids from the
  // file, so "X3" stands where the definition has ES003.
  WriteClassFile(10, {"ES001;ES002;X3;ES004;ES005", "22;20;2;0;0", "99;99;99;99;99"});
  const TableGrid& grid = Show(10);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"Erfassungsspalte", "ES001", "ES002", "X3",
                                                    "ES004", "ES005"}));
  EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"Meldung", "22", "20", "2", "0", "0"}));
}

TEST_F(ClassSheetTest, SingleRecordTablesWithOnlyTheIdLineOrNoFileShowAnEmptyRecordRow) {
  // Both files are removed at the start of each round, so the second round really runs without
  // files. Table 0 still shows 12345, since its empty number counts as missing, and a missing
  // class file raises no message.
  for (const bool withIdLine : {true, false}) {
    fs::remove(ClassFile(10));
    fs::remove(ClassFile(0));
    if (withIdLine) {
      WriteClassFile(10, {"ES001;ES002;ES003;ES004;ES005"});
      WriteClassFile(0, {"ES001;ES002;ES003;ES004;ES005;ES006"});
    }
    EXPECT_EQ(Row(Show(10), 2), (std::vector<std::string>{"Meldung", "", "", "", "", ""}));
    EXPECT_EQ(Row(Show(0), 2), (std::vector<std::string>{"Meldung", "12345", "", "", "", "", ""}));
  }
  EXPECT_TRUE(port.Messages().empty());
}

// ---- list tables -----------------------------------------------------------------------------

TEST_F(ClassSheetTest, ListTablesEndWithTheirLastRecord) {
  struct Case {
    int table;
    int records;
    int rows;
  };
  // With a file present, a list gets two rows more than its records, whether that is fewer or more
  // than the ten the definition declares: 3 records give 5 rows, none gives 2, and 25 give 27.
  const Case cases[] = {{1, 3, 5}, {1, 0, 2}, {1, 25, 27}, {3, 1, 3}, {8, 12, 14}};
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"ES001;ES002;ES003;ES004;ES005;ES006;ES007"};
    for (int i = 0; i < c.records; ++i) lines.push_back(std::to_string(2000 + i) + ";1;2;3;4;5;6");
    WriteClassFile(c.table, lines);
    const TableGrid& grid = Show(c.table);
    EXPECT_EQ(grid.RowCount(), c.rows) << "table " << c.table << ", " << c.records << " records";
    if (c.records > 0) {
      EXPECT_EQ(grid.Cell(0, 2), "Meldung") << "column 0 is not written";
      // The last record lands in the last row: 25 records put 2024 into column 1 of row 26.
      EXPECT_EQ(grid.Cell(1, c.rows - 1), std::to_string(2000 + c.records - 1));
    }
  }
}

// A list whose reading fails after its last line (a share gone away) keeps a row for each record
// read, no more, and names the file in an error.
TEST_F(ClassSheetTest, ListTableReadFailingAtTheEndKeepsTheRecordsRead) {
  // Three records fit below the ten declared rows and 700 go far beyond them, so both the kept
  // minimum and the growth are checked.
  for (const int records : {3, 700}) {
    std::string bytes = "ES001;ES002;ES003\r\n";
    for (int i = 0; i < records; ++i) bytes += std::to_string(2000 + i) + ";1;2\r\n";
    MemoryFiles memory;
    memory.AddFolder(paths.programDirectory);
    memory.Put(ClassFile(1), bytes);
    // The class file exists only as bytes in MemoryFiles, with EIO set as its read error.
    memory.SetReadError(ClassFile(1), EIO);
    // Clearing here keeps the first round's error out of the second round's count of one.
    port.Clear();
    const TableGrid& grid = Show(1);
    // A failed read keeps the ten declared rows. Three records give 10 rows here, whereas a full
    // read of three records gives 5, and 700 records give 702.
    EXPECT_EQ(grid.RowCount(), std::max(10, records + 2)) << records;
    EXPECT_EQ(grid.Cell(1, records + 1), std::to_string(2000 + records - 1));
    ASSERT_EQ(port.Messages().size(), 1U);
    EXPECT_EQ(port.Messages()[0].kind, MessageKind::Error);
    EXPECT_NE(port.Messages()[0].text.find(ClassFile(1)), std::string::npos);
  }
}

TEST_F(ClassSheetTest, ListTableWithoutFileKeepsTenRowsWithEmptyDataCells) {
  // Without a class file the list keeps its ten declared rows and row 2 keeps "Meldung". A file
  // holding only the id line would cut the list to two rows instead.
  const TableGrid& grid = Show(1);
  EXPECT_EQ(grid.RowCount(), 10);
  EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"Meldung", "", "", "", "", ""}));
  for (int row = 3; row < 10; ++row) {
    EXPECT_EQ(Row(grid, row), (std::vector<std::string>(6, ""))) << "row " << row;
  }
}

TEST_F(ClassSheetTest, AListFileWithoutLinesLeavesOnlyTheCaptionRow) {
  // A file of zero bytes lacks even the id line and leaves only row 0. That is fewer rows than a
  // missing file (ten) or an id line alone (two), yet the caption of row 0 survives.
  WriteBytes(ClassFile(3), "");
  const TableGrid& grid = Show(3);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(Win1252ToUtf8(grid.Cell(1, 0)), "Land der Staatsangehörigkeit");
}

TEST_F(ClassSheetTest, BirthYearIdLineCutShortStillShowsTheForeignPupilIds) {
  // The id line names only three columns, so row 1 keeps ES004 and ES005 from the definition, and
  // the fields the record lacks stay empty.
  WriteClassFile(1, {"ES001;ES002;ES003", "1990;4;2"});
  const TableGrid& grid = Show(1);
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"Erfassungsspalte", "ES001", "ES002", "ES003",
                                                    "ES004", "ES005"}));
  EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"Meldung", "1990", "4", "2", "", ""}));
}

TEST_F(ClassSheetTest, ListTablesConvertTheOemCodePage) {
  // "Türkei" goes in as OEM bytes and must come out in Windows-1252 in the grid, which
  // Win1252ToUtf8 turns back for the comparison.
  WriteClassFile(3, {"ES001;ES002;ES003;ES004;ES005;ES006", "Türkei;135;1;1;0;0"});
  EXPECT_EQ(Win1252ToUtf8(Show(3).Cell(1, 2)), "Türkei");
}

// ---- keyed tables ----------------------------------------------------------------------------

TEST_F(ClassSheetTest, KeyedRowsUpToTheRowLimitReceiveRecords) {
  std::vector<std::string> status;
  for (int i = 1; i <= 9; ++i) status.push_back(std::to_string(i) + ";Status " + std::to_string(i));
  WriteProgramFile("SSAS.SSD", status);  // rows 2 to 10; the limit is row 7
  // Keys 1 and 6 sit in rows 2 and 7 and are placed. Keys 7, 8 and 9 sit in rows 8 to 10, past the
  // limit, and 42 names no row. The limit is the last declared row: table 5 declares eight rows,
  // so the limit is row 7.
  WriteClassFile(
      5, {"ES001;ES002;ES003", "1;10;5", "6;60;30", "7;70;35", "8;80;40", "9;90;45", "42;1;1", ""});
  const TableGrid& grid = Show(5);
  // Nine key lines starting at row 2 reach row 10, so the eight declared rows grow to eleven.
  EXPECT_EQ(grid.RowCount(), 11);
  EXPECT_EQ(Column(grid, 3), (std::vector<std::string>{"Schüler insg.", "ES002", "10", "", "", "",
                                                       "", "60", "", "", ""}));
  // Column 2 of the rows past the limit keeps the key of the set-up.
  EXPECT_EQ(Row(grid, 9), (std::vector<std::string>{"8", "Status 8", "8", "", ""}));
  // Only the empty line counts; keys of rows past the limit and unknown keys do not.
  ASSERT_EQ(port.Messages().size(), 1u);
  // The report is an information message that names the class file and the count of one.
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Information);
  EXPECT_EQ(port.Messages()[0].text, "Beim Einlesen der Datendatei:\n" + ClassFile(5) +
                                         "\nkonnte(n) 1 Datensatz/-sätze nicht zugeordnet "
                                         "werden!");
}

TEST_F(ClassSheetTest, UnplacedRecordsAreNotReportedWhenTheReportOptionIsOff) {
  WriteProgramFile("SSVB.SSD", {"01;ohne Berufsreife"});
  // The empty line and the line with an empty key are the unplaced records. The record of key 01
  // fills row 2 from column 2 on, its key field taking the place of the copied key.
  WriteClassFile(2, {"ES001;ES002;ES003;ES004;ES005", "", ";3;1;0;0", "01;4;2;1;0"});
  // With the report option off, unplaced records leave no message at all.
  options.reportUnplaced = false;
  EXPECT_EQ(Row(Show(2), 2),
            (std::vector<std::string>{"01", "ohne Berufsreife", "01", "4", "2", "1", "0"}));
  EXPECT_TRUE(port.Messages().empty());
}

TEST_F(ClassSheetTest, TwoKeyRowsWithTheSameKeyBothReceiveTheRecord) {
  // Key 05 appears twice, so rows 2 and 4 both carry it and the record fills both; row 3, of key
  // 06, stays empty.
  WriteProgramFile("SSUS.SSD", {"05;10 bis unter 12", "06;12 bis unter 14", "05;noch einmal"});
  WriteClassFile(7, {"ES001;ES002;ES003;ES004;ES005", "05;22;5;22;5"});
  const TableGrid& grid = Show(7);
  EXPECT_EQ(Row(grid, 2),
            (std::vector<std::string>{"05", "10 bis unter 12", "05", "22", "5", "22", "5"}));
  EXPECT_EQ(Row(grid, 4),
            (std::vector<std::string>{"05", "noch einmal", "05", "22", "5", "22", "5"}));
  EXPECT_EQ(Row(grid, 3),
            (std::vector<std::string>{"06", "12 bis unter 14", "06", "", "", "", ""}));
}

// A definition file may put texts into column 2 below the key rows; the prefill option decides
// whether column 0 replaces them before loading.
TEST_F(ClassSheetTest, PrefillOptionZeroCopiesColumn0IntoColumn2BeforeLoading) {
  struct Case {
    bool prefillOff;
    std::string column2;
  };
  // With prefillOff true, column 0 is copied into column 2 before loading, so row 4 shows the "X9"
  // of column 0; with false, the definition's "frei" stays.
  const Case cases[] = {{true, "X9"}, {false, "frei"}};
  WriteProgramFile("SSLTF.SSD", {"01;Landwirt/-in"});
  // "0;4;X9" and "2;4;frei" give row 4 different texts in columns 0 and 2, and "2;11;Rand" fills
  // column 2 of row 11, whose column 0 is empty.
  WriteProgramFile("Bog3Tab6.TBD", {"5;12;Klassen-Tabelle 6", "0;4;X9", "2;4;frei", "2;11;Rand"});
  // Without a class file column 2 would be emptied and refilled from column 0 in any case.
  WriteClassFile(6, {"ES001;ES002;ES003", "01;4;1"});
  for (const Case& c : cases) {
    options.prefillOff = c.prefillOff;
    const TableGrid& grid = Show(6);
    EXPECT_EQ(Win1252ToUtf8(grid.Cell(2, 4)), c.column2) << "prefillOff " << c.prefillOff;
    EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"01", "Landwirt/-in", "01", "4", "1"}));
    // Row 11 is the row limit of table 6; its column 0 is empty.
    EXPECT_EQ(grid.Cell(2, 11), c.prefillOff ? "" : "Rand");
    // Rows 2 to 11 are 18 pixels high whether the option is on or off and whether or not a record
    // filled them.
    for (int row = 2; row <= 11; ++row) EXPECT_EQ(grid.RowHeight(row), 18) << "row " << row;
  }
}

TEST_F(ClassSheetTest, KeyedTableWithoutFileEmptiesItsDataCellsAndRefillsTheKeyColumn) {
  WriteProgramFile("SSVB.SSD", {"01;ohne Berufsreife", "02;mit Berufsreife"});
  // "3;2;alt" and "6;12;alt" put old data into rows 2 and 12. Without a class file both are
  // cleared while the key column is refilled, and a missing class file is not reported.
  WriteProgramFile("Bog3Tab2.TBD", {"7;13;Klassen-Tabelle 2", "3;2;alt", "6;12;alt", "6;1;ES005"});
  const TableGrid& grid = Show(2);
  EXPECT_EQ(Row(grid, 2),
            (std::vector<std::string>{"01", "ohne Berufsreife", "01", "", "", "", ""}));
  EXPECT_EQ(grid.Cell(6, 12), "");
  EXPECT_EQ(grid.Cell(6, 1), "ES005") << "heading row 1 is not cleared";
  EXPECT_TRUE(port.Messages().empty());
}

// A definition file may label a row below the key rows in column 0 only; the column-2 fill then
// writes a cell that the row did not hold yet.
TEST_F(ClassSheetTest, RowsLabelledOnlyInColumn0GetTheirLabelAsKey) {
  WriteProgramFile("SSVB.SSD", {"01;ohne Berufsreife"});
  // "0;11;Summe" labels row 11 in column 0 only. The column-2 fill copies the label, so column 2
  // of row 11 reads "Summe" even before any record.
  WriteProgramFile("Bog3Tab2.TBD", {"7;13;Klassen-Tabelle 2", "0;11;Summe"});
  WriteClassFile(2, {"ES001;ES002;ES003;ES004;ES005"});
  EXPECT_EQ(Row(Show(2), 11), (std::vector<std::string>{"Summe", "", "Summe", "", "", "", ""}));
  // A record keyed "Summe" now finds row 11 through that copied key and fills columns 3 to 6. Row
  // 10 has no label and stays empty.
  WriteClassFile(2, {"ES001;ES002;ES003;ES004;ES005", "Summe;9;1;0;0"});
  const TableGrid& grid = Show(2);
  EXPECT_EQ(Row(grid, 11), (std::vector<std::string>{"Summe", "", "Summe", "9", "1", "0", "0"}));
  EXPECT_EQ(Row(grid, 10), (std::vector<std::string>(7, "")));
}

// ---- group table (table 9) -------------------------------------------------------------------

class GroupTableTest : public ClassSheetTest {
 protected:
  void SetUp() override {
    // Each group test starts from the demo's seven-line SSVB0.SSD.
    ClassSheetTest::SetUp();
    WritePriorSchoolingGroups();
  }
  // The rows whose column 3 holds the group.
  static std::vector<int> RowsOfGroup(const TableGrid& grid, const std::string& group) {
    std::vector<int> rows;
    // The loop starts at row 1, so the caption row never counts.
    for (int row = 1; row < grid.RowCount(); ++row) {
      if (grid.Cell(3, row) == group) rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(GroupTableTest, WithoutRecordsTheAllTraineesBlockIsPrepared) {
  // Only the id line is given, so the nine declared rows grow to ten and the block of all trainees
  // spans rows 2 to 9. Each of its rows gets the name in column 2, group 9999 in column 3 and its
  // column-0 key in column 4.
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005"});
  const TableGrid& grid = Show(9);
  EXPECT_EQ(grid.RowCount(), 10);
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"Nr.",
                                                    "(Bezeichnung)       |        "
                                                    "Erfassungsspalte",
                                                    "ES001", "ES002", "ES003", "ES004", "ES005"}));
  EXPECT_EQ(Row(grid, 2),
            (std::vector<std::string>{"1", "ohne Berufsreife", "Auszubildende insgesamt", "9999",
                                      "1", "", ""}));
  EXPECT_EQ(Row(grid, 8), (std::vector<std::string>{"9", "zusammen", "Auszubildende insgesamt",
                                                    "9999", "9", "", ""}));
  // Row 9 belongs to the block of all trainees although the key file has only seven lines.
  EXPECT_EQ(Row(grid, 9),
            (std::vector<std::string>{"", "", "Auszubildende insgesamt", "9999", "", "", ""}));
  EXPECT_TRUE(port.Messages().empty());
}

TEST_F(GroupTableTest, AFirstRecordOfAGroupAppendsItsBlockAndFillsItsRow) {
  // Group 17 is unknown, so its first record appends a block of seven rows, 10 to 16, one per key
  // line. Each block row holds the key in columns 0 and 4, the text in column 1 and the group in
  // column 3; the second record of 17 appends nothing.
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "Bauberufe;17;3;6;2", "Bauberufe;17;5;1;0"});
  const TableGrid& grid = Show(9);
  EXPECT_EQ(grid.RowCount(), 17) << "one block of seven rows";
  EXPECT_EQ(RowsOfGroup(grid, "17"), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(Column(grid, 4).back(), "9");
  // Column 2 stays empty on rows that no record filled, as row 10 shows. Rows 12 and 14 carry the
  // name of the records of keys 3 and 5.
  EXPECT_EQ(Row(grid, 10),
            (std::vector<std::string>{"1", "ohne Berufsreife", "", "17", "1", "", ""}));
  EXPECT_EQ(Row(grid, 12),
            (std::vector<std::string>{"3", "Mittlere Reife", "Bauberufe", "17", "3", "6", "2"}));
  EXPECT_EQ(Row(grid, 14),
            (std::vector<std::string>{"5", "Hochschulreife", "Bauberufe", "17", "5", "1", "0"}));
  // Row 16 holds key 9 but no record, so it stays 18 pixels high; only a filled row of key 9 rises
  // to 30.
  EXPECT_EQ(grid.RowHeight(12), 18);
  EXPECT_EQ(grid.RowHeight(16), 18);
}

TEST_F(GroupTableTest, AllTraineesRecordsFillTheirRowAndAppendNothing) {
  // Records of group 9999 fill the existing rows 2 to 9 by key: key 2 fills row 3, key 9 row 8 and
  // key 3 row 4, where "Anders" replaces the block's name. No block is appended, so ten rows
  // remain.
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "Auszubildende insgesamt;9999;2;9;1",
                     "Auszubildende insgesamt;9999;9;21;5", "Anders;9999;3;1;1"});
  const TableGrid& grid = Show(9);
  EXPECT_EQ(grid.RowCount(), 10);
  EXPECT_EQ(Row(grid, 3), (std::vector<std::string>{"2", "Berufsreife", "Auszubildende insgesamt",
                                                    "9999", "2", "9", "1"}));
  EXPECT_EQ(Row(grid, 4),
            (std::vector<std::string>{"3", "Mittlere Reife", "Anders", "9999", "3", "1", "1"}));
  EXPECT_EQ(grid.RowHeight(8), 30) << "the total row, key 9";
  EXPECT_EQ(grid.RowHeight(3), 18);
}

TEST_F(GroupTableTest, RowsOfKey9AreThirtyPixelsHigh) {
  // Column 0 or column 4 holding "9" makes a filled row stand out.
  WriteProgramFile("SSVB0.SSD", {"1;a", "9;zusammen", "x;y"});
  WriteProgramFile("Bog3Tab9.TBD", {"7;9;Klassen-Tabelle 9", "3;1;ES002", "4;1;ES003"});
  // "G;17;9" fills row 11, key 9 of the block, and "G;17;1" fills row 10; "G;9999;9" fills row 3.
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "G;17;9;1;1", "G;17;1;1;1", "G;9999;9;3;3"});
  const TableGrid& grid = Show(9);
  EXPECT_EQ(RowsOfGroup(grid, "17"), (std::vector<int>{10, 11, 12}));
  EXPECT_EQ(grid.RowHeight(11), 30);
  EXPECT_EQ(grid.RowHeight(10), 18);
  EXPECT_EQ(grid.RowHeight(3), 30);
}

TEST_F(GroupTableTest, LoweredRowsStayLowUnlessARecordFillsThem) {
  options.lowerRowsWithoutData = true;
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "B;17;3;6;2", "A;9999;3;6;2"});
  const TableGrid& grid = Show(9);
  ASSERT_EQ(grid.RowCount(), 17);
  // Rows 0 and 1 stay 18. Rows 2 to 9 drop to 9 except row 4, which the 9999 record of key 3
  // fills. The block of 17 appended at rows 10 to 16 keeps 18 on every row, filled or not.
  const std::vector<int> expected = {18, 18, 9, 9, 18, 9, 9, 9, 9, 9, 18, 18, 18, 18, 18, 18, 18};
  EXPECT_EQ(Heights(grid), expected);
}

TEST_F(GroupTableTest, RecordsWithoutGroupAreCountedAndUnknownKeysAreDroppedSilently) {
  // The empty line and "X;;3" have no group and count as two. "B;17;7" appends the block of 17 and
  // is dropped without a count, since key 7 has no row. "B;9999;;1;1" finds row 9, whose key is
  // empty.
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "", "X;;3;1;1", "B;17;7;1;1", "B;9999;;1;1"});
  const TableGrid& grid = Show(9);
  EXPECT_EQ(grid.RowCount(), 17) << "group 17 gets its block though its key 7 is unknown";
  EXPECT_EQ(Row(grid, 9), (std::vector<std::string>{"", "", "B", "9999", "", "1", "1"}))
      << "row 9 has an empty key and so receives the record with an empty key";
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].text, "Beim Einlesen der Datendatei:\n" + ClassFile(9) +
                                         "\nkonnte(n) 2 Datensatz/-sätze nicht zugeordnet "
                                         "werden!");
}

// The block of all trainees is rows 2 to 9: a record of group 9999 whose key has no row there
// (a key row below row 9, or a key the key file does not know) is counted and reported, not
// dropped without a word.
TEST_F(GroupTableTest, AllTraineesRecordsWithoutARowAreReported) {
  // Nine key lines fill rows 2 to 10, so key 9 lands in row 10, outside the block of all trainees.
  WriteProgramFile("SSVB0.SSD", {"1;a", "2;b", "3;c", "4;d", "5;e", "6;f", "7;g", "8;h", "9;i"});
  // Key 1 of 9999 finds row 2, while keys 9 and 77 of 9999 find no row and count as two. Key 77 of
  // group 17 appends a block and goes unreported.
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "A;9999;1;5;1", "A;9999;9;4;2",
                     "A;9999;77;3;3", "B;17;77;1;1"});
  for (const bool report : {true, false}) {
    SCOPED_TRACE(report ? "report option on" : "report option off");
    options.reportUnplaced = report;
    // Clearing the port each round lets each round's messages stand alone.
    port.Clear();
    const TableGrid& grid = Show(9);
    EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"1", "a", "A", "9999", "1", "5", "1"}));
    // Row 10 carries key 9 but belongs to no group: the record of key 9 has no row.
    EXPECT_EQ(Row(grid, 10), (std::vector<std::string>{"9", "i", "", "", "9", "", ""}));
    const std::vector<std::string> expected = {
        "Beim Einlesen der Datendatei:\n" + ClassFile(9) +
        "\nkonnte(n) 2 Datensatz/-sätze nicht zugeordnet werden!"};
    EXPECT_EQ(MessageTexts(port), report ? expected : std::vector<std::string>{})
        << "group 17 with an unknown key stays unreported";
  }
}

// Every block shows the whole key file; its rows share the key file's texts instead of a copy
// each. 40 groups and a key file of 2.4 MB make 4.1 million rows, which cost 1.6 GB when each
// row held copies.
TEST_F(GroupTableTest, FortyGroupsOfALargeKeyFileShareItsTexts) {
  if (!AddressSpaceLimitsWork()) GTEST_SKIP() << "no address-space limit under ASan";
  // A block has as many rows as the key file has lines once that exceeds seven, so the grid
  // reaches 2 + 100,000 + 40 × 100,000 = 4,100,002 rows.
  constexpr int kLines = 100000;
  constexpr int kGroups = 40;
  std::vector<std::string> keys;
  for (int k = 0; k < kLines; ++k)
    keys.push_back(std::to_string(k) + ";Vorbildung Nr. " + std::to_string(k));
  WriteProgramFile("SSVB0.SSD", keys);
  std::vector<std::string> records = {"ES001;ES002;ES003;ES004;ES005"};
  for (int g = 0; g < kGroups; ++g) {
    // Group g is numbered 100 + g and fills key g × 7, so group 139 of the last block fills key
    // 273.
    records.push_back("Gruppe " + std::to_string(g) + ";" + std::to_string(100 + g) + ";" +
                      std::to_string(g * 7) + ";1;0");
  }
  WriteClassFile(9, records);
  // Show runs in a child process with 60 seconds and 600 << 20 bytes (600 MiB) of memory headroom.
  // Each failed check adds a line to report, and any of them makes the child return 1.
  const ChildOutcome outcome = RunInChild(
      [&](std::string& report) {
        const TableGrid& grid = Show(9);
        const int blockRows = kLines;
        if (grid.RowCount() != 2 + kLines + kGroups * blockRows) {
          report += "rows " + std::to_string(grid.RowCount()) + "\n";
        }
        // The last block starts at 2 + 100,000 + 39 × 100,000 = 4,000,002, and row lastBlock + 273
        // holds key 273, the one group 39 filled.
        const int lastBlock = 2 + kLines + (kGroups - 1) * blockRows;
        if (Row(grid, lastBlock + 273) != std::vector<std::string>{"273", "Vorbildung Nr. 273",
                                                                   "Gruppe 39", "139", "273", "1",
                                                                   "0"})
          report += "filled row\n";
        // The last row of the last block has no record: column 2 stays empty while group 139 and
        // key 99999 remain.
        if (Row(grid, lastBlock + kLines - 1) !=
            std::vector<std::string>{"99999", "Vorbildung Nr. 99999", "", "139", "99999", "", ""})
          report += "last row\n";
        if (!port.Messages().empty()) report += "messages\n";
        return report.empty() ? 0 : 1;
      },
      {.seconds = 60, .memoryHeadroom = 600u << 20});
  EXPECT_TRUE(outcome.Succeeded()) << outcome.Describe();
}

TEST_F(GroupTableTest, AKeyFileWithMoreLinesMakesLargerBlocks) {
  WriteProgramFile("SSVB0.SSD", {"1;a", "2;b", "3;c", "4;d", "5;e", "6;f", "7;g", "8;h", "9;i"});
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "B;17;8;1;0", "C;18;1;2;0"});
  const TableGrid& grid = Show(9);
  // Key rows 2..10, then the block of 17 at 11..19 and the block of 18 at 20..28.
  EXPECT_EQ(grid.RowCount(), 29);
  EXPECT_EQ(RowsOfGroup(grid, "17").front(), 11);
  EXPECT_EQ(RowsOfGroup(grid, "18").front(), 20);
  // Row 18 is the eighth row of block 17 (11 + 7), which holds key 8 and is filled by "B;17;8";
  // row 20 opens block 18 with key 1.
  EXPECT_EQ(Row(grid, 18), (std::vector<std::string>{"8", "h", "B", "17", "8", "1", "0"}));
  EXPECT_EQ(Row(grid, 20), (std::vector<std::string>{"1", "a", "C", "18", "1", "2", "0"}));
  // Row 10 is a key row outside rows 2..9: it does not belong to the block of all trainees.
  EXPECT_EQ(Row(grid, 10), (std::vector<std::string>{"9", "i", "", "", "9", "", ""}));
}

TEST_F(GroupTableTest, AMissingKeyFileLeavesEveryAppendedBlockEmpty) {
  fs::remove(paths.programDirectory + "SSVB0.SSD");
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "B;17;3;1;0", "B;17;3;1;0"});
  const TableGrid& grid = Show(9);
  // Set-up, then one warning per record: its group never finds a row.
  const std::string warning = "Statistik-Schlüssel-Datei: Schulische Vorbildung\n" +
                              paths.programDirectory + "SSVB0.SSD\nist nicht vorhanden!";
  EXPECT_EQ(MessageTexts(port), (std::vector<std::string>(3, warning)));
  // Without SSVB0.SSD no block row gets its group, so the second record of 17 does not find the
  // first block and appends another. That makes 9 declared rows, one more up to row 9, then 7 + 7.
  EXPECT_EQ(grid.RowCount(), 9 + 1 + 7 + 7);
  for (int row = 10; row < grid.RowCount(); ++row) {
    EXPECT_EQ(Row(grid, row), (std::vector<std::string>(7, ""))) << "row " << row;
  }
}

TEST_F(GroupTableTest, GroupsMayInterleave) {
  // Blocks follow the order of first appearance: 17 takes rows 10 to 16 and 18 takes 17 to 23.
  // "C;17;2" comes after "A;17;2" and takes over row 11, so the later record of the same group and
  // key wins.
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "A;17;1;1;0", "B;18;2;2;0", "A;17;2;3;0",
                     "B;18;1;4;0", "C;17;2;5;0"});
  const TableGrid& grid = Show(9);
  ASSERT_EQ(grid.RowCount(), 24);
  EXPECT_EQ(Row(grid, 10),
            (std::vector<std::string>{"1", "ohne Berufsreife", "A", "17", "1", "1", "0"}));
  EXPECT_EQ(Row(grid, 11),
            (std::vector<std::string>{"2", "Berufsreife", "C", "17", "2", "5", "0"}));
  EXPECT_EQ(Row(grid, 17),
            (std::vector<std::string>{"1", "ohne Berufsreife", "B", "18", "1", "4", "0"}));
  EXPECT_EQ(Row(grid, 18),
            (std::vector<std::string>{"2", "Berufsreife", "B", "18", "2", "2", "0"}));
}

TEST_F(GroupTableTest, AppendGroupBlockAddsSevenRowsBelowTheLastRow) {
  // A bare grid of 7 columns and 12 rows; "5" in column 3 of row 11 is enough for HasGroup to know
  // group 5.
  TableGrid grid(7, 12, 2, 80);
  grid.SetCell(3, 11, "5");
  klassen::GroupTable table(grid, Context());
  EXPECT_TRUE(table.HasGroup("5"));
  EXPECT_FALSE(table.HasGroup("17"));
  // Appending group 17 adds rows 12 to 18, one per line of the seven-line key file. Key 9, the
  // seventh line, lands in row 12 + 6 = 18, and no line holds key 8.
  ASSERT_TRUE(table.AppendGroupBlock("17"));
  EXPECT_EQ(grid.RowCount(), 19);
  EXPECT_TRUE(table.HasGroup("17"));
  EXPECT_EQ(table.Rows("17", "9").size(), 1u);
  EXPECT_EQ(table.Rows("17", "9")[0], 18);
  EXPECT_TRUE(table.Rows("17", "8").empty());
  EXPECT_EQ(grid.Cell(2, 18), "") << "column 2 waits for a record";
  EXPECT_EQ(grid.RowHeight(12), 18);
}

// The steps of the group table written out as they read: every record compared with every row.
// Returns the count of unplaced records: those without a group, and those of the all-trainees
// group that find no row.
int ReferenceGroupLoad(TableGrid& grid, const std::vector<std::vector<std::string>>& records,
                       const std::vector<std::pair<std::string, std::string>>& keyLines,
                       const TableOptions& options) {
  int unplaced = 0;
  // At least ten rows are needed, so that rows 2 to 9 of the block of all trainees exist.
  if (grid.RowCount() < 10) grid.SetRowCount(10);
  // Each row from 2 starts at 9 or 18 pixels. Column 4 takes the column-0 key when the prefill
  // option is off or column 4 is empty; otherwise a key the definition left in column 4 survives.
  for (int row = 2; row < grid.RowCount(); ++row) {
    grid.SetRowHeight(row, options.lowerRowsWithoutData ? 9 : 18);
    if (options.prefillOff || grid.Cell(4, row).empty()) {
      const std::string key(grid.Cell(0, row));
      grid.SetCell(4, row, key);
    }
  }
  // Rows 2 to 9 become group 9999 under the all-trainees name before any record is read.
  for (int row = 2; row <= 9; ++row) {
    grid.SetCell(2, row, W("Auszubildende insgesamt"));
    grid.SetCell(3, row, "9999");
  }
  // Fields 0 to 4 of a record are name, group, key and two values.
  for (const auto& f : records) {
    if (f[1].empty()) {
      ++unplaced;
      continue;
    }
    bool found = false;
    // found becomes true once any row from 1 holds the group in column 3, and the || skips the
    // remaining comparisons.
    for (int row = 1; row < grid.RowCount(); ++row) found = found || grid.Cell(3, row) == f[1];
    if (!found) {
      // A new block reserves seven rows and then writes one row per key line, growing the grid
      // when there are more than seven lines.
      const int first = grid.RowCount();
      grid.SetRowCount(first + 7);
      int row = first;
      for (const auto& [key, text] : keyLines) {
        if (grid.RowCount() < row + 1) grid.SetRowCount(row + 1);
        grid.SetCell(0, row, key);
        grid.SetCell(1, row, text);
        grid.SetCell(3, row, f[1]);
        grid.SetCell(4, row, key);
        ++row;
      }
    }
    bool placed = false;
    // A record fills every row whose group and key match, not only the first, which is what
    // duplicate keys need.
    for (int row = 1; row < grid.RowCount(); ++row) {
      if (grid.Cell(3, row) == f[1] && grid.Cell(4, row) == f[2]) {
        // Fields 0 to 4 go to columns 2 to 6, and the row rises to 30 pixels when column 0 or
        // column 4 reads "9".
        for (int k = 0; k < 5; ++k) grid.SetCell(2 + k, row, f[static_cast<std::size_t>(k)]);
        const bool total = grid.Cell(0, row) == "9" || grid.Cell(4, row) == "9";
        grid.SetRowHeight(row, total ? 30 : 18);
        placed = true;
      }
    }
    // Only records of 9999 that matched no row are counted; records of other groups that found no
    // row are dropped.
    if (!placed && f[1] == "9999") ++unplaced;
  }
  // After loading, rows 2 to 9 get their group, name and key back wherever a record left the cell
  // empty, for example a 9999 record with an empty name field.
  for (int row = 2; row <= 9; ++row) {
    if (grid.Cell(3, row).empty()) grid.SetCell(3, row, "9999");
    if (grid.Cell(2, row).empty() && grid.Cell(3, row) == "9999") {
      grid.SetCell(2, row, W("Auszubildende insgesamt"));
    }
    if (grid.Cell(4, row).empty()) {
      const std::string key(grid.Cell(0, row));
      grid.SetCell(4, row, key);
    }
  }
  return unplaced;
}

TEST_F(GroupTableTest, IndexedLoadingGivesTheResultOfComparingEveryRow) {
  // Duplicate and empty keys in the key file, and a definition file that leaves column 4 of a
  // key row filled and names group 17 on a row of its own, so that every rule is reached.
  // Groups and keys that read alike when joined ("12" + "3", "1" + "23") must not be taken for
  // one another. The definition file puts "9" into column 4 of row 4 (key 3) and "X" into
  // column 4 of row 7 (key 9): each half of the rule for 30-pixel rows decides a row alone.
  const std::vector<std::pair<std::string, std::string>> keyLines = {
      {"1", "a"}, {"2", "b"}, {"3", "c"}, {"3", "c2"}, {"", ""}, {"9", "z"}, {"23", "w"}};
  std::vector<std::string> keyFile;
  for (const auto& [key, text] : keyLines) keyFile.push_back(key + ";" + text);
  WriteProgramFile("SSVB0.SSD", keyFile);
  WriteProgramFile("Bog3Tab9.TBD", {"7;12;Klassen-Tabelle 9", "3;1;ES002", "4;1;ES003", "4;3;Q",
                                    "4;4;9", "4;7;X", "3;11;17"});
  const std::vector<std::string> groups = {"9999", "17", "18", "abc", "ES002", "", "5", "12", "1"};
  const std::vector<std::string> keys = {"1", "2", "3", "9", "", "7", "Q", "ES003", "23", "X"};
  // The fixed seed gives every run the same sixty rounds, so a failing round number always points
  // to the same records.
  std::mt19937 random(20240611);
  for (int round = 0; round < 60; ++round) {
    options.lowerRowsWithoutData = random() % 2 == 0;
    options.prefillOff = random() % 2 == 0;
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> lines;
    // Up to 39 records per round, under random options, so both the prefill and the lowering
    // settings meet the same rules.
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
      std::vector<std::string> f = {"N" + std::to_string(random() % 5),
                                    groups[random() % groups.size()], keys[random() % keys.size()],
                                    std::to_string(random() % 100), std::to_string(random() % 50)};
      lines.push_back(f[0] + ";" + f[1] + ";" + f[2] + ";" + f[3] + ";" + f[4]);
      records.push_back(f);
    }
    WriteClassFile(9, lines);
    // The expected grid starts from the plain set-up and passes through the reference, the actual
    // grid comes from Show, and each row and height must match.
    TableGrid expected = SetUpOnly(9);
    const int unplaced = ReferenceGroupLoad(expected, records, keyLines, options);
    // Clearing here leaves only Show's messages to compare.
    port.Clear();
    const TableGrid& actual = Show(9);
    const std::vector<std::string> report = {"Beim Einlesen der Datendatei:\n" + ClassFile(9) +
                                             "\nkonnte(n) " + std::to_string(unplaced) +
                                             " Datensatz/-sätze nicht zugeordnet werden!"};
    // The report is expected exactly when the reference counted unplaced records, and it carries
    // that count.
    EXPECT_EQ(MessageTexts(port), unplaced > 0 ? report : std::vector<std::string>{})
        << "round " << round;
    ASSERT_EQ(actual.RowCount(), expected.RowCount()) << "round " << round;
    for (int row = 0; row < actual.RowCount(); ++row) {
      ASSERT_EQ(Row(actual, row), Row(expected, row)) << "round " << round << ", row " << row;
      ASSERT_EQ(actual.RowHeight(row), expected.RowHeight(row))
          << "round " << round << ", row " << row;
    }
  }
}

TEST_F(GroupTableTest, AMissingClassFolderIsMadeAgain) {
  fs::remove_all(paths.schoolDirectory + "KLASSE");
  // With the KLASSE folder gone, showing table 9 makes it again without a message and still
  // prepares the ten rows.
  const TableGrid& grid = Show(9);
  EXPECT_TRUE(fs::is_directory(paths.schoolDirectory + "KLASSE"));
  EXPECT_TRUE(port.Messages().empty());
  EXPECT_EQ(grid.RowCount(), 10);
  EXPECT_EQ(Row(grid, 3), (std::vector<std::string>{"2", "Berufsreife", "Auszubildende insgesamt",
                                                    "9999", "2", "", ""}));
}

TEST_F(GroupTableTest, AClassFolderThatCannotBeMadeIsReported) {
  fs::remove_all(paths.schoolDirectory + "KLASSE");
  // A plain file named KLASSE stands where the folder belongs, so the folder cannot be made.
  WriteBytes(paths.schoolDirectory + "KLASSE", "kein Ordner");
  const TableGrid& grid = Show(9);
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Information);
  EXPECT_EQ(port.Messages()[0].text, "Problem beim Erstellen des Datenverzeichnis:\n" +
                                         paths.schoolDirectory + "KLASSE\n" +
                                         "Ermöglich Sie den Zugriff auf das untergeordnete "
                                         "Verzeichnis!");
  EXPECT_EQ(grid.Cell(3, 2), "9999") << "the table is shown all the same";
}

TEST_F(GroupTableTest, OtherClassTablesNeverMakeTheClassFolder) {
  fs::remove_all(paths.schoolDirectory + "KLASSE");
  for (int table = 0; table <= 10; ++table) {
    // Each table except 9 is shown with the folder gone, and none of them may make it.
    if (table != 9) Show(table);
  }
  EXPECT_FALSE(fs::exists(paths.schoolDirectory + "KLASSE"));
}

// ---- bad input ---------------------------------------------------------------------------------

TEST_F(ClassSheetTest, GarbageClassFilesAreShownWithoutHarm) {
  // NUL and control bytes, a lone CR, quotes, bytes above 0x7F, a line of 100,000 bytes, a line of
  // separators only, then the DOS end mark with text behind it: four lines.
  const std::string garbage = std::string("\0\x01;;\"a;b\"\tc\r\r\n", 14) +
                              "\xff\xfe;;;;;;;;;;;;\n" + std::string(100000, 'x') +
                              "\r\n;;;;\n\x1a" + "nach dem Ende\r\n";
  WritePriorSchoolingGroups();
  // Each key file a keyed table reads gets keys 1 and 2, so row 2 of every keyed table holds key
  // 1.
  for (const char* keyFile : {"SSVB.SSD", "SSFSR.SSD", "SSAS.SSD", "SSLTF.SSD", "SSUS.SSD"}) {
    WriteProgramFile(keyFile, {"1;eins", "2;zwei"});
  }
  enum class Kind { Single, List, Keyed, Group };
  const std::map<int, Kind> kinds = {{0, Kind::Single}, {1, Kind::List},   {2, Kind::Keyed},
                                     {3, Kind::List},   {4, Kind::Keyed},  {5, Kind::Keyed},
                                     {6, Kind::Keyed},  {7, Kind::Keyed},  {8, Kind::List},
                                     {9, Kind::Group},  {10, Kind::Single}};
  for (const auto& [table, kind] : kinds) {
    port.Clear();
    // The same four-line garbage serves as the class file of each table, after the port is cleared
    // so that each table's messages stand alone.
    WriteBytes(ClassFile(table), garbage);
    const TableGrid& grid = Show(table);
    SCOPED_TRACE("table " + std::to_string(table));
    switch (kind) {
      case Kind::Single:
        // The id line becomes row 1 and the first record row 2, and nothing follows. The quote
        // does not join fields, so the semicolon between a and b still splits them.
        EXPECT_EQ(grid.RowCount(), 3);
        EXPECT_EQ(grid.Cell(2, 1), "") << "the field between two separators";
        EXPECT_EQ(grid.Cell(3, 1), "\"a");
        EXPECT_EQ(grid.Cell(4, 1), "b\"")
            << "the quote ends the field, the TAB after it is dropped";
        EXPECT_EQ(grid.Cell(5, 1), "c");
        // CP850 0xFF is the no-break space; the number is not blank and stays.
        ASSERT_EQ(grid.Cell(1, 2).size(), 2u);
        EXPECT_EQ(grid.Cell(1, 2)[0], '\xA0');
        EXPECT_TRUE(port.Messages().empty());
        break;
      case Kind::List:
        // The id line plus three records give five rows: row 3 holds the 100,000 x's whole, and
        // the text behind the end mark adds no row.
        EXPECT_EQ(grid.RowCount(), 5);
        EXPECT_EQ(grid.Cell(1, 3).size(), 100000u);
        EXPECT_EQ(grid.Cell(0, 2), "Meldung");
        EXPECT_TRUE(port.Messages().empty());
        break;
      case Kind::Keyed:
        // Three keys that name no row, and the line of separators without a key.
        ASSERT_EQ(port.Messages().size(), 1u);
        EXPECT_NE(port.Messages()[0].text.find("konnte(n) 1 Datensatz"), std::string::npos);
        // Row 2 keeps key 1 from the key file and no data, since no garbage record carries key 1.
        EXPECT_EQ(Row(grid, 2)[0], "1");
        EXPECT_EQ(Row(grid, 2)[3], "");
        break;
      case Kind::Group:
        // No line has a group key in field 2.
        ASSERT_EQ(port.Messages().size(), 1u);
        EXPECT_NE(port.Messages()[0].text.find("konnte(n) 4 Datensatz"), std::string::npos);
        // No record appends a block, so the grid keeps ten rows.
        EXPECT_EQ(grid.RowCount(), 10);
        break;
    }
  }
}

TEST_F(ClassSheetTest, DefinitionFilesDeclaringTheLargestGridAreLoadedInFull) {
  WritePriorSchoolingGroups();
  // The definition declares 65,535 rows, so the block of 17 takes rows 65,535 to 65,541 and its
  // key 9, the seventh line, lands in row 65,541 at 30 pixels.
  WriteProgramFile("Bog3Tab9.TBD", {"7;65535;Riesig", "3;1;ES002", "4;1;ES003"});
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "Bau;17;9;1;0", "A;9999;2;5;1"});
  const TableGrid& group = Show(9);
  // The block of group 17 goes below row 65534: row numbers do not wrap at 16 bits.
  EXPECT_EQ(group.RowCount(), 65535 + 7);
  EXPECT_EQ(Row(group, 65541),
            (std::vector<std::string>{"9", "zusammen", "Bau", "17", "9", "1", "0"}));
  EXPECT_EQ(group.RowHeight(65541), 30);
  // The 9999 record of key 2 fills row 3, putting its first value 5 into column 5.
  EXPECT_EQ(Row(group, 3)[5], "5");

  // 65,535 columns are declared. With one record the list ends at row 2, giving three rows, and
  // row 1 takes ES004 from the file's id line.
  WriteProgramFile("Bog3Tab1.TBD", {"65535;65535;Riesig"});
  WriteClassFile(1, {"ES001;ES002;ES003;ES004;ES005", "1990;1;1;0;0"});
  const TableGrid& list = Show(1);
  EXPECT_EQ(list.RowCount(), 3);
  EXPECT_EQ(list.ColCount(), 65535);
  EXPECT_EQ(Row(list, 1)[4], "ES004");
}

// ---- page commands ---------------------------------------------------------------------------

TEST_F(ClassSheetTest, SortingBirthYearsKeepsMeldungInRow2) {
  WriteClassFile(1,
                 {"ES001;ES002;ES003;ES004;ES005", "2006;6;2;0;0", "2004;3;1;1;0", "2005;8;1;1;0"});
  TableGrid& grid = Show(1);
  // Button44 sorts rows 2 to 4 by birth year in column 1, while "Meldung" in column 0 stays in row
  // 2 instead of going with its record.
  Run("Button44", grid);
  EXPECT_EQ(Column(grid, 0),
            (std::vector<std::string>{"Satzart 1", "Erfassungsspalte", "Meldung", "", ""}));
  EXPECT_EQ(Column(grid, 1),
            (std::vector<std::string>{"Geburtsjahr", "ES001", "2004", "2005", "2006"}));
  EXPECT_EQ(Column(grid, 2), (std::vector<std::string>{"Schüler insg.", "ES002", "3", "8", "6"}));
}

TEST_F(ClassSheetTest, SortingCountriesAndRowNumbersMovesWholeRows) {
  WriteClassFile(
      3, {"ES001;ES002;ES003;ES004;ES005;ES006", "Syrien;424;1;0;1;0", "Polen;110;1;0;1;0"});
  TableGrid& countries = Show(3);
  // Button26 sorts by country name and takes column 0 along, so "Meldung" moves with Syrien from
  // row 2 to row 3.
  Run("Button26", countries);
  EXPECT_EQ(Row(countries, 2), (std::vector<std::string>{"", "Polen", "110", "1", "0", "1", "0"}));
  EXPECT_EQ(Row(countries, 3),
            (std::vector<std::string>{"Meldung", "Syrien", "424", "1", "0", "1", "0"}));

  WriteClassFile(8, {"ES001;ES002;ES003;ES004;ES005;ES006;ES007", "3;c;1;x;1;1;0", "1;a;1;x;1;1;0",
                     "2;b;1;x;1;1;0"});
  TableGrid& courses = Show(8);
  // Button63 sorts by row number, and the record "3;c" that began in row 2 carries "Meldung" down
  // to row 4.
  Run("Button63", courses);
  EXPECT_EQ(Column(courses, 1), (std::vector<std::string>{"Zeilen-Nr.", "ES001", "1", "2", "3"}));
  EXPECT_EQ(Column(courses, 0),
            (std::vector<std::string>{"Satzart 8", "Erfassungsspalte", "", "", "Meldung"}));
}

TEST_F(GroupTableTest, SortingByGroupKeepsTheAllTraineesRowsFirst) {
  // Group 12 comes after 17 in the file but sorts before it.
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "B;17;3;6;2", "A;12;1;1;1", "X;9999;2;1;1"});
  TableGrid& grid = Show(9);
  Run("Button61", grid);
  const std::vector<std::string> groups = Column(grid, 3);
  // Rows 2..9 are "9999" (row 9 first: its empty key sorts first), then 12, then 17.
  EXPECT_EQ(std::vector<std::string>(groups.begin() + 2, groups.begin() + 10),
            (std::vector<std::string>(8, "9999")));
  // Row 9, with its empty key, moves to row 2, so key 1 follows in row 3 and the "X" record of key
  // 2 ends in row 4.
  EXPECT_EQ(Column(grid, 4)[2], "");
  EXPECT_EQ(Column(grid, 4)[3], "1");
  for (int row = 2; row <= 9; ++row) {
    EXPECT_EQ(Win1252ToUtf8(grid.Cell(2, row)), row == 4 ? "X" : "Auszubildende insgesamt")
        << "row " << row;
  }
  EXPECT_EQ(std::vector<std::string>(groups.begin() + 10, groups.begin() + 17),
            (std::vector<std::string>(7, "12")));
  EXPECT_EQ(std::vector<std::string>(groups.begin() + 17, groups.end()),
            (std::vector<std::string>(7, "17")));
}

TEST_F(ClassSheetTest, TrainingTextsComeFromTheFirstOccupationFileThatKnowsTheCode) {
  WriteProgramFile("SBBG1.SSD", {"1111;aus eins"});
  WriteProgramFile("SBBG3.SSD", {"1111;aus drei", "7141;Büro aus drei"});
  WriteProgramFile("SBBG4.SSD", {"7141;Büro aus vier", "8311;Sozial aus vier"});
  WriteProgramFile("SBBG6.SSD", {"8311;Sozial aus sechs"});
  // Codes are looked up in SBBG1 to SBBG6 in order, and the first file that knows a code gives its
  // text: 1111 from SBBG1, 7141 from SBBG3, 8311 from SBBG4 before SBBG6. "gegeben" stays, a
  // single blank counts as empty and is filled, and two blanks are kept.
  WriteClassFile(8, {"ES001;ES002;ES003;ES004;ES005;ES006;ES007", "1;;1111;;;1;0", "2;;7141;;;1;0",
                     "3;gegeben;8311;;;1;0", "4; ;8311;;;1;0", "5;  ;8311;;;1;0"});
  TableGrid& grid = Show(8);
  Run("Button57", grid);
  EXPECT_EQ(Column(grid, 2),
            (std::vector<std::string>{"Bezeichnung Ausbildung", "ES002", "aus eins",
                                      "Büro aus drei", "gegeben", "Sozial aus vier", "  "}));
  const std::string missing = "Schlüssel-Datei:\n" + paths.programDirectory;
  // Each missing file, SBBG2 and SBBG5, is named in exactly one message.
  EXPECT_EQ(MessageTexts(port), (std::vector<std::string>{missing + "SBBG2.SSD\nfehlt!",
                                                          missing + "SBBG5.SSD\nfehlt!"}));
  for (const auto& message : port.Messages()) EXPECT_EQ(message.kind, MessageKind::Information);
}

TEST_F(ClassSheetTest, OriginAndCountryCompletionsFillOnlyBlankCells) {
  WriteProgramFile("SHKK.SSD", {"073;Vorpommern-Rügen", "072;Landkreis Rostock"});
  WriteClassFile(8, {"ES001;ES002;ES003;ES004;ES005;ES006;ES007", "1;a;1;;073;1;0",
                     "2;a;1;Landkreis Rostock;;1;0", "3;a;1;landkreis rostock;;1;0",
                     "4;a;1;Vorpommern-Rügen;999;1;0"});
  TableGrid& origins = Show(8);
  // Button58 fills a blank name from the code, as row 2 shows for 073, and Button59 fills a blank
  // code from the name. "landkreis rostock" matches no name in lower case and keeps its empty
  // code, and row 5 keeps both its own name and 999.
  Run("Button58", origins);
  Run("Button59", origins);
  EXPECT_EQ(Column(origins, 4), (std::vector<std::string>{
                                    "Bezeichnung Herkunfskreis", "ES004", "Vorpommern-Rügen",
                                    "Landkreis Rostock", "landkreis rostock", "Vorpommern-Rügen"}));
  EXPECT_EQ(Column(origins, 5), (std::vector<std::string>{"Kennziffer Herkunfskreis", "ES005",
                                                          "073", "072", "", "999"}));

  WriteProgramFile("SLAND.SSD", {"110;Polen", "136;Ukraine"});
  WriteClassFile(3, {"ES001;ES002;ES003;ES004;ES005;ES006", ";136;1;0;1;0", "Polska;110;1;0;1;0",
                     "Polen;;1;0;1;0"});
  TableGrid& countries = Show(3);
  // Button64 fills the blank country name from 136, and Button65 gives "Polen" its code 110;
  // "Polska" already has a code and is left as it is.
  Run("Button64", countries);
  Run("Button65", countries);
  EXPECT_EQ(Column(countries, 1), (std::vector<std::string>{"Land der Staatsangehörigkeit", "ES001",
                                                            "Ukraine", "Polska", "Polen"}));
  EXPECT_EQ(Column(countries, 2),
            (std::vector<std::string>{"LänderSchlüssel", "ES002", "136", "110", "110"}));
  EXPECT_TRUE(port.Messages().empty());
}

TEST_F(GroupTableTest, GroupNamesAreCompletedFromTheOccupationFiles) {
  WriteProgramFile("SBBG2.SSD", {"17;Bauberufe aus zwei"});
  WriteProgramFile("SBBG1.SSD", {"99;anderes"});
  WriteClassFile(9, {"ES001;ES002;ES003;ES004;ES005", "Bau;17;3;6;2"});
  TableGrid& grid = Show(9);
  // Clearing after Show keeps the set-up's messages out of the count.
  port.Clear();
  Run("Button62", grid);
  const std::vector<std::string> names = Column(grid, 2);
  // Block 17 occupies rows 10 to 16. Each of its rows gets the name from SBBG2 except row 12,
  // which its record already named "Bau"; SBBG1 lacks 17 and is passed over.
  EXPECT_EQ(std::vector<std::string>(names.begin() + 10, names.end()),
            (std::vector<std::string>{"Bauberufe aus zwei", "Bauberufe aus zwei", "Bau",
                                      "Bauberufe aus zwei", "Bauberufe aus zwei",
                                      "Bauberufe aus zwei", "Bauberufe aus zwei"}));
  EXPECT_EQ(port.Messages().size(), 4u) << "SBBG3 to SBBG6 are missing";
}

TEST_F(ClassSheetTest, CommandsOnTablesWithoutDataRowsChangeNothing) {
  for (const char* button : {"Button44", "Button26", "Button63", "Button61"}) {
    // Only the caption and id rows exist, so each sorting command must leave both rows and the id
    // in row 1 as they are.
    TableGrid grid(7, 2, 1, 80);
    grid.SetCell(1, 1, "ES001");
    Run(button, grid);
    EXPECT_EQ(grid.RowCount(), 2) << button;
    EXPECT_EQ(grid.Cell(1, 1), "ES001") << button;
  }
}

// ---- dispatch ----------------------------------------------------------------------------------

class ClassDispatchTest : public SessionFixture {
 protected:
  void SetUp() override {
    // The school directory is 12345 below the database folder, and SSVB0.SSD gives table 9 two key
    // rows.
    fs::create_directories(db + "12345/KLASSE");
    WriteAnsiLines(program + "SSVB0.SSD", {"1;ohne Berufsreife", "9;zusammen"});
  }
};

TEST_F(ClassDispatchTest, WithoutClassesOnlyTheHeadingsAreShown) {
  // A class file of a class that is not in the list (no table-0 file) must not be read.
  WriteOemLines(db + "12345/KLASSE/ZZZ99909.CSV",
                {"ES001;ES002;ES003;ES004;ES005", "A;9999;1;5;5"});
  // With no table-0 file present, the class list stays empty.
  Start();
  ASSERT_TRUE(session.Paths().classes.empty());
  session.PageChanged(SheetId::Klassen, 9);  // "Tab. 9"
  ASSERT_FALSE(port.Messages().empty());
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::InfoDialog);
  EXPECT_EQ(port.Messages()[0].info.title, "Hinweis");
  EXPECT_EQ(port.Messages()[0].info.line1, "Es sind keine Klassen-Daten verfügbar!");
  EXPECT_EQ(port.Messages()[0].info.milliseconds, 2000u);
  // Grid 26 belongs to table 9: its nine declared rows are not raised to ten and receive no data.
  const TableGrid& grid = session.Grid(GridId::StringGrid26);
  EXPECT_EQ(grid.Cell(0, 0), "SA 9");
  EXPECT_EQ(Row(grid, 2), (std::vector<std::string>{"1", "ohne Berufsreife", "", "", "", "", ""}))
      << "set-up only: no block of all trainees, no data";
  EXPECT_EQ(grid.RowCount(), 9);
}

TEST_F(ClassDispatchTest, TheClassFolderComesBackWhenTable9IsShown) {
  // KL010100.CSV, the table-0 file, puts class KL0101 into the list.
  WriteOemLines(db + "12345/KLASSE/KL010100.CSV", {"ES001;ES002;ES003;ES004;ES005;ES006"});
  Start();
  ASSERT_EQ(session.Paths().classes, std::vector<std::string>{"KL0101"});
  fs::remove_all(db + "12345/KLASSE");
  // Table 3 leaves the removed folder gone, and only table 9 makes it again and prepares its
  // block.
  session.PageChanged(SheetId::Klassen, 3);  // "Tab. 3"
  EXPECT_FALSE(fs::exists(db + "12345/KLASSE"));
  session.PageChanged(SheetId::Klassen, 9);  // "Tab. 9"
  EXPECT_TRUE(fs::is_directory(db + "12345/KLASSE"));
  EXPECT_EQ(session.Grid(GridId::StringGrid26).Cell(3, 2), "9999");
  EXPECT_TRUE(port.Messages().empty());
}

TEST_F(ClassDispatchTest, Page41LoadsTheClassFileNumber10) {
  WriteOemLines(db + "12345/KLASSE/KL010100.CSV", {"ES001;ES002;ES003;ES004;ES005;ES006"});
  WriteOemLines(db + "12345/KLASSE/KL010110.CSV", {"ES001;ES002;ES003;ES004;ES005", "9;5;3;1;0"});
  WriteOemLines(db + "12345/KLASSE/KL010104.CSV", {"ES001;ES002;ES003;ES004;ES005", "1;1;1;1;1"});
  Start();
  // Page 10 is labelled "Tab. 4.1" but loads class file 10, KL010110.CSV, into grid 27; the
  // table-4 file KL010104.CSV plays no part.
  session.PageChanged(SheetId::Klassen, 10);  // "Tab. 4.1"
  EXPECT_EQ(session.CurrentTable(), 10);
  EXPECT_EQ(Row(session.Grid(GridId::StringGrid27), 2),
            (std::vector<std::string>{"Meldung", "9", "5", "3", "1", "0"}));
}

}  // namespace
}  // namespace tab::test
