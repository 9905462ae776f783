#pragma once
// A table grid as an Excel workbook, as the window exports it. A layer of its own: the workbook
// library brings zip and crypto libraries along, which a program that writes no workbook does
// not load.
#include <string>

#include "export/table_files.hpp"
#include "records/table_grid.hpp"

namespace tab {

// The used extent of the grid as an Excel workbook of one worksheet named `sheetName` (cut to
// what Excel allows): every cell a text cell, the fixed rows and columns bold and frozen, the
// column widths of the grid. Written row by row in the library's constant-memory mode.
ExportResult WriteXlsx(const TableGrid& grid, const std::string& path, const std::string& sheetName,
                       const ExportProgress& progress = {});

// The largest sheet an Excel workbook holds.
inline constexpr int kXlsxMaxRows = 1048576;
inline constexpr int kXlsxMaxCols = 16384;

// A worksheet name Excel accepts: at most 31 characters, none of []:*?/\ (UTF-8 in and out).
std::string XlsxSheetName(const std::string& name);

}  // namespace tab
