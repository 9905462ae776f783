/*
 * Checks the key-file layer: reading and writing single entries, loading a key file into grid
 * rows, remembering which file line each row came from, and filling blank texts or codes from key
 * files. Each test writes files into a temporary directory with the fixture helpers, builds a
 * TableGrid, and calls the function under test with a RecordingPort. It then compares cells, row
 * origins and the recorded messages. Rows 0 and 1 of a grid are headings, and data rows start at
 * row 2. The completion tests also compare against LiteralComplete, a plain line-by-line
 * reference, on hand-written, random, long and large inputs.
 */
#include "records/key_files.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "records/fields.hpp"
#include "records/line_reader.hpp"
#include "records/placement.hpp"
#include "support/fixture.hpp"

namespace tab {
namespace {

using test::TempDir;
using test::WriteAnsiLines;
using test::WriteBytes;
using test::WriteOemLines;

// ---- teintrag
// ------------------------------------------------------------------------------------

struct ParseCase {
  // Becomes the gtest test name through the lambda at the end of the instantiation, so it must be
  // a valid identifier and unique in the list.
  const char* name;
  std::string line;
  // The two numbers and the text that ParseEntry should produce, compared as a whole with
  // teintrag's equality.
  teintrag expected;
};

class ParseEntryCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseEntryCases, ReadsNumbersAndText) {
  EXPECT_EQ(ParseEntry(GetParam().line), GetParam().expected);
}

// Worked cases: "65537" keeps only the low 16 bits, so 65537 - 65536 gives 1. "-1" wraps to 65535.
// "$1F" reads as 31 and "0x10" as 16. A trailing space turns " 4 " into 0, but a leading space in
// " 8" is accepted. The text is the third field: later fields are dropped, a quote closes it, and
// missing fields give 0 or "". High bytes pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseEntryCases,
    ::testing::Values(ParseCase{"Heading", "1;0;DST Nr.", {1, 0, "DST Nr."}},
                      ParseCase{"TrailingSpaceMakesNumberInvalid", "3; 4 ;x", {3, 0, "x"}},
                      ParseCase{"LeadingSpaceAllowed", " 7; 8;y", {7, 8, "y"}},
                      ParseCase{"LowSixteenBits", "65537;0;x", {1, 0, "x"}},
                      ParseCase{"NegativeWraps", "-1;2;z", {65535, 2, "z"}},
                      ParseCase{"Hexadecimal", "$1F;0x10;h", {31, 16, "h"}},
                      ParseCase{"SurplusFieldsIgnored", "2;3;abc;def", {2, 3, "abc"}},
                      ParseCase{"TabSeparates", "4\t5\tT", {4, 5, "T"}},
                      ParseCase{"QuoteEndsText", "1;1;\"a\"b", {1, 1, "\"a\""}},
                      ParseCase{"TwoFields", "9;9", {9, 9, ""}},
                      ParseCase{"OneField", "9", {9, 0, ""}},
                      ParseCase{"EmptyLine", "", {0, 0, ""}},
                      ParseCase{"TextNotNumber", "a;b;c", {0, 0, "c"}},
                      ParseCase{"Windows1252Text",
                                "0;2;Gr\xF6\xDF"
                                "e",
                                {0, 2,
                                 "Gr\xF6\xDF"
                                 "e"}}),
    [](const ::testing::TestParamInfo<ParseCase>& testCase) { return testCase.param.name; });

// The numbers are written in decimal, each followed by a semicolon, and then the text as it
// stands, even when it is empty.
TEST(FormatEntry, WritesNumbersSemicolonsAndText) {
  EXPECT_EQ(FormatEntry({1, 0, "DST Nr."}), "1;0;DST Nr.");
  EXPECT_EQ(FormatEntry({65535, 65535, ""}), "65535;65535;");
  EXPECT_EQ(FormatEntry({20, 32, "Schnell-Tabelle 1"}), "20;32;Schnell-Tabelle 1");
}

// The round trip covers texts with outer spaces, an inner separator-like bar and high bytes, so
// neither direction may trim or recode the text. On failure the formatted line is printed.
TEST(FormatEntry, ParseEntryGivesItBack) {
  for (const teintrag& entry :
       {teintrag{0, 0, ""}, teintrag{1, 0, "DST Nr."}, teintrag{65535, 17, "Klassen insg."},
        teintrag{3, 4, " x "}, teintrag{12, 1, "(Bezeichnung)  |  Erfassungsspalte"},
        teintrag{7, 7, "\xC4\xD6\xDC"}}) {
    EXPECT_EQ(ParseEntry(FormatEntry(entry)), entry) << FormatEntry(entry);
  }
}

// ---- LoadKeyRows
// ---------------------------------------------------------------------------------

std::vector<std::string> Column(const TableGrid& grid, int col, int firstRow = 2) {
  // Collects one column from firstRow down to the last row. The default of 2 skips the two heading
  // rows.
  std::vector<std::string> out;
  for (int r = firstRow; r < grid.RowCount(); ++r) out.emplace_back(grid.Cell(col, r));
  return out;
}

// Each test gets a fresh directory and a port that records messages instead of showing them, so
// tests can assert on both.
class LoadKeyRowsTest : public ::testing::Test {
 protected:
  TempDir dir;
  RecordingPort port;
};

// 40 key lines in a 10-row grid grow it to 2 heading rows + 40 = 42. With copyCode true, column 2
// repeats the code from column 0, and the heading cell is left alone.
TEST_F(LoadKeyRowsTest, FortyLinesGrowTheGridToFortyTwoRows) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i)
    lines.push_back(std::to_string(100 + i) + ";Text " + std::to_string(i));
  WriteAnsiLines(dir.Path() + "SSSA.SSD", lines);
  TableGrid grid(3, 10);
  grid.SetCell(0, 0, "Satzart 1");

  // The arguments are the grid, the directory, the file name, a subject text that is put in front
  // of the warning, the copy-code flag and the port.
  ASSERT_TRUE(LoadKeyRows(grid, dir.Path(), "SSSA.SSD", "Subject\n", true, port));

  EXPECT_TRUE(port.Messages().empty());
  ASSERT_EQ(grid.RowCount(), 42);
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(grid.Cell(0, i + 2), std::to_string(100 + i));
    EXPECT_EQ(grid.Cell(1, i + 2), "Text " + std::to_string(i));
    EXPECT_EQ(grid.Cell(2, i + 2), std::to_string(100 + i));
  }
  EXPECT_EQ(grid.Cell(0, 0), "Satzart 1");
}

// Where rows came from: the key file's lines lay out the key rows; a record placed into a row
// gives its data file's line, which wins over the key file's; sorting takes the origin along;
// setting the table up again forgets it.
TEST_F(LoadKeyRowsTest, RowsKnowTheLinesTheyCameFrom) {
  // Three key lines become rows 2 to 4. The data file has an id line followed by two records whose
  // first field is a key code.
  WriteAnsiLines(dir.Path() + "SSSA.SSD", {"10;Zehn", "20;Zwanzig", "30;Dreißig"});
  WriteOemLines(dir.Path() + "1300102.CSV", {"ES001;ES002;ES003", "20;7;8", "30;9;9"});
  TableGrid grid(4, 2);
  ASSERT_TRUE(LoadKeyRows(grid, dir.Path(), "SSSA.SSD", "Subject\n", false, port));
  DataFile file(dir.Path() + "1300102.CSV", 3);
  ASSERT_TRUE(file.Next());  // the id line
  EXPECT_EQ(file.LineNumber(), 1U);
  PutFields(grid, 1, file, 1);
  ASSERT_TRUE(file.Next());
  PutFields(grid, 3, file, 1);  // "20" into the key row of 20
  EXPECT_EQ(file.LineNumber(), 2U);

  EXPECT_EQ(grid.KeyFile(), dir.Path() + "SSSA.SSD");
  EXPECT_EQ(grid.DataFile(), dir.Path() + "1300102.CSV");
  EXPECT_EQ(grid.DataFirstColumn(), 1);
  // Bundles the three per-row facts so that one EXPECT_EQ checks them together. The defaulted ==
  // needs C++20.
  struct Origin {
    std::uint32_t dataLine;
    bool keyRow;
    std::uint32_t keyLine;
    bool operator==(const Origin&) const = default;
  };
  const auto origin = [&grid](int row) {
    return Origin{grid.DataLine(row), grid.IsKeyRow(row), grid.KeyLine(row)};
  };
  EXPECT_EQ(origin(0), (Origin{0, false, 0}));  // the headings
  EXPECT_EQ(origin(1), (Origin{1, false, 0}));  // the id line
  EXPECT_EQ(origin(2), (Origin{0, true, 1}));   // key 10, no record
  EXPECT_EQ(origin(3), (Origin{2, true, 0}));   // key 20 with line 2 of the data file
  EXPECT_EQ(origin(4), (Origin{0, true, 3}));   // key 30
  // A row past the end reports no origin instead of failing.
  EXPECT_EQ(origin(99), (Origin{0, false, 0}));

  const int order[] = {4, 3, 2};
  grid.PermuteRows(2, order);
  EXPECT_EQ(origin(2), (Origin{0, true, 3}));
  EXPECT_EQ(origin(3), (Origin{2, true, 0}));
  grid.SwapRowCells(2, 4);
  EXPECT_EQ(origin(4), (Origin{0, true, 3}));
  EXPECT_EQ(origin(2), (Origin{0, true, 1}));
  // A copied grid keeps the per-row origins.
  const TableGrid copy = grid;
  EXPECT_EQ(copy.DataLine(3), 2U);

  // ClearCells resets every row's origin and both file names, not only the cell texts.
  grid.ClearCells();
  for (int row = 0; row < grid.RowCount(); ++row) EXPECT_EQ(origin(row), (Origin{0, false, 0}));
  EXPECT_EQ(grid.DataFile(), "");
  EXPECT_EQ(grid.KeyFile(), "");
}

// Files opened one after the other into the same grid, each where the one before stood and
// with a name as long: the grid names the file and first column of the row placed last.
TEST_F(LoadKeyRowsTest, EachFileOpenedAfterAnotherIsNamedAgain) {
  // Both data files have names of the same length, so the check also catches a name that is
  // written over in place without its length changing.
  WriteOemLines(dir.Path() + "1300101.CSV", {"a;b"});
  WriteOemLines(dir.Path() + "1300102.CSV", {"c;d"});
  TableGrid grid(4, 3);
  const struct {
    const char* name;
    int firstColumn;
    int row;
  } steps[] = {
      {"1300101.CSV", 1, 1}, {"1300102.CSV", 1, 2}, {"1300102.CSV", 2, 1}, {"1300101.CSV", 2, 2}};
  for (const auto& step : steps) {
    DataFile file(dir.Path() + step.name, 2);
    ASSERT_TRUE(file.Next());
    PutFields(grid, step.row, file, step.firstColumn);
    PutFields(grid, step.row, file, step.firstColumn);
    EXPECT_EQ(grid.DataFile(), dir.Path() + step.name);
    EXPECT_EQ(grid.DataFirstColumn(), step.firstColumn);
    EXPECT_EQ(grid.DataLine(step.row), 1U);
  }
}

// rowsBefore is the grid's starting row count, and rowsAfter is the count expected after loading.
struct KeyFileCase {
  const char* name;
  std::string bytes;
  bool copyCode;
  int rowsBefore;
  int rowsAfter;
  std::vector<std::string> codes;   // column 0 from row 2
  std::vector<std::string> texts;   // column 1 from row 2
  std::vector<std::string> copies;  // column 2 from row 2
};

class KeyFileContents : public LoadKeyRowsTest,
                        public ::testing::WithParamInterface<KeyFileCase> {};

// Every line of the file becomes one row from row 2, split into code and text, with the code
// copied into column 2 only when copyCode is set.
TEST_P(KeyFileContents, BuildOneRowPerLine) {
  const KeyFileCase& c = GetParam();
  WriteBytes(dir.Path() + "SSVB.SSD", c.bytes);
  TableGrid grid(3, c.rowsBefore);
  ASSERT_TRUE(LoadKeyRows(grid, dir.Path(), "SSVB.SSD", "S\n", c.copyCode, port));
  EXPECT_TRUE(port.Messages().empty());
  EXPECT_EQ(grid.RowCount(), c.rowsAfter);
  EXPECT_EQ(Column(grid, 0), c.codes);
  EXPECT_EQ(Column(grid, 1), c.texts);
  EXPECT_EQ(Column(grid, 2), c.copies);
}

// Worked cases: "1;a\r\n2;b\r\n" gives two lines, so 3 rows become 2 + 2 = 4. An extra "\r\n" adds
// an empty third line and gives 5 rows. A 6-row grid with one line stays at 6, and the spare rows
// stay empty. In MalformedLines, "x" gives only a code, ";t" only a text, "c;d;e" drops "e", and a
// tab separates like a semicolon. An empty file leaves the grid as it was.
INSTANTIATE_TEST_SUITE_P(
    Files, KeyFileContents,
    ::testing::Values(
        KeyFileCase{"LastLineEndsWithCrLf",
                    "1;a\r\n2;b\r\n",
                    false,
                    3,
                    4,
                    {"1", "2"},
                    {"a", "b"},
                    {"", ""}},
        KeyFileCase{"TrailingEmptyLineGivesEmptyRow",
                    "1;a\r\n2;b\r\n\r\n",
                    false,
                    3,
                    5,
                    {"1", "2", ""},
                    {"a", "b", ""},
                    {"", "", ""}},
        KeyFileCase{
            "LastLineWithoutEnd", "1;a\r\n2;b", true, 3, 4, {"1", "2"}, {"a", "b"}, {"1", "2"}},
        KeyFileCase{"NeverShrinks",
                    "1;a\r\n",
                    true,
                    6,
                    6,
                    {"1", "", "", ""},
                    {"a", "", "", ""},
                    {"1", "", "", ""}},
        KeyFileCase{"MalformedLines",
                    "x\r\n;t\r\nc;d;e\r\nf\tg\r\n",
                    true,
                    1,
                    6,
                    {"x", "", "c", "f"},
                    {"", "t", "d", "g"},
                    {"x", "", "c", "f"}},
        KeyFileCase{"Windows1252KeptAsItIs",
                    "\xC4;M\xFC"
                    "ller\r\n",
                    false,
                    2,
                    3,
                    {"\xC4"},
                    {"M\xFC"
                     "ller"},
                    {""}},
        KeyFileCase{"EmptyFile", "", true, 4, 4, {"", ""}, {"", ""}, {"", ""}}),
    [](const ::testing::TestParamInfo<KeyFileCase>& testCase) { return testCase.param.name; });

// The file on disk is lower case while the request is upper case, so the lookup must ignore letter
// case.
TEST_F(LoadKeyRowsTest, FindsTheFileWhateverItsCase) {
  WriteAnsiLines(dir.Path() + "sssa.ssd", {"10;Berufsschule"});
  TableGrid grid(3, 3);
  ASSERT_TRUE(LoadKeyRows(grid, dir.Path(), "SSSA.SSD", "S\n", false, port));
  EXPECT_EQ(grid.Cell(1, 2), "Berufsschule");
}

// A missing file returns false and gives one warning made of the subject, the full path and a
// fixed German sentence. The grid's size and headings stay as they were.
TEST_F(LoadKeyRowsTest, MissingFileWarnsWithSubjectAndPath) {
  TableGrid grid(3, 4);
  grid.SetCell(1, 0, "Heading");
  EXPECT_FALSE(LoadKeyRows(grid, dir.Path(), "ILKLWS.SSD",
                           "Statistik-Schlüssel-Datei: Beschäftigungsumfang\n", false, port));
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Warning);
  EXPECT_EQ(port.Messages()[0].text, "Statistik-Schlüssel-Datei: Beschäftigungsumfang\n" +
                                         dir.Path() + "ILKLWS.SSD\nist nicht vorhanden!");
  EXPECT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Cell(1, 0), "Heading");
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"", ""}));
}

// A directory under the file's name makes reading fail with EISDIR. The result is an Error whose
// text is the path plus the platform's text for that errno, without the subject.
TEST_F(LoadKeyRowsTest, UnreadableFileShowsThePlatformError) {
  std::filesystem::create_directory(dir.Path() + "SSAS.SSD");
  TableGrid grid(3, 4);
  EXPECT_FALSE(LoadKeyRows(grid, dir.Path(), "SSAS.SSD", "S\n", false, port));
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(port.Messages()[0].text, dir.Path() + "SSAS.SSD\n" + ErrorText(EISDIR));
}

// ---- CompleteTexts / CompleteKeys ---------------------------------------------------------------

struct CompletionCase {
  // Becomes the test name through the instantiation's lambda.
  const char* name;
  // With keys set, the match is on the text in column 1 and the code is filled into column 0.
  // Otherwise the match is on the code and the text is filled in.
  bool keys;  // CompleteKeys instead of CompleteTexts
  std::vector<std::string> keyLines;
  std::vector<std::vector<std::string>> rows;  // columns 0 (code) and 1 (text), from row 2
  std::vector<std::vector<std::string>> expected;
};

class CompletionCases : public ::testing::TestWithParam<CompletionCase> {};

// Fills a grid with the rows below two heading rows, runs one completion against a single key
// file, and expects no messages and the listed cells.
TEST_P(CompletionCases, FillOnlyBlankCells) {
  const CompletionCase& c = GetParam();
  TempDir dir;
  WriteAnsiLines(dir.Path() + "SLAND.SSD", c.keyLines);
  TableGrid grid(2, static_cast<int>(c.rows.size()) + 2);
  grid.SetCell(0, 0, "A");  // heading rows match nothing and are never completed
  grid.SetCell(0, 1, "A");
  for (std::size_t i = 0; i < c.rows.size(); ++i) {
    grid.SetCell(0, static_cast<int>(i) + 2, c.rows[i][0]);
    grid.SetCell(1, static_cast<int>(i) + 2, c.rows[i][1]);
  }
  RecordingPort port;
  if (c.keys) {
    CompleteKeys(grid, 1, 0, dir.Path(), "SLAND.SSD", port);
  } else {
    CompleteTexts(grid, 0, 1, dir.Path(), "SLAND.SSD", port);
  }
  EXPECT_TRUE(port.Messages().empty());
  std::vector<std::vector<std::string>> got;
  for (int r = 2; r < grid.RowCount(); ++r)
    got.push_back({std::string(grid.Cell(0, r)), std::string(grid.Cell(1, r))});
  EXPECT_EQ(got, c.expected);
  // The heading rows hold code "A", which the key files know, so these blanks show that completion
  // starts at row 2.
  EXPECT_EQ(grid.Cell(1, 0), "");
  EXPECT_EQ(grid.Cell(1, 1), "");
}

// Several key files at once leave every cell as applying them one after the other does: a code
// one file gives a blank text (or a blank code) is open to the next file, the first file that
// knows a value settles it, a missing file in between is reported where it stands.
TEST(CompletionOfSeveralFiles, AgreesWithApplyingEachFileInTurn) {
  TempDir dir;
  WriteAnsiLines(dir.Path() + "SBBG1.SSD", {"01;", "02;Maurer", "03; ", "03;", "05;Koch", ";leer"});
  WriteAnsiLines(dir.Path() + "SBBG2.SSD", {"01;Tischler", "02;Maler", "03;Bäcker", "04; "});
  WriteAnsiLines(dir.Path() + "SBBG3.SSD", {"04;Gärtner", "06;Koch", "01;Dachdecker"});
  // The lists cover several orders, a missing file between existing ones, a missing file alone,
  // and no files at all.
  const std::vector<std::vector<std::string_view>> fileLists = {
      {"SBBG1.SSD", "SBBG2.SSD", "SBBG3.SSD"},
      {"SBBG3.SSD", "SBBG1.SSD"},
      {"SBBG1.SSD", "FEHLT.SSD", "SBBG2.SSD", "SBBG3.SSD"},
      {"FEHLT.SSD"},
      {}};
  // The rows mix empty and single-space targets, a filled target ("alt"), codes no file knows,
  // empty codes, and texts for the keys direction, including "Koch", which two files map to
  // different codes.
  const std::vector<std::vector<std::string>> rows = {
      {"01", ""},   {"02", " "},       {"03", ""}, {"04", ""},   {"05", "alt"},
      {"06", ""},   {"07", ""},        {"", ""},   {"", "Koch"}, {"", "Maler"},
      {"", "leer"}, {"08", "Gärtner"}, {"01", " "}};
  for (const bool keys : {false, true}) {
    for (const auto& files : fileLists) {
      // Builds a fresh copy of the same starting grid each time, so both ways start from identical
      // cells.
      const auto fill = [&] {
        TableGrid grid(2, static_cast<int>(rows.size()) + 2);
        for (std::size_t i = 0; i < rows.size(); ++i) {
          grid.SetCell(0, static_cast<int>(i) + 2, rows[i][0]);
          grid.SetCell(1, static_cast<int>(i) + 2, rows[i][1]);
        }
        return grid;
      };
      TableGrid together = fill();
      TableGrid inTurn = fill();
      RecordingPort togetherPort;
      RecordingPort inTurnPort;
      if (keys) {
        CompleteKeys(together, 1, 0, dir.Path(), files, togetherPort);
        for (const std::string_view file : files) {
          CompleteKeys(inTurn, 1, 0, dir.Path(), file, inTurnPort);
        }
      } else {
        CompleteTexts(together, 0, 1, dir.Path(), files, togetherPort);
        for (const std::string_view file : files) {
          CompleteTexts(inTurn, 0, 1, dir.Path(), file, inTurnPort);
        }
      }
      ASSERT_EQ(together.RowCount(), inTurn.RowCount());
      for (int r = 0; r < inTurn.RowCount(); ++r) {
        for (int c = 0; c < 2; ++c) {
          EXPECT_EQ(together.Cell(c, r), inTurn.Cell(c, r))
              << (keys ? "keys" : "texts") << " files " << files.size() << " cell " << c << ","
              << r;
        }
      }
      // Messages are compared by text and in order, so a missing file must be reported at its
      // place in the list.
      ASSERT_EQ(togetherPort.Messages().size(), inTurnPort.Messages().size());
      for (std::size_t m = 0; m < inTurnPort.Messages().size(); ++m) {
        EXPECT_EQ(togetherPort.Messages()[m].text, inTurnPort.Messages()[m].text);
      }
    }
  }
  // The rule itself, once: the second file gives the text the first one left blank.
  TableGrid grid(2, 4);
  // Code 01 has only a blank text in SBBG1, and code 03 has " " and "" there. Both are left open,
  // so SBBG2 supplies "Tischler" and the text for 03.
  grid.SetCell(0, 2, "01");
  grid.SetCell(0, 3, "03");
  RecordingPort port;
  const std::vector<std::string_view> files = {"SBBG1.SSD", "SBBG2.SSD"};
  CompleteTexts(grid, 0, 1, dir.Path(), files, port);
  EXPECT_EQ(grid.Cell(1, 2), "Tischler");
  // The file was written with WriteAnsiLines, so the cell holds the single-byte code page bytes
  // and not the source's own encoding.
  EXPECT_EQ(grid.Cell(1, 3),
            "B\xe4"
            "cker");
}

using Cells = std::vector<std::vector<std::string>>;

// Worked cases: a single space counts as blank but two spaces do not. For "A; ", "A;", "A;third",
// "A;fourth", the first two leave the cell blank, so "third" settles it. For "A;" then "A; ", the
// second still finds a blank cell and leaves " ". An empty line matches an empty code. Matching is
// byte-exact, with no case folding or trimming. For keys, lines with a blank text are skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompletionCases,
    ::testing::Values(
        CompletionCase{"TextsEveryMatchingRow",
                       false,
                       {"A;Alpha", "B;Beta"},
                       Cells{{"A", ""}, {"B", " "}, {"A", ""}, {"C", ""}},
                       Cells{{"A", "Alpha"}, {"B", "Beta"}, {"A", "Alpha"}, {"C", ""}}},
        CompletionCase{"TwoSpacesAreNotBlank",
                       false,
                       {"A;Alpha"},
                       Cells{{"A", "  "}, {"A", " "}},
                       Cells{{"A", "  "}, {"A", "Alpha"}}},
        CompletionCase{"FirstLineOfACodeWins",
                       false,
                       {"A;first", "A;second"},
                       Cells{{"A", ""}},
                       Cells{{"A", "first"}}},
        CompletionCase{"BlankTextsDoNotSettleACode",
                       false,
                       {"A; ", "A;", "A;third", "A;fourth"},
                       Cells{{"A", ""}},
                       Cells{{"A", "third"}}},
        CompletionCase{"OnlyBlankTextsLeaveTheLast",
                       false,
                       {"A;", "A; "},
                       Cells{{"A", ""}},
                       Cells{{"A", " "}}},
        CompletionCase{
            "EmptyLineMatchesEmptyCodes", false, {"", "B;x"}, Cells{{"", " "}}, Cells{{"", ""}}},
        CompletionCase{
            "ExactBytes", false, {"a;lower", "A ;space"}, Cells{{"A", ""}}, Cells{{"A", ""}}},
        CompletionCase{"KeysOnlyIntoBlankCodeCells",
                       true,
                       {"DE;Deutschland", "PL;Polen"},
                       Cells{{"", "Deutschland"}, {"XX", "Polen"}, {" ", "Polen"}},
                       Cells{{"DE", "Deutschland"}, {"XX", "Polen"}, {"PL", "Polen"}}},
        CompletionCase{"KeysFromLinesWithoutTextMatchNothing",
                       true,
                       {"99;", "98; ", "1;Land"},
                       Cells{{"", ""}, {" ", " "}, {"", "Land"}},
                       Cells{{"", ""}, {" ", " "}, {"1", "Land"}}},
        CompletionCase{"KeysFirstLineWins",
                       true,
                       {"1;Land", "2;Land"},
                       Cells{{"", "Land"}},
                       Cells{{"1", "Land"}}}),
    [](const ::testing::TestParamInfo<CompletionCase>& testCase) { return testCase.param.name; });

// When the match and target columns are the same, nothing is filled and nothing is reported, even
// though the file exists.
TEST(Completion, SameColumnDoesNothing) {
  TempDir dir;
  WriteAnsiLines(dir.Path() + "SHKK.SSD", {";filled"});
  TableGrid grid(2, 3);
  RecordingPort port;
  CompleteTexts(grid, 1, 1, dir.Path(), "SHKK.SSD", port);
  CompleteKeys(grid, 0, 0, dir.Path(), "SHKK.SSD", port);
  EXPECT_EQ(grid.Cell(1, 2), "");
  EXPECT_EQ(grid.Cell(0, 2), "");
  EXPECT_TRUE(port.Messages().empty());
}

// Completion reports a missing file as Information with its own wording, which differs from
// LoadKeyRows' warning.
TEST(Completion, MissingFileGivesInformation) {
  TempDir dir;
  TableGrid grid(2, 3);
  RecordingPort port;
  CompleteTexts(grid, 0, 1, dir.Path(), "SBBG7.SSD", port);
  CompleteKeys(grid, 1, 0, dir.Path(), "SBBG7.SSD", port);
  ASSERT_EQ(port.Messages().size(), 2u);
  for (const auto& message : port.Messages()) {
    EXPECT_EQ(message.kind, MessageKind::Information);
    EXPECT_EQ(message.text, "Schlüssel-Datei:\n" + dir.Path() + "SBBG7.SSD\nfehlt!");
  }
}

// The lower-case request finds the upper-case directory. The error names the path as it is found
// on disk, and no cell changes.
TEST(Completion, UnreadableFileShowsThePlatformErrorAndChangesNothing) {
  TempDir dir;
  std::filesystem::create_directory(dir.Path() + "SBBG1.SSD");
  TableGrid grid(2, 3);
  RecordingPort port;
  CompleteTexts(grid, 0, 1, dir.Path(), "sbbg1.ssd", port);
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(port.Messages()[0].text, dir.Path() + "SBBG1.SSD\n" + ErrorText(EISDIR));
  EXPECT_EQ(grid.Cell(1, 2), "");
}

// The rule as the commands describe it: for each line in file order, every data row whose match
// cell equals the line's code (or text) and whose target cell is blank receives its text (or
// code). A line with a blank text gives its code to no row.
void LiteralComplete(TableGrid& grid, int matchColumn, int targetColumn, bool keys,
                     const std::string& path) {
  // The same early exit as the functions under test, so that they are compared like for like.
  if (matchColumn == targetColumn) return;
  LineReader reader(path);
  std::string line;
  while (reader.Next(line)) {
    // Indexing fields[1] below relies on SplitRecord returning two fields even for a line without
    // a separator.
    const std::vector<std::string> fields = SplitRecord(line, 2);
    const std::string& match = keys ? fields[1] : fields[0];
    const std::string& value = keys ? fields[0] : fields[1];
    // Only the keys direction skips a blank match text. A blank code still matches in the texts
    // direction.
    if (keys && IsBlank(match)) continue;
    for (int r = 2; r < grid.RowCount(); ++r) {
      // The random test passes a column one past the grid, so this relies on Cell and SetCell
      // accepting such a column.
      if (grid.Cell(matchColumn, r) == match && IsBlank(grid.Cell(targetColumn, r))) {
        // Once a non-blank value is set, later lines with the same match find the target filled.
        // So the first non-blank value wins, while a blank value leaves the cell open for later
        // lines.
        grid.SetCell(targetColumn, r, value);
      }
    }
  }
}

// Random key files and grids, checked cell by cell against LiteralComplete in both directions.
TEST(Completion, MatchesTheLineByLineRuleOnRandomGrids) {
  // The texts include empty, one space and two spaces, a case pair and a high byte, so blankness,
  // exact matching and byte handling all come up.
  static const std::vector<std::string> kTexts = {"", " ", "  ", "1", "2", "A", "a", "x", "\xDC"};
  // A fixed seed makes every run use the same cases, so a failure can be reproduced.
  std::mt19937 random(77u);
  auto pick = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  auto text = [&] {
    return kTexts[static_cast<std::size_t>(pick(0, static_cast<int>(kTexts.size()) - 1))];
  };
  TempDir dir;
  const std::string path = dir.Path() + "SBBG3.SSD";
  int changedGrids = 0;
  // Writing files is the slow part here: each key file serves several grids.
  for (int file = 0; file < 250; ++file) {
    std::string bytes;
    // Zero lines is possible, which gives an empty key file.
    const int lines = pick(0, 12);
    for (int i = 0; i < lines; ++i) {
      // Of the six choices, one gives an empty line, one a code without a separator, and four a
      // code and a text.
      switch (pick(0, 5)) {
        case 0:
          bytes += "\r\n";  // an empty line
          break;
        case 1:
          bytes += text() + "\r\n";  // a code without text
          break;
        default:
          bytes += text() + ";" + text() + "\r\n";
      }
    }
    WriteBytes(path, bytes);
    // Eight grids per file keep the file writes down.
    for (int round = 0; round < 8; ++round) {
      const int cols = pick(1, 4);
      // One row is possible, which leaves no data rows and tests the early exit of the row loop.
      TableGrid grid(cols, pick(1, 20));
      for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < cols; ++c) grid.SetCell(c, r, text());
      }
      const bool keys = pick(0, 1) == 1;
      const int match = pick(0, cols);  // cols itself: a column beyond the grid
      const int target = pick(0, cols);
      // Kept to count how many grids actually changed, for the check at the end.
      const TableGrid before = grid;
      TableGrid expected = grid;
      LiteralComplete(expected, match, target, keys, path);
      RecordingPort port;
      if (keys) {
        CompleteKeys(grid, match, target, dir.Path(), "SBBG3.SSD", port);
      } else {
        CompleteTexts(grid, match, target, dir.Path(), "SBBG3.SSD", port);
      }
      // No file is missing here, so any message points to a fault in reading.
      ASSERT_TRUE(port.Messages().empty());
      bool changed = false;
      for (int r = 0; r < grid.RowCount(); ++r) {
        for (int c = 0; c < cols; ++c) {
          ASSERT_EQ(grid.Cell(c, r), expected.Cell(c, r))
              << "file " << file << " round " << round << " cell " << c << "," << r << " keys "
              << keys << "\n"
              << bytes;
          changed = changed || grid.Cell(c, r) != before.Cell(c, r);
        }
      }
      if (changed) ++changedGrids;
    }
  }
  // The random cases must complete cells often, not only pass through the early exits.
  EXPECT_GT(changedGrids, 100);
}

// Key files of thousands of lines make the completion take room for their matches after the
// first lines: short first lines and long later ones, a file of one code repeated, a file read
// after another. Every cell stays as applying the lines one after the other leaves it.
TEST(Completion, LongKeyFilesMatchTheLineByLineRule) {
  TempDir dir;
  std::string first;   // 100 short lines, then 3000 long ones; codes 0 .. 2999, some twice
  std::string second;  // 5000 lines of the same code, then codes 2500 .. 4999
  for (int i = 0; i < 100; ++i) first += std::to_string(i) + ";k" + std::to_string(i) + "\r\n";
  for (int i = 0; i < 3000; ++i) {
    // For i below 2000 the code is i itself. From 2000 on it is i % 2000 + 100, so i = 2500 gives
    // 600, a second line for code 600 whose text comes too late to win.
    first += std::to_string(i % 2000 + 100 * (i / 2000)) + ";" + std::string(60, 'L') +
             std::to_string(i) + "\r\n";
  }
  // 5000 lines of code 7 test a single code repeated many times. The codes from 2500 on then add
  // texts that the first file lacks.
  for (int i = 0; i < 5000; ++i) second += "7;" + std::to_string(i) + "\r\n";
  for (int i = 2500; i < 5000; ++i)
    second += std::to_string(i) + ";zwei" + std::to_string(i) + "\r\n";
  WriteBytes(dir.Path() + "SBBG1.SSD", first);
  WriteBytes(dir.Path() + "SBBG2.SSD", second);
  const std::vector<std::string_view> files = {"SBBG1.SSD", "SBBG2.SSD"};
  for (const bool keys : {false, true}) {
    TableGrid grid(2, 6002);
    for (int r = 2; r < grid.RowCount(); ++r) {
      // Multiplying by 7919 modulo 6000 scatters the values 0 to 5999 over the rows. For texts,
      // codes from 2000 to 2499 and from 5000 up match neither file.
      const int i = (r * 7919) % 6000;
      if (keys) {
        // In the keys direction, "k" texts match only the 100 short lines, and a third of the rows
        // ask for "zwei" texts from the second file.
        grid.SetCell(1, r, i % 3 == 0 ? "zwei" + std::to_string(i) : "k" + std::to_string(i));
      } else {
        grid.SetCell(0, r, std::to_string(i));
      }
    }
    TableGrid expected = grid;
    const int match = keys ? 1 : 0;
    for (const std::string_view file : files) {
      // The reference applies the files one after the other, which is the order the single call
      // must match.
      LiteralComplete(expected, match, 1 - match, keys, dir.Path() + std::string(file));
    }
    RecordingPort port;
    if (keys) {
      CompleteKeys(grid, 1, 0, dir.Path(), files, port);
    } else {
      CompleteTexts(grid, 0, 1, dir.Path(), files, port);
    }
    EXPECT_TRUE(port.Messages().empty());
    int completed = 0;
    for (int r = 2; r < grid.RowCount(); ++r) {
      ASSERT_EQ(grid.Cell(1 - match, r), expected.Cell(1 - match, r))
          << (keys ? "keys" : "texts") << " row " << r;
      if (!grid.Cell(1 - match, r).empty()) ++completed;
    }
    // These floors show that both files filled a real share of the rows, not just a handful.
    EXPECT_GT(completed, keys ? 800 : 3000) << (keys ? "keys" : "texts");
  }
}

// A table of tens of thousands of rows is completed in two halves at once where there is a
// second core. Rows of every kind, in both halves and across the middle: rows that show a line,
// rows with texts of their own, rows showing a blank kept text, codes of up to eight bytes and
// longer ones, values that are blank or empty. Every cell stays as the line-by-line rule leaves
// it, for texts and for keys.
TEST(Completion, LargeTablesMatchTheLineByLineRule) {
  std::mt19937 random(2026u);
  // Draws uniformly from 0 to count - 1.
  const auto pick = [&](int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
  };
  // Empty, blank, of up to eight bytes or longer.
  const auto word = [&](const std::string& shortWord, const std::string& longWord) {
    // i of 0 or 1 gives "" or " ". From 2 to 49 it gives the short word plus i (a code such as
    // "C7" stays within eight bytes). From 50 to 69 it gives the long word plus i.
    const int i = pick(70);
    if (i < 2) return std::string(static_cast<std::size_t>(i), ' ');
    return (i < 50 ? shortWord : longWord) + std::to_string(i);
  };
  const auto code = [&] { return word("C", "Code-Nummer-"); };
  const auto text = [&] { return word("Text ", "Ein langer Text "); };
  TempDir dir;
  // The fixed lines cover blank texts before a real one, codes that differ only in case, an empty
  // code, and two codes with the same text, where in the keys direction C7 comes first and wins.
  std::vector<std::string> lines = {"C3;",      "C3;Drei", "C5;",       "C6; ",     "C10;Zehn",
                                    "C10;zehn", ";Leer",   "C7;Text 7", "C8;Text 7"};
  for (int i = 0; i < 60; ++i) lines.push_back(code() + ";" + text());
  WriteAnsiLines(dir.Path() + "SBBG1.SSD", lines);
  const std::string path = dir.Path() + "SBBG1.SSD";

  constexpr int kRows = 40'000;
  TableGrid grid(3, kRows + 2);
  int ownRows = 0;
  int keptRows = 0;
  for (int r = 2; r < grid.RowCount(); ++r) {
    // About a third of the codes and of the texts are empty, so blank targets and empty matches
    // are common.
    const std::string first = pick(3) == 0 ? std::string() : code();
    const std::string second = pick(3) == 0 ? std::string() : text();
    // One case in eight gives a row with its own texts, one a row showing a kept text, and six a
    // row showing a line.
    switch (pick(8)) {
      case 0:  // texts of its own
        grid.SetCell(0, r, first);
        grid.SetCell(1, r, second);
        grid.SetCell(2, r, "x");
        ++ownRows;
        break;
      case 1: {  // a line that shows a blank kept text in the second column
        const std::string line = first + ";" + second + ";x";
        std::array<std::uint32_t, 3> ends{};
        // SplitEnds writes the end offset of each of the three fields into ends, and SetLineCells
        // uses these offsets to show the fields.
        SplitEnds(line, 3, ends.data());
        // The same line-backed row, but column 1 shows the kept text " ", so a blank cell that is
        // not taken from the line must still be filled.
        grid.SetLineCells(0, r, line, ends, nullptr, nullptr, grid.KeepCellText(1, " "));
        ++keptRows;
        break;
      }
      default: {
        const std::string line = first + ";" + second + ";x";
        std::array<std::uint32_t, 3> ends{};
        SplitEnds(line, 3, ends.data());
        grid.SetLineCells(0, r, line, ends);
      }
    }
  }
  // Both rare row kinds must occur often enough to be tested in each half of the table.
  ASSERT_GT(ownRows, 1000);
  ASSERT_GT(keptRows, 1000);
  for (const bool keys : {false, true}) {
    // Each direction starts from an untouched copy of the same grid, so the keys pass does not see
    // texts filled by the texts pass.
    TableGrid completed = grid;
    TableGrid expected = grid;
    const int match = keys ? 1 : 0;
    LiteralComplete(expected, match, 1 - match, keys, path);
    RecordingPort port;
    if (keys) {
      CompleteKeys(completed, 1, 0, dir.Path(), "SBBG1.SSD", port);
    } else {
      CompleteTexts(completed, 0, 1, dir.Path(), "SBBG1.SSD", port);
    }
    EXPECT_TRUE(port.Messages().empty());
    int changed = 0;
    for (int r = 0; r < completed.RowCount(); ++r) {
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(completed.Cell(c, r), expected.Cell(c, r))
            << (keys ? "keys" : "texts") << " cell " << c << "," << r;
        if (completed.Cell(c, r) != grid.Cell(c, r)) ++changed;
      }
    }
    // At least 3000 changed cells show that completion did real work across the whole table, not
    // only in a few rows.
    EXPECT_GT(changed, 3000) << (keys ? "keys" : "texts");
  }
}

}  // namespace
}  // namespace tab
