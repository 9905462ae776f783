#pragma once
// The writers of tabellario-export that need large libraries, each in a module of its own that
// the tool loads only for its format: Qt for PDF, the workbook library (with the zip and crypto
// libraries behind it) for xlsx. The tool starts without them for every other format.
#include <cstddef>
#include <cstring>

#include "export/table_files.hpp"
#include "records/table_grid.hpp"

// The modules' file names; they lie beside the program (build tree) or in ../lib/tabellario/.
inline constexpr const char* kPdfModuleName = "tabellario-export-pdf.so";
inline constexpr const char* kPdfModuleEntry = "tabellario_write_pdf";
inline constexpr const char* kXlsxModuleName = "tabellario-export-xlsx.so";
inline constexpr const char* kXlsxModuleEntry = "tabellario_write_xlsx";

// Each entry returns 0 when the file is written, 1 on failure with the German reason in `error`
// (cut to `errorSize`).

// Writes the grid as the window prints it. Runs Qt without a display.
extern "C" int tabellario_write_pdf(const tab::TableGrid* grid, const char* school,
                                    const char* sheet, const char* table, const char* path,
                                    char* error, std::size_t errorSize);
using TabellarioWritePdf = decltype(&tabellario_write_pdf);

// Writes the grid as the window's Excel export does, its worksheet named `sheet`.
extern "C" int tabellario_write_xlsx(const tab::TableGrid* grid, const char* sheet,
                                     const char* path, char* error, std::size_t errorSize);
using TabellarioWriteXlsx = decltype(&tabellario_write_xlsx);

// A module's answer to the tool for the outcome of a writer.
inline int ModuleAnswer(const tab::ExportResult& result, char* error, std::size_t errorSize) {
  if (result.ok) return 0;
  if (errorSize > 0) {
    std::strncpy(error, result.error.c_str(), errorSize - 1);
    error[errorSize - 1] = '\0';
  }
  return 1;
}
