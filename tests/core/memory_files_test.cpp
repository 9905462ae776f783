/*
 * Checks that a live MemoryFiles store takes the place of the disk for the path helpers,
 * LineReader, ReadWholeFile, CreateNewFile and LoadKeyRows. Each test builds a store on the stack,
 * puts files or folders at absolute paths, and then asks the free functions, not the store, what
 * they see. Disk paths stay out of sight until the store goes out of scope. The store-wide read
 * chunk and the per-file read error reach any LineReader opened by path, so short reads and a
 * failing read are tested without a real share.
 */
#include "records/memory_files.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "records/file_names.hpp"
#include "records/key_files.hpp"
#include "records/line_reader.hpp"
#include "support/fixture.hpp"

namespace tab {
namespace {

using Names = std::vector<std::string>;

// Put makes every folder above the file, and AddFolder makes an empty one, so both kinds of folder
// are checked the same way below.
TEST(MemoryFiles, FilesAndTheFoldersOfTheirPaths) {
  MemoryFiles memory;
  memory.Put("/mem/db/13001/SCHULE/1300102.CSV", "a");
  memory.Put("/mem/program/SSSA.SSD", "b");
  memory.AddFolder("/mem/db/13002/");
  EXPECT_TRUE(PathExists("/mem/db/13001/SCHULE/1300102.CSV"));
  EXPECT_FALSE(IsDirectory("/mem/db/13001/SCHULE/1300102.CSV"));
  // The root, each ancestor of a file and a folder made only by AddFolder all count as folders. A
  // trailing slash makes no difference.
  for (const char* folder : {"/", "/mem", "/mem/db/", "/mem/db/13001/SCHULE", "/mem/db/13002"}) {
    EXPECT_TRUE(IsDirectory(folder)) << folder;
    EXPECT_TRUE(PathExists(folder)) << folder;
  }
  EXPECT_FALSE(PathExists("/mem/db/13003"));
  EXPECT_FALSE(PathExists("/mem/db/13001/SCHULE/1300103.CSV"));
  // Names gives one level of a folder, files and folders together. "13002" is there although no
  // file lies under it, and the path may be given with or without its final slash.
  EXPECT_EQ(memory.Names("/mem/db"), (Names{"13001", "13002"}));
  EXPECT_EQ(memory.Names("/mem/"), (Names{"db", "program"}));
  EXPECT_EQ(memory.Names("/mem/db/13001/SCHULE/"), (Names{"1300102.CSV"}));
  // Removing the only file in a folder leaves the folder, since Put made it.
  memory.Remove("/mem/program/SSSA.SSD");
  EXPECT_FALSE(PathExists("/mem/program/SSSA.SSD"));
  EXPECT_TRUE(IsDirectory("/mem/program"));
}

// The disk is out of sight while memory files are in use, and back afterwards.
TEST(MemoryFiles, HideTheDiskWhileInUse) {
  // The file and its folder are real and visible before the store exists, so the failures inside
  // the block come from the store alone.
  test::TempDir dir;
  const std::string path = dir.Make("DATEI.CSV");
  test::WriteBytes(path, "x\r\n");
  {
    MemoryFiles memory;
    EXPECT_FALSE(PathExists(path));
    EXPECT_FALSE(IsDirectory(dir.Path()));
    LineReader reader(path);
    EXPECT_EQ(reader.Error(), ENOENT);
  }
  EXPECT_TRUE(PathExists(path));
  LineReader reader(path);
  std::string line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "x");
}

// What a file of memory gives at one read and whether reading it fails at its end reach every
// reader that opens it by its path.
TEST(MemoryFiles, ShortReadsAndAFailingReadReachTheReader) {
  // The store lives to the end of the test, so the second reader below still reads from memory.
  MemoryFiles memory;
  const std::string path = "/mem/db/13001/SCHULE/1300102.CSV";
  memory.Put(path, "eins;1\r\nzwei;2\r\ndrei");
  // One chunk size for the whole store: each read gives 3 bytes, so "eins;1" and every later line
  // is put together across reads.
  memory.SetReadChunk(3);
  // The failure comes when the bytes run out, after "drei" but before it ends in a line break.
  memory.SetReadError(path, EIO);
  EXPECT_EQ(memory.ReadError("/mem/db/13001/SCHULE/1300102.CSV"), EIO);
  std::vector<std::string> lines;
  {
    LineReader reader(path);
    std::string line;
    while (reader.Next(line)) lines.push_back(line);
    EXPECT_EQ(reader.Error(), EIO);
  }
  // "drei" has no line end yet when the read fails, so it is dropped rather than given as a line.
  EXPECT_EQ(lines, (Names{"eins;1", "zwei;2"})) << "the line the failure cut off is not given";

  // A read error of 0 clears the failure, and the same bytes then give "drei" as the last line
  // without an end.
  memory.SetReadError(path, 0);
  EXPECT_EQ(memory.ReadError(path), 0);
  LineReader reader(path);
  std::string line;
  lines.clear();
  while (reader.Next(line)) lines.push_back(line);
  EXPECT_FALSE(reader.Failed());
  EXPECT_EQ(lines, (Names{"eins;1", "zwei;2", "drei"}));
}

// The stored spellings differ in case from the lookups below on purpose.
TEST(MemoryFiles, NamesResolveWithoutRegardToCase) {
  MemoryFiles memory;
  memory.Put("/mem/db/13001/schule/1300102.csv", "");
  memory.Put("/mem/db/13001/KLASSE/KL000100.CSV", "");
  // Every existing part of the path is matched without regard to case and comes back as stored,
  // for example "SCHULE" to "schule" and "kl000100.csv" to "KL000100.CSV".
  EXPECT_EQ(ResolvePath("/mem/db/13001/", "SCHULE/1300102.CSV"),
            "/mem/db/13001/schule/1300102.csv");
  EXPECT_EQ(ResolvePath("/mem/db/13001/", "klasse/kl000100.csv"),
            "/mem/db/13001/KLASSE/KL000100.CSV");
  // What is missing keeps the given spelling.
  EXPECT_EQ(ResolvePath("/mem/db/13001/", "LEHRER/1300100.CSV"),
            "/mem/db/13001/LEHRER/1300100.CSV");
}

// The \x81 byte checks that memory content goes through unchanged, with no change of text
// encoding.
TEST(MemoryFiles, ReadAsFilesAre) {
  MemoryFiles memory;
  memory.Put("/mem/LEHRER.CSV", "1;M\x81ller\r\n2;Schmidt");
  memory.AddFolder("/mem/SCHULE");
  LineReader reader("/mem/LEHRER.CSV");
  std::string line;
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "1;M\x81ller");
  ASSERT_TRUE(reader.Next(line));
  EXPECT_EQ(line, "2;Schmidt");
  EXPECT_FALSE(reader.Next(line));
  EXPECT_FALSE(reader.Failed());
  // A path that ends in a slash and names a memory folder fails as a folder on disk does.
  EXPECT_EQ(LineReader("/mem/SCHULE/").Error(), EISDIR);
  EXPECT_EQ(LineReader("/mem/FEHLT.CSV").Error(), ENOENT);

  // The "alt" content is replaced as a whole, not appended to, when the read succeeds.
  std::string content = "alt";
  EXPECT_EQ(ReadWholeFile("/mem/LEHRER.CSV", content), 0);
  EXPECT_EQ(content, "1;M\x81ller\r\n2;Schmidt");
  EXPECT_EQ(ReadWholeFile("/mem/FEHLT.CSV", content), ENOENT);
}

// Only the folder exists at first, so the first CreateNewFile is the one that makes the file.
TEST(MemoryFiles, NewFilesAreCreatedInMemoryOnly) {
  MemoryFiles memory;
  memory.AddFolder("/mem/program");
  EXPECT_EQ(CreateNewFile("/mem/program/BOG1TAB2.TBD", "19;10;Titel\r\n"), 0);
  // An existing file is not overwritten: the second call returns EEXIST and the content stays as
  // first written, as checked below.
  EXPECT_EQ(CreateNewFile("/mem/program/BOG1TAB2.TBD", "anders"), EEXIST);
  EXPECT_EQ(CreateNewFile("/mem/program", "x"), EEXIST);
  EXPECT_EQ(CreateNewFile("/mem/fehlt/BOG1TAB2.TBD", "x"), ENOENT);
  ASSERT_NE(memory.File("/mem/program/BOG1TAB2.TBD"), nullptr);
  EXPECT_EQ(*memory.File("/mem/program/BOG1TAB2.TBD"), "19;10;Titel\r\n");
}

// A loader on memory files gives what it gives on the same files on disk.
TEST(MemoryFiles, KeyRowsLoadAsFromDisk) {
  // The last line has an empty code, so both loads must deal with it in the same way.
  const std::string bytes = "01;Grundschule\r\n02;Regionale Schule\r\n;ohne Code\r\n";
  test::TempDir dir;
  test::WriteBytes(dir.Make("SSSA.SSD"), bytes);
  RecordingPort port;
  TableGrid fromDisk(3, 2, 1, 64);
  ASSERT_TRUE(LoadKeyRows(fromDisk, dir.Path(), "SSSA.SSD", "Schlüssel\n", true, port));

  MemoryFiles memory;
  // The memory name is in lower case while the loader asks for "SSSA.SSD", so this load also
  // checks case-insensitive lookup through the loader.
  memory.Put("/mem/program/sssa.ssd", bytes);
  TableGrid fromMemory(3, 2, 1, 64);
  ASSERT_TRUE(LoadKeyRows(fromMemory, "/mem/program/", "SSSA.SSD", "Schlüssel\n", true, port));
  EXPECT_TRUE(port.Messages().empty());
  // Both grids are compared cell by cell, so any difference between disk and memory reading shows
  // up at its column and row.
  ASSERT_EQ(fromMemory.RowCount(), 5);
  ASSERT_EQ(fromDisk.RowCount(), 5);
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 3; ++col) {
      EXPECT_EQ(fromMemory.Cell(col, row), fromDisk.Cell(col, row)) << col << "," << row;
    }
  }
  EXPECT_EQ(fromMemory.Cell(1, 3), "Regionale Schule");
}

}  // namespace
}  // namespace tab
