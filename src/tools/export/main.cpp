// tabellario-export: sets up and loads one table exactly as the window does and writes it to
// standard output, for people who want a table as a file and for end-to-end tests.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/program_directory.hpp"
#include "app/session.hpp"
#include "app/window_layout.hpp"
#include "export/json_export.hpp"
#include "export/output_sink.hpp"
#include "export/table_files.hpp"
#include "export/table_writer.hpp"
#include "records/error_text.hpp"
#include "tools/export/export_arguments.hpp"
#include "tools/export/export_modules.hpp"

namespace {

int UsageError(const std::string& message) {
  std::cerr << "tabellario-export: " << message << "\n\n" << tab::kExportUsage;
  return 2;
}

// Records which grids the run touched, in the order they were first touched.
class RecordingView : public tab::SessionView {
 public:
  void StatusSchoolNumber(const std::string& number) override { school = number; }
  std::string school;
  void GridAboutToChange(tab::GridId grid) override {
    for (tab::GridId seen : grids) {
      if (seen == grid) return;
    }
    grids.push_back(grid);
  }
  std::vector<tab::GridId> grids;
};

int OutputError(const std::string& path, const std::string& reason) {
  std::cerr << "tabellario-export: " << tab::ExportFailureText(path, reason) << '\n';
  return 1;
}

// JSON and the table writers' formats stream through one buffered output, row by row: to standard
// output, or to the file under a temporary name renamed when complete.
int Stream(const std::string& path, const std::function<void(tab::OutputSink&)>& write) {
  if (path.empty()) {
    tab::OutputSink out(STDOUT_FILENO);
    write(out);
    if (out.Finish()) return 0;
    std::cerr << "tabellario-export: " << out.ErrorMessage() << '\n';
    return 1;
  }
  tab::PendingFile file(path);
  if (!file.Create()) return OutputError(path, file.Error());
  tab::OutputSink out(file.Descriptor());
  write(out);
  if (!out.Finish()) return OutputError(path, tab::ErrorText(out.Error()));
  return file.Commit() ? 0 : OutputError(path, file.Error());
}

std::string SheetCaption(tab::SheetId sheet) {
  for (const tab::SheetPageDesign& page : tab::SheetPages()) {
    if (page.sheet == sheet) return page.caption;
  }
  return {};
}

std::string TableCaption(tab::SheetId sheet, int table) {
  for (const tab::TablePageDesign& page : tab::TablePages()) {
    if (page.sheet == sheet && page.table == table) return page.caption;
  }
  return "Tabelle " + std::to_string(table);
}

// A writer with large libraries behind it is a module, loaded only for its format: beside the
// program (build tree) or in ../lib/tabellario/ (installed). Null, with the German reason, when
// it is missing or incomplete. A module stays loaded: Qt does not take well to being unloaded.
void* ModuleEntry(const char* name, const char* entry, const char* part, std::string& reason) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  void* module = nullptr;
  for (const std::filesystem::path& candidate :
       {self.parent_path() / name,
        self.parent_path().parent_path() / "lib" / "tabellario" / name}) {
    module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module != nullptr) break;
  }
  if (module == nullptr) {
    reason = std::string("Der ") + part + "-Teil des Programms (" + name +
             ") fehlt oder kann nicht geladen werden.";
    return nullptr;
  }
  void* const function = dlsym(module, entry);
  if (function == nullptr) {
    reason = std::string("Der ") + part + "-Teil des Programms ist unvollständig.";
  }
  return function;
}

// Runs a module's writer: `write` calls it with room for the reason of a failure.
template <typename Entry, typename Call>
int WriteWithModule(const char* name, const char* entry, const char* part, const std::string& path,
                    Call write) {
  std::string reason;
  const auto function = reinterpret_cast<Entry>(ModuleEntry(name, entry, part, reason));
  if (function == nullptr) return OutputError(path, reason);
  char error[1024] = {};
  return write(function, error, sizeof error) == 0 ? 0 : OutputError(path, error);
}

}  // namespace

int main(int argc, char** argv) {
  const tab::ExportArguments arguments = tab::ParseExportArguments({argv + 1, argv + argc});
  switch (arguments.action) {
    case tab::ExportArguments::Action::Help:
      std::cout << tab::kExportUsage;
      return 0;
    case tab::ExportArguments::Action::Version:
      std::cout << tab::VersionLine("tabellario-export") << '\n';
      return 0;
    case tab::ExportArguments::Action::UsageError:
      return UsageError(arguments.error);
    case tab::ExportArguments::Action::Run:
      break;
  }

  tab::RecordingPort port;
  const std::string programDir = tab::PrepareProgramDirectory(arguments.programDir, port);
  RecordingView view;
  tab::Session session(port, view);
  session.Create(programDir);
  // The schools and classes of the settings' data base and school are not looked for where
  // another data base or school is chosen next: its lists replace them unread.
  session.StartUp({.schools = !arguments.haveDatabase, .classes = !arguments.haveSchool});
  if (arguments.haveDatabase) session.DataBaseChosen(arguments.database, false);
  if (arguments.haveSchool) session.SchoolSelectorChanged(arguments.school, false);
  if (arguments.haveClass) {
    const auto& classes = session.Paths().classes;
    int index = -1;
    for (std::size_t i = 0; i < classes.size(); ++i) {
      if (classes[i] == arguments.classId) index = static_cast<int>(i);
    }
    if (index < 0) {
      return UsageError("Klasse " + arguments.classId + " ist in der Klassenliste nicht vorhanden");
    }
    session.Paths().selectedClass = index;
  }
  session.SetCurrent(arguments.sheet, arguments.table);
  session.Dispatch(arguments.sheet, arguments.table);
  for (const tab::ButtonId button : arguments.buttons) session.RunButton(button);

  // JSON holds every grid the run touched and every message; the other formats the last grid.
  if (arguments.format == "json") {
    return Stream(arguments.output, [&](tab::OutputSink& out) {
      tab::WriteExportJson(out, session, view.grids, port.Messages());
    });
  }
  if (view.grids.empty()) {
    std::cerr << "tabellario-export: keine Tabelle geladen\n";
    return 1;
  }
  const tab::TableGrid& grid = session.Grid(view.grids.back());
  if (const tab::TableWriter* writer = tab::FindTableWriter(arguments.format)) {
    return Stream(arguments.output,
                  [&](tab::OutputSink& out) { writer->Write(tab::TableSource(grid), out); });
  }
  const std::string table = TableCaption(arguments.sheet, arguments.table);
  const char* const path = arguments.output.c_str();
  if (arguments.format == "xlsx") {
    return WriteWithModule<TabellarioWriteXlsx>(
        kXlsxModuleName, kXlsxModuleEntry, "Excel", arguments.output,
        [&](TabellarioWriteXlsx write, char* error, std::size_t size) {
          return write(&grid, table.c_str(), path, error, size);
        });
  }
  const std::string sheet = SheetCaption(arguments.sheet);
  return WriteWithModule<TabellarioWritePdf>(
      kPdfModuleName, kPdfModuleEntry, "PDF", arguments.output,
      [&](TabellarioWritePdf write, char* error, std::size_t size) {
        return write(&grid, view.school.c_str(), sheet.c_str(), table.c_str(), path, error, size);
      });
}
