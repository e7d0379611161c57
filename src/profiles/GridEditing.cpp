// Editing the profile grid in place: check boxes in the on/off columns, the drop-down over the name and
// version columns, by the mouse and by the keyboard alike.
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/settings/ChoiceList.h"
#include "profiles/CellText.h"
#include "profiles/ProfileGrid.h"

namespace kavel {

namespace {
bool IsCheckColumn(int col) {
  return col == profiles::kScanner || col == profiles::kFiscal;
}

// The settings' choice list behind a name or version column; null for any other column.
const std::wstring* ChoiceListOf(const TForm1& form, int col) {
  switch (col) {
    case profiles::kScannerName:
      return &form.ScanersList;
    case profiles::kFiscalName:
      return &form.KKMsList;
    case profiles::kScale:
      return &form.ScaleVersionList;
    case profiles::kScaleName:
      return &form.ScalesList;
    default:
      return nullptr;
  }
}
}  // namespace

void TForm1::StringGrid1DrawCell(TObject* /*Sender*/, int ACol, int ARow, TRect Rect,
                                 TGridDrawState /*State*/) {
  if (!IsCheckColumn(ACol) || ARow < 1 || StringGrid1.Cells[ACol][1].get().empty()) return;
  if (StringGrid1.View.Canvas == nullptr) return;
  const int top = Rect.top + Rect.Height() / 2 - 6;
  const TRect box{Rect.left + 2, top, Rect.left + 2 + 12, top + 12};
  StringGrid1.View.Canvas->DrawCheckBox(box, TrimmedText(StringGrid1.Cells[ACol][ARow]) != L"0");
}

void TForm1::StringGrid1MouseUp(TObject* /*Sender*/, TMouseButton Button, TShiftState /*Shift*/, int X,
                                int Y) {
  if (StringGrid1.Cells[profiles::kProfileId][1].get().empty() || Button == TMouseButton::mbRight) return;
  int col = -1;
  int row = -1;
  StringGrid1.MouseToCell(X, Y, col, row);
  if (col < 1 || row < 1) return;

  if (IsCheckColumn(col)) {
    std::wstring text = TrimmedText(StringGrid1.Cells[col][row]);
    if (text == L"0") {
      text = L"1";
    } else if (text == L"1") {
      text = L"0";
    }
    StringGrid1.Cells[col][row] = text;
    StringGrid1.Repaint();
    return;
  }

  const std::wstring* list = ChoiceListOf(*this, col);
  if (list == nullptr) return;
  // Only a left press moves the current cell; the pick must land in the cell under the drop-down
  // whichever button opened it.
  StringGrid1.SetCurrentCell(col, row);

  const std::wstring text = TrimmedText(StringGrid1.Cells[col][row]);
  const std::vector<std::wstring> items = ParseChoiceList(*list);
  cbx1.Items = items;
  cbx1.ItemIndex = items.empty() ? -1 : 0;
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) {
      cbx1.ItemIndex = static_cast<int>(i);
      break;
    }
  }

  // cbx1 belongs to the window itself, not to the page that holds the grid.
  const TRect cell = StringGrid1.CellRect(col, row);
  const TPoint place = StringGrid1.ClientToParent({cell.left, cell.top}, *cbx1.Parent());
  cbx1.SetBounds(place.x, place.y, cell.Width(), cell.Height());
  cbx1.DroppedDown = true;
  cbx1.Visible = true;
}

void TForm1::cbx1Click(TObject* /*Sender*/) {
  StringGrid1.Cells[StringGrid1.Col()][StringGrid1.Row()] = cbx1.Text();
  cbx1.Visible = false;
}

void TForm1::StringGrid1MouseMove(TObject* /*Sender*/, TShiftState /*Shift*/, int /*X*/, int /*Y*/) {
  if (cbx1.Visible) cbx1.Visible = false;
}

// Space on a check cell, and Enter, F4 or Alt+Down on a name or version cell, are a left click in the middle
// of the current cell: the release's own rules decide what it changes. Alt with Space or F4 stays the
// window's (its menu, its close).
void TForm1::StringGrid1KeyDown(TObject* Sender, VirtualKey& Key, TShiftState Shift) {
  const int col = StringGrid1.Col();
  const int row = StringGrid1.Row();
  const bool alt = (Shift & ssAlt) != 0;
  const bool toggles = Key == vkSpace && !alt && IsCheckColumn(col);
  const bool opens = ((Key == vkReturn || Key == vkF4) && !alt) || (Key == vkDown && alt);
  if (!toggles && !(opens && ChoiceListOf(*this, col) != nullptr)) return;
  Key = 0;
  const TRect cell = StringGrid1.CellRect(col, row);
  if (cell == TRect{}) return;  // not shown: no click could reach it either
  StringGrid1MouseUp(Sender, TMouseButton::mbLeft, 0, (cell.left + cell.right) / 2,
                     (cell.top + cell.bottom) / 2);
}

// Escape closes the drop-down without a pick: the cell keeps its text.
void TForm1::cbx1KeyDown(TObject* /*Sender*/, VirtualKey& Key, TShiftState /*Shift*/) {
  if (Key != vkEscape) return;
  Key = 0;
  cbx1.DroppedDown = false;
  cbx1.Visible = false;
}

}  // namespace kavel
