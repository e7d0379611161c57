// The save button: every row of the profile grid written back, one update per row.
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/DecimalInteger.h"
#include "platform/Error.h"
#include "profiles/CellText.h"
#include "profiles/ProfileGrid.h"
#include "profiles/ProfileStatements.h"

namespace kavel {

namespace {
// "Выкл." as loaded and "Выкл" as picked from the list both mean no scale.
int ScaleValue(const std::wstring& cell) {
  return cell.find(L"Выкл") != std::wstring::npos ? 0 : ReadDecimalInteger(cell, EdgeSpaces::Refused);
}
}  // namespace

void TForm1::BitBtn2Click(TObject* /*Sender*/) {
  using namespace profiles;
  try {
    for (int row = 1; row < StringGrid1.RowCount; ++row) {
      const auto cell = [this, row](int col) -> const std::wstring& {
        return StringGrid1.Cells[col][row].get();
      };
      // Every cell is read before the statement is touched, so a row that cannot be read sends nothing.
      std::vector<DbValue> values{ReadDecimalInteger(cell(kScanner), EdgeSpaces::Refused),
                                  cell(kScannerName),
                                  ReadDecimalInteger(cell(kFiscal), EdgeSpaces::Refused),
                                  cell(kFiscalName),
                                  ScaleValue(cell(kScale)),
                                  cell(kScaleName),
                                  cell(kProfileId)};
      ADOQuery1.Close();
      ADOQuery1.SetSQL(kUpdateProfile, std::move(values));
      ADOQuery1.ExecSQL();
    }
    StatusBar1.SimpleText = L"Изменения успешно внесены в БД!";
  } catch (const Error& error) {
    // Rows before the failing one stay written; the save can simply be repeated.
    StatusBar1.SimpleText = error.Message();
  }
}

}  // namespace kavel
