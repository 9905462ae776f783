/*
 * Exported C entry point that writes the grid to an XLSX sheet of the given name and answers
 * through ModuleAnswer.
 */
#include "tools/export/export_modules.hpp"

#include "export/xlsx_file.hpp"

extern "C" __attribute__((visibility("default"))) int tabellario_write_xlsx(
    const tab::TableGrid* grid, const char* sheet, const char* path, char* error,
    std::size_t errorSize) {
  return ModuleAnswer(tab::WriteXlsx(*grid, path, sheet), error, errorSize);
}
