// The dispatcher and the window's logic without widgets: page mapping, every branch of Dispatch,
// the school selector, the class list and start-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <utility>

#include "app/session.hpp"
#include "app/window_layout.hpp"
#include "records/text.hpp"
#include "support/fixture.hpp"
#include "support/session_fixture.hpp"
#include "support/texts.hpp"

namespace tab::test {
namespace {

// Demo program folder below the source tree. The unreadable-file tests copy its .SSD key files
// into their own program directory, so that every set-up finds its keys.
const std::string kDemoProgram = std::string(TABELLARIO_SOURCE_DIR) + "/demo/program/";

// Each test gets school 12345 with an empty KLASSE folder and two key files. The tests expect
// 12345 to be the settings' school: start-up ends with schoolDirectory at db + "12345/".
// SessionTest adds only AddClass to SessionFixture.
class SessionTest : public SessionFixture {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(db + "12345/KLASSE");
    // Key files hold "number;text" lines and are written ANSI-encoded, while the class files below
    // are written OEM-encoded.
    WriteAnsiLines(program + "SSSA.SSD", {"01;Berufsschule", "02;Berufsfachschule"});
    WriteAnsiLines(program + "ILKLWS.SSD", {"1;vollbeschäftigt"});
  }

  // A class exists through its table-0 file, named id + "00.CSV". For example, "BS1A01" gives
  // "BS1A0100.CSV". The file may be empty, because only its name is used to list the class.
  void AddClass(const std::string& id) { WriteOemLines(db + "12345/KLASSE/" + id + "00.CSV", {}); }
};

// The value 100 stands for "not found" on both the sheet and the table side. TabSheet9 is no sheet
// page, so it gives sheet 100. TabSheet5 gives table 0 on sheet 0 but 100 on sheet 3, because a
// table page counts only on its own sheet.
TEST(PageMapping, SheetPagesAndTablePagesGiveTheirIndexes) {
  struct Case {
    const char* sheetPage;
    const char* tablePage;
    int sheet;
    int table;
  };
  // The table numbers are not in page order. On sheet 3, TabSheet29 is table 2, TabSheet22 is
  // table 3 and TabSheet30 is table 10.
  const Case cases[] = {
      {"TabSheet1", "TabSheet5", 0, 0},    {"TabSheet1", "TabSheet7", 0, 2},
      {"TabSheet2", "TabSheet12", 1, 4},   {"TabSheet3", "TabSheet13", 2, 0},
      {"TabSheet3", "TabSheet16", 2, 2},   {"TabSheet3", "TabSheet17", 2, 3},
      {"TabSheet4", "TabSheet20", 3, 0},   {"TabSheet4", "TabSheet29", 3, 2},
      {"TabSheet4", "TabSheet22", 3, 3},   {"TabSheet4", "TabSheet30", 3, 10},
      {"TabSheet4", "TabSheet24", 3, 5},   {"TabSheet4", "TabSheet28", 3, 9},
      {"TabSheet4", "TabSheet5", 3, 100},  {"TabSheet9", "TabSheet6", 100, 1},
      {"TabSheet1", "TabSheet99", 0, 100},
  };
  for (const Case& c : cases) {
    // The table is looked up relative to the sheet found from the first page name. An unknown
    // sheet page therefore also decides where the table page is searched.
    const SheetId sheet = SheetOfPage(FindSheetPage(c.sheetPage));
    EXPECT_EQ(static_cast<int>(sheet), c.sheet) << c.sheetPage;
    EXPECT_EQ(TableOfPage(sheet, FindTablePage(c.tablePage)), c.table)
        << c.sheetPage << " " << c.tablePage;
  }
}

// Each table page must map back to its own (sheet, table) pair and name a grid that exists. Each
// button must point at an existing page, so no page or button in the layout is dangling.
TEST(PageMapping, EveryTablePageIsReachableAndNamesExistingGrids) {
  for (const TablePageDesign& page : TablePages()) {
    EXPECT_EQ(TableOfPage(page.sheet, FindTablePage(page.name)), page.table) << page.name;
    EXPECT_NE(FindGridDesign(page.grid), nullptr) << page.name;
  }
  for (const ButtonDesign& button : Buttons()) {
    EXPECT_NE(FindTablePage(button.sheet, button.table), nullptr) << button.name;
  }
}

TEST_F(SessionTest, StartUpFindsSchoolsAndShowsTheSettingsSchoolNumber) {
  // The second school folder is made before Create, so the school list holds both numbers in
  // sorted order.
  std::filesystem::create_directories(db + "54321");
  session.Create(program);
  session.Show();
  EXPECT_EQ(session.Paths().schools, (std::vector<std::string>{"12345", "54321"}));
  EXPECT_EQ(session.Paths().schoolDirectory, db + "12345/");
  EXPECT_EQ(view.status, "12345");
  // The first dispatch loads quick-report table 0 of the settings' school.
  EXPECT_EQ(view.touched, std::vector<int>{1});
  EXPECT_EQ(session.Grid(GridId::StringGrid1).Cell(1, 2), "12345");
  EXPECT_FALSE(view.captionVisible);
}

TEST_F(SessionTest, UnreachableProgramDirectoryIsReportedOnce) {
  // Create gets a directory that does not exist. The reported path carries the trailing slash that
  // the session appends.
  session.Create(temp.Path() + "missing");
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Information);
  EXPECT_EQ(port.Messages()[0].text,
            "Problem beim Zugriff auf das Programmverzeichnis:\n" + temp.Path() + "missing/\n" +
                "Eventuell können bestimmte Dateien nicht gefunden werden!");
}

TEST_F(SessionTest, UnknownTablesAndSheetsGiveTheirInternalErrors) {
  AddClass("BS1A01");
  Start();
  struct Case {
    int sheet;
    int table;
    const char* message;
  };
  // Sheet 0 knows only tables 0 to 2, so table 3 is already unknown there. Sheet 4 and sheet 100
  // both lie past the known sheets and give the same sheet error.
  const Case cases[] = {
      {0, 3, "interner Fehler: unklare Schnell-Tabelle"},
      {0, 100, "interner Fehler: unklare Schnell-Tabelle"},
      {1, 100, "interner Fehler: unklare Schul-Tabelle"},
      {2, 100, "interner Fehler: unklare Lehrer-Tabelle"},
      {3, 100, "interner Fehler: unklare Klassen-Tabelle"},
      {100, 0, "interner Fehler: unklarer Statistik-Bogen"},
      {4, 0, "interner Fehler: unklarer Statistik-Bogen"},
  };
  for (const Case& c : cases) {
    // Messages are cleared before each case, so each dispatch must give exactly one error on its
    // own.
    port.Clear();
    // The cast reaches sheet values that no enumerator names.
    session.Dispatch(static_cast<SheetId>(c.sheet), c.table);
    ASSERT_EQ(port.Messages().size(), 1u) << c.sheet << "/" << c.table;
    EXPECT_EQ(port.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(port.Messages()[0].text, c.message);
  }
  // No case may load a grid, not even partly.
  EXPECT_TRUE(view.touched.empty());
}

TEST_F(SessionTest, QuickReportTablesHideTheClassCaption) {
  AddClass("BS1A01");
  Start();
  // Table 100 on the class sheet fails, but the caption is set before the table is checked.
  session.Dispatch(SheetId::Klassen,
                   100);  // a selected class shows the caption, even before the error
  EXPECT_TRUE(view.captionVisible);
  EXPECT_EQ(view.captionClass, "BS1A01");
  // Returning to a quick-report table hides the caption again and loads that table.
  session.Dispatch(SheetId::Schnell, 1);
  EXPECT_FALSE(view.captionVisible);
  EXPECT_EQ(view.touched, std::vector<int>{2});
}

TEST_F(SessionTest, NoClassesShowsTheInfoDialogForTwoSeconds) {
  Start();
  // With an empty class list, a class table gives the info dialog first and then the table error.
  // The dialog is shown for 2000 ms.
  session.Dispatch(SheetId::Klassen, 100);
  ASSERT_EQ(port.Messages().size(), 2u);
  const auto& info = port.Messages()[0];
  EXPECT_EQ(info.kind, MessageKind::InfoDialog);
  EXPECT_EQ(info.info.title, "Hinweis");
  EXPECT_EQ(info.info.heading, "");
  EXPECT_EQ(info.info.line1, "Es sind keine Klassen-Daten verfügbar!");
  EXPECT_EQ(info.info.line2, "");
  EXPECT_EQ(info.info.line3, "");
  EXPECT_EQ(info.info.milliseconds, 2000u);
  EXPECT_EQ(port.Messages()[1].text, "interner Fehler: unklare Klassen-Tabelle");
  // No class is chosen, and the list is never focused.
  EXPECT_EQ(session.Paths().classId, kNoClass);
  EXPECT_EQ(view.focusCount, 0);
}

TEST_F(SessionTest, ClassesWithoutSelectionTouchNoGridAndFocusTheList) {
  AddClass("BS1A01");
  Start();
  // -1 simulates a list with no selected row. The caption is forced visible so the test can see
  // that the dialog path leaves it alone.
  session.Paths().selectedClass = -1;
  view.captionVisible = true;
  // Tables 0 and 4 each give the same dialog. Only table 0 also focuses the class list, which
  // yields a focus count of 1 after both.
  for (const int table : {0, 4}) {
    port.Clear();
    session.Dispatch(SheetId::Klassen, table);
    ASSERT_EQ(port.Messages().size(), 1u);
    EXPECT_EQ(port.Messages()[0].kind, MessageKind::InfoDialog);
    EXPECT_EQ(port.Messages()[0].info.line1, "Es wurde keine Klassen ausgewählt!");
    EXPECT_EQ(port.Messages()[0].info.milliseconds, 2000u);
  }
  EXPECT_TRUE(view.touched.empty());
  EXPECT_TRUE(view.captionVisible);  // left as it was
  EXPECT_EQ(view.focusCount, 1);     // only on "Tab. 0"
  EXPECT_EQ(session.Paths().classId, kNoClass);
}

TEST_F(SessionTest, ClassListClickOutsideTheClassSheetIsAnError) {
  AddClass("BS1A01");
  AddClass("BS1A02");
  Start();
  // The current sheet is the quick-report sheet, so a click on the class list lands outside the
  // class sheet.
  session.SetCurrent(SheetId::Schnell, 1);
  // TabSheet20 is class table 0. Row 1 is BS1A02, because the list is sorted.
  session.ClassListClicked(1, TableOfPage(SheetId::Klassen, FindTablePage("TabSheet20")));
  ASSERT_EQ(port.Messages().size(), 1u);
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(port.Messages()[0].text, "Fehlerhafte Bogennummer!");
  // The clicked class is taken even though the sheet check fails. The current table stays at 1,
  // and nothing is loaded.
  EXPECT_EQ(session.Paths().classId, "BS1A02");
  EXPECT_EQ(session.CurrentTable(), 1);
  EXPECT_TRUE(view.touched.empty());
}

TEST_F(SessionTest, ClickOnTheNoClassMarkerLoadsNothing) {
  AddClass("ZZZ999");
  Start();
  session.SetCurrent(SheetId::Klassen, 0);
  // Row 0 is ZZZ999, and TabSheet30 is table 10. The click moves the current table to 10 without
  // any message or grid load.
  session.ClassListClicked(0, TableOfPage(SheetId::Klassen, FindTablePage("TabSheet30")));
  EXPECT_EQ(session.CurrentTable(), 10);
  EXPECT_TRUE(port.Messages().empty());
  EXPECT_TRUE(view.touched.empty());
}

TEST_F(SessionTest, ClassListClickOnTheClassSheetTakesTheActivePage) {
  AddClass("BS1A01");
  Start();
  session.SetCurrent(SheetId::Klassen, 0);
  // The click takes the table of the page passed in, here 3 from TabSheet22. It does not keep the
  // table 0 set before.
  session.ClassListClicked(0, TableOfPage(SheetId::Klassen, FindTablePage("TabSheet22")));
  EXPECT_EQ(session.CurrentTable(), 3);
  EXPECT_EQ(session.Paths().classId, "BS1A01");
}

TEST_F(SessionTest, TypingASchoolNumberFormsItsDirectoryAndEmptiesTheTables) {
  Start();
  session.SetCurrent(SheetId::Schnell, 0);
  // The school number need not exist as a folder. The directory is still formed from it, and the
  // class list becomes empty.
  session.SchoolSelectorChanged("123");
  EXPECT_EQ(session.Paths().schoolNumber, "123");
  EXPECT_EQ(session.Paths().schoolDirectory, db + "123/");
  EXPECT_TRUE(session.Paths().classes.empty());
  EXPECT_EQ(view.touched, std::vector<int>{1});
  // No data file: the record row is empty but for the Dienststelle default of the settings.
  EXPECT_EQ(session.Grid(GridId::StringGrid1).Cell(1, 2), "12345");
  EXPECT_EQ(session.Grid(GridId::StringGrid1).Cell(2, 2), "");
}

TEST_F(SessionTest, SwitchingTheSchoolRebuildsTheClassListAndSelectsTheFirst) {
  std::filesystem::create_directories(db + "54321/KLASSE");
  WriteOemLines(db + "54321/KLASSE/ZB1X0100.CSV", {});
  WriteOemLines(db + "54321/KLASSE/AB1X0100.CSV", {});
  Start();
  const int before = view.classListChanges;
  // Passing false leaves the tables unloaded, unlike the call in the test above. The class list is
  // still rebuilt and its change is reported once.
  session.SchoolSelectorChanged("54321", false);
  // The classes are sorted by name: AB1X01 comes before ZB1X01 whatever order the files were
  // written in.
  EXPECT_EQ(session.Paths().classes, (std::vector<std::string>{"AB1X01", "ZB1X01"}));
  EXPECT_EQ(session.Paths().selectedClass, 0);
  EXPECT_EQ(view.classListChanges, before + 1);
  EXPECT_TRUE(view.touched.empty());
}

// Accepted settings whose data base is relative, or none: it lies in the program directory,
// wherever the program was started from.
TEST_F(SessionTest, AcceptedSettingsTakeARelativeDataBaseFromTheProgramDirectory) {
  Start();
  // "daten" and "daten/" give the same directory, because a missing slash is added. An empty field
  // gives the program directory itself.
  for (const auto& [field, expected] : std::vector<std::pair<std::string, std::string>>{
           {"daten", program + "daten/"}, {"daten/", program + "daten/"}, {"", program}}) {
    session.CurrentSettings().dataBaseDirectory = field;
    // Each pass accepts the settings again. The school directory must follow the new data base
    // each time.
    session.SettingsAccepted(false);
    EXPECT_EQ(session.Paths().dataBaseDirectory, expected) << field;
    EXPECT_EQ(session.Paths().schoolDirectory, expected + "12345/") << field;
  }
}

TEST_F(SessionTest, ChosenDataBaseKeepsTheClassListAndTheSettingsFile) {
  AddClass("BS1A01");
  Start();
  const std::string settingsBefore = ReadBytes(program + "ZREINST.DAT");
  const std::string other = temp.Path() + "other";
  // The new data base holds only school 99999, so the school list is rebuilt from it.
  std::filesystem::create_directories(other + "/99999");
  session.DataBaseChosen(other);
  // The chosen path gets a trailing slash. The school directory keeps school 12345 even though
  // that folder is missing below the new base.
  EXPECT_EQ(session.Paths().dataBaseDirectory, other + "/");
  EXPECT_EQ(session.Paths().schoolDirectory, other + "/12345/");
  EXPECT_EQ(session.Paths().schools, std::vector<std::string>{"99999"});
  // The class list is not rebuilt, and the settings file must stay byte for byte the same.
  EXPECT_EQ(session.Paths().classes, std::vector<std::string>{"BS1A01"});
  EXPECT_EQ(ReadBytes(program + "ZREINST.DAT"), settingsBefore);
  EXPECT_EQ(view.touched, std::vector<int>{1});  // the current table again
}

// A start-up that leaves the schools to the data base chosen next and the classes to the school
// chosen next (as the export tool does with --database and --school) ends where the usual
// start-up and those choices end: same schools, classes, paths and status; only the lists of the
// settings' data base and school are never looked for.
TEST_F(SessionTest, StartUpWithoutTheListsAChoiceFindsAgainEndsAsTheUsualStartUp) {
  AddClass("BS1A01");
  // The settings' data base holds schools 12345 (with class BS1A01) and 54321. The other base
  // holds 99999 and 12345 with class FS2B01. The final state must come from the other base only.
  std::filesystem::create_directories(db + "54321");
  const std::string other = temp.Path() + "other";
  std::filesystem::create_directories(other + "/99999");
  std::filesystem::create_directories(other + "/12345/KLASSE");
  WriteOemLines(other + "/12345/KLASSE/FS2B0100.CSV", {});
  for (const bool schools : {true, false}) {
    for (const bool classes : {true, false}) {
      RecordingView seen;
      Session started(port, seen);
      started.Create(program);
      started.StartUp({.schools = schools, .classes = classes});
      // A flag that is off leaves its list empty until the later choice fills it.
      EXPECT_EQ(started.Paths().schools.empty(), !schools);
      EXPECT_EQ(started.Paths().classes.empty(), !classes);
      // Both choices pass false, so no table is loaded. The lists, paths and status must then
      // match whatever the start-up flags were.
      started.DataBaseChosen(other, false);
      started.SchoolSelectorChanged("12345", false);
      EXPECT_EQ(started.Paths().schools, (std::vector<std::string>{"12345", "99999"}));
      EXPECT_EQ(started.Paths().classes, std::vector<std::string>{"FS2B01"});
      EXPECT_EQ(started.Paths().selectedClass, 0);
      EXPECT_EQ(started.Paths().schoolDirectory, other + "/12345/");
      EXPECT_EQ(seen.status, "12345");
    }
  }
  EXPECT_TRUE(port.Messages().empty());
}

// ---- a data file that cannot be read, on every table --------------------------------------

struct UnreadableCase {
  // The name becomes the test name's suffix.
  const char* name;
  SheetId sheet;
  int table;
  // A "program/" prefix is replaced by the program directory. Any other path is taken below the
  // school folder.
  std::string file;  // below the program directory ("program/") or the school folder
  // What must not have happened after the error, where the loader would go on.
  std::function<void(const Session&)> after;
};

// A folder in the place of the file opens but cannot be read: one error naming the file in the
// platform's words, and the loading of that table ends there.
class UnreadableDataFile : public SessionFixture,
                           public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableDataFile, IsOneErrorWithThePlatformText) {
  const UnreadableCase& c = GetParam();
  // Every key file, so that the set-ups have nothing to say.
  for (const auto& entry : std::filesystem::directory_iterator(kDemoProgram)) {
    if (entry.path().extension() == ".SSD") {
      std::filesystem::copy_file(entry.path(), program + entry.path().filename().string());
    }
  }
  // Class KL0101 is listed by its table-0 file, which then may give way to a folder.
  WriteOemLines(school + "KLASSE/KL010100.CSV", {"ES001;ES002;ES003;ES004;ES005;ES006"});
  Start();
  // For example, "program/LEHRER.CSV" gives program + "LEHRER.CSV", and "SCHULE/1234500.CSV" gives
  // school + "SCHULE/1234500.CSV".
  const std::string path = c.file.starts_with("program/")
                               ? program + c.file.substr(std::string("program/").size())
                               : school + c.file;
  // Any existing file is removed first, so the folder can take its place. remove returns false
  // without error when the path is absent.
  std::filesystem::remove(path);
  std::filesystem::create_directories(path);
  session.Dispatch(c.sheet, c.table);
  // On failure, all message texts are printed to show what else was reported.
  ASSERT_EQ(port.Messages().size(), 1u) << ::testing::PrintToString(MessageTexts(port));
  EXPECT_EQ(port.Messages()[0].kind, MessageKind::Error);
  // The message is the path, a newline and the platform's error text, expected here in its German
  // wording.
  EXPECT_EQ(port.Messages()[0].text, path + "\nIst ein Verzeichnis");
  if (c.after) c.after(session);
}

// School files are named by school 12345 plus the two-digit table. Class files are named by KL0101
// plus the table, so table 10 is KL010110.CSV. Lehrer tables 0 and 1 each appear twice, because
// each also reads a second file: LEHRER.CSV in the school folder or in the program directory.
const UnreadableCase kUnreadableCases[] = {
    {"Schnell0", SheetId::Schnell, 0, "SCHNELL/1234500.CSV", {}},
    {"Schnell1", SheetId::Schnell, 1, "SCHNELL/1234501.CSV", {}},
    {"Schnell2", SheetId::Schnell, 2, "SCHNELL/1234502.CSV", {}},
    {"Schule0", SheetId::Schule, 0, "SCHULE/1234500.CSV",
     // No Dienststelle number of the settings in place of the missing one.
     [](const Session& session) { EXPECT_EQ(session.Grid(GridId::StringGrid4).Cell(1, 2), ""); }},
    {"Schule1", SheetId::Schule, 1, "SCHULE/1234501.CSV", {}},
    {"Schule2", SheetId::Schule, 2, "SCHULE/1234502.CSV",
     // The list keeps the rows of its set-up.
     [](const Session& session) { EXPECT_EQ(session.Grid(GridId::StringGrid6).RowCount(), 10); }},
    {"Schule3", SheetId::Schule, 3, "SCHULE/1234503.CSV", {}},
    {"Schule4", SheetId::Schule, 4, "SCHULE/1234504.CSV", {}},
    {"LehrerIdentification", SheetId::Lehrer, 0, "LEHRER.CSV", {}},
    {"Lehrer0", SheetId::Lehrer, 0, "LEHRER/1234500.CSV", {}},
    {"LehrerList", SheetId::Lehrer, 1, "program/LEHRER.CSV", {}},
    {"Lehrer1", SheetId::Lehrer, 1, "LEHRER/1234501.CSV", {}},
    {"Lehrer2", SheetId::Lehrer, 2, "LEHRER/1234502.CSV", {}},
    {"Lehrer3", SheetId::Lehrer, 3, "LEHRER/1234503.CSV", {}},
    {"Klasse0", SheetId::Klassen, 0, "KLASSE/KL010100.CSV", {}},
    {"Klasse1", SheetId::Klassen, 1, "KLASSE/KL010101.CSV", {}},
    {"Klasse2", SheetId::Klassen, 2, "KLASSE/KL010102.CSV", {}},
    {"Klasse3", SheetId::Klassen, 3, "KLASSE/KL010103.CSV", {}},
    {"Klasse4", SheetId::Klassen, 4, "KLASSE/KL010104.CSV", {}},
    {"Klasse5", SheetId::Klassen, 5, "KLASSE/KL010105.CSV", {}},
    {"Klasse6", SheetId::Klassen, 6, "KLASSE/KL010106.CSV", {}},
    {"Klasse7", SheetId::Klassen, 7, "KLASSE/KL010107.CSV", {}},
    {"Klasse8", SheetId::Klassen, 8, "KLASSE/KL010108.CSV", {}},
    {"Klasse9", SheetId::Klassen, 9, "KLASSE/KL010109.CSV", {}},
    {"Klasse41", SheetId::Klassen, 10, "KLASSE/KL010110.CSV", {}},
};

INSTANTIATE_TEST_SUITE_P(EveryTable, UnreadableDataFile, ::testing::ValuesIn(kUnreadableCases),
                         [](const ::testing::TestParamInfo<UnreadableCase>& testCase) {
                           // The case names contain only letters and digits, as gtest test names
                           // require.
                           return std::string(testCase.param.name);
                         });

// Every table the dispatcher knows has its row above.
TEST(UnreadableDataFile, CoverEveryTable) {
  // Both sides become sets of (sheet, table) pairs, so the duplicate Lehrer rows collapse.
  // Equality means that no table page lacks a case and no case names an unknown table.
  std::set<std::pair<SheetId, int>> covered;
  for (const UnreadableCase& c : kUnreadableCases) covered.insert({c.sheet, c.table});
  std::set<std::pair<SheetId, int>> pages;
  for (const TablePageDesign& page : TablePages()) pages.insert({page.sheet, page.table});
  EXPECT_EQ(covered, pages);
}

}  // namespace
}  // namespace tab::test
