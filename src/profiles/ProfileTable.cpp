// The profile grid filled from RETAILHARDWAREPROFILE, at connect and by the reload button.
#include <string>

#include "app/Unit1.h"
#include "profiles/ProfileGrid.h"
#include "profiles/ProfileStatements.h"

namespace kavel {

namespace profiles {

void ClearProfileGrid(TStringGrid& grid) {
  // Row 1 stays even without profiles. Its empty cells tell the drawing and mouse handlers that
  // there is nothing to show or edit.
  grid.RowCount = 2;
  for (int col = 0; col < grid.ColCount; ++col) grid.Cells[col][1] = L"";
}

void HideChoiceDropDown(TComboBox& dropDown) {
  if (dropDown.DroppedDown) dropDown.DroppedDown = false;
  if (dropDown.Visible) dropDown.Visible = false;
}

}  // namespace profiles

// An Error is not caught here: while connecting, BitBtn1Click catches it and closes the connection
// again.
void TForm1::LoadProfiles() {
  using namespace profiles;
  HideChoiceDropDown(cbx1);
  ClearProfileGrid(StringGrid1);

  ADOQuery1.Close();
  // The index is bound as a parameter, not joined into the statement: "12" becomes "%12%", and an
  // empty index becomes "%%", which matches every id that is not null.
  ADOQuery1.SetSQL(kSelectProfiles, {ProfileIdPattern(IndexEdit.Text.get())});
  ADOQuery1.Open();

  int row = 0;
  while (!ADOQuery1.Eof()) {
    // The whole record is read before the grid changes, so a field that fails to read leaves no
    // half-filled row.
    const std::wstring id = ADOQuery1.FieldAsString(L"PROFILEID");
    const int scanner = ADOQuery1.FieldAsInteger(L"SCANNER");
    const std::wstring scannerName = ADOQuery1.FieldAsString(L"SCANNERDEVICENAME");
    const int fiscal = ADOQuery1.FieldAsInteger(L"FISCALPRINTER");
    const std::wstring fiscalName = ADOQuery1.FieldAsString(L"FISCALPRINTERDEVICENAME");
    const int scale = ADOQuery1.FieldAsInteger(L"SCALE");
    const std::wstring scaleName = ADOQuery1.FieldAsString(L"SCALEDEVICENAME");

    ++row;
    // The first profile takes the empty row left by the clearing; the grid grows from the second
    // on, when row 2 needs a RowCount of 3.
    if (StringGrid1.RowCount < row + 1) StringGrid1.RowCount = StringGrid1.RowCount + 1;
    StringGrid1.Cells[kProfileId][row] = id;
    StringGrid1.Cells[kScanner][row] = std::to_wstring(scanner);
    StringGrid1.Cells[kScannerName][row] = scannerName;
    StringGrid1.Cells[kFiscal][row] = std::to_wstring(fiscal);
    StringGrid1.Cells[kFiscalName][row] = fiscalName;
    // The save button's ScaleValue turns the off text back into 0; a scale of 2 is shown as "2".
    StringGrid1.Cells[kScale][row] = scale == 0 ? std::wstring(kScaleOffText) : std::to_wstring(scale);
    StringGrid1.Cells[kScaleName][row] = scaleName;
    ADOQuery1.Next();
  }
  ADOQuery1.Close();
}

void TForm1::BitBtn5Click(TObject* /*Sender*/) {
  LoadProfiles();
}

}  // namespace kavel
