#pragma once
// The columns of the profile grid, one hardware profile per row from row 1 on.
#include "app/model/Controls.h"
#include "app/model/StringGrid.h"

namespace kavel::profiles {

enum Column : int {
  kProfileId = 0,
  kScanner = 1,
  kScannerName = 2,
  kFiscal = 3,
  kFiscalName = 4,
  kScale = 5,
  kScaleName = 6,
};

// The cell text of a scale version of 0: the scale is off.
inline constexpr wchar_t kScaleOffText[] = L"Выкл.";

// Back to the grid without profiles: the header row and one empty row.
void ClearProfileGrid(TStringGrid& grid);

// Closes and hides the drop-down of the name and version cells, before the rows it was opened on go: a pick
// may only ever land in a cell of those rows.
void HideChoiceDropDown(TComboBox& dropDown);

}  // namespace kavel::profiles
