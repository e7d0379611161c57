// The grid's drop-down when its list changes its selection as it closes. Windows' list may do so: closed by
// CB_SHOWDROPDOWN while the user browses it, it takes the item it highlights and tells its parent, as after a
// choice by the keyboard. Wine's keeps its selection and says nothing, so the real window alone would never
// show a drop-down that takes such a notification, arriving as it is hidden, for a pick.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/FormFixture.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

// The real drop-down list with Windows' way of closing, put in front of its own procedure (and of the
// binding's subclass) for as long as it lives.
class ListThatSelectsAsItCloses {
 public:
  explicit ListThatSelectsAsItCloses(HWND combo) : combo_(combo) {
    ::SetWindowSubclass(combo_, &Procedure, kId, reinterpret_cast<DWORD_PTR>(this));
  }
  ListThatSelectsAsItCloses(const ListThatSelectsAsItCloses&) = delete;
  ListThatSelectsAsItCloses& operator=(const ListThatSelectsAsItCloses&) = delete;
  ~ListThatSelectsAsItCloses() { ::RemoveWindowSubclass(combo_, &Procedure, kId); }

  // How often closing the list changed its selection.
  int Changes() const { return changes_; }

 private:
  static constexpr UINT_PTR kId = 0x4B4C;

  static LRESULT CALLBACK Procedure(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR /*id*/,
                                    DWORD_PTR self) {
    auto& list = *reinterpret_cast<ListThatSelectsAsItCloses*>(self);
    if (message != CB_SHOWDROPDOWN) return ::DefSubclassProc(combo, message, wParam, lParam);
    const bool wasOpen = ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
    if (wParam != FALSE) {
      const LRESULT result = ::DefSubclassProc(combo, message, wParam, lParam);
      if (!wasOpen) list.selectedWhenOpened_ = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
      return result;
    }
    COMBOBOXINFO parts{};
    parts.cbSize = sizeof parts;
    const LRESULT highlighted =
        wasOpen && ::GetComboBoxInfo(combo, &parts) ? ::SendMessageW(parts.hwndList, LB_GETCURSEL, 0, 0) : -1;
    const LRESULT result = ::DefSubclassProc(combo, message, wParam, lParam);
    if (highlighted >= 0 && highlighted != list.selectedWhenOpened_) {
      ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(highlighted), 0);
      ++list.changes_;
      ::SendMessageW(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    }
    return result;
  }

  HWND combo_;
  LRESULT selectedWhenOpened_ = -1;
  int changes_ = 0;
};

// How the user leaves the open list after browsing it, and what the cell then holds.
struct Leaving {
  const char* how;
  WPARAM key;                // a key pressed in the drop-down; none: the mouse moves over the grid
  bool changesTheSelection;  // the list is closed by CB_SHOWDROPDOWN, where it changes its selection
  const wchar_t* cellAfter;
};

void PrintTo(const Leaving& c, std::ostream* out) {
  *out << c.how;
}

class DropDownWineTest : public ::testing::TestWithParam<Leaving>, protected FakePlatform {
 protected:
  void TearDown() override { window_.Close(); }

  void Pump() { toolkit_.ProcessMessages(); }
  HWND Hwnd(const TControl& control) const { return window_.Hwnd(control); }

  WindowToolkit toolkit_;
  Ports windowPorts_ = ports.With(toolkit_);
  RealWindow window_{toolkit_, windowPorts_};
};

TEST_P(DropDownWineTest, OnlyAChoiceOfTheUserIsAPick) {
  const Leaving& c = GetParam();
  query.table = {{L"680011-01", 0, L"Honeywell", 1, L"Штрих", 2, L""}};
  TForm1& form = window_.Open();
  ::SendMessageW(Hwnd(form.BitBtn1), BM_CLICK, 0, 0);
  Pump();
  ClickTab(Hwnd(form.PageControl1), 1);
  Pump();
  HWND grid = Hwnd(form.StringGrid1);
  HWND combo = Hwnd(form.cbx1);
  const ListThatSelectsAsItCloses list(combo);

  // "Штрих", the last fiscal register: its list opens over the cell, and the user browses up to "ИСКРА".
  const auto center = static_cast<LPARAM>(::SendMessageW(grid, win32::KGM_CELLCENTER, MAKEWPARAM(4, 1), 0));
  ASSERT_NE(center, -1);
  ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, center);
  ::SendMessageW(grid, WM_LBUTTONUP, 0, center);
  Pump();
  ASSERT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  ::SendMessageW(combo, WM_KEYDOWN, VK_UP, 0);

  if (c.key != 0) {
    ::SendMessageW(combo, WM_KEYDOWN, c.key, 0);
  } else {
    ::SendMessageW(grid, WM_MOUSEMOVE, 0, center);
  }
  Pump();

  EXPECT_EQ(list.Changes(), c.changesTheSelection ? 1 : 0);
  EXPECT_EQ(CellText(grid, 4, 1), c.cellAfter);
  EXPECT_FALSE(::IsWindowVisible(combo));
  EXPECT_TRUE(toolkit_.errorBoxes.empty());
}

INSTANTIATE_TEST_SUITE_P(Leavings, DropDownWineTest,
                         ::testing::Values(Leaving{"Escape", VK_ESCAPE, true, L"Штрих"},
                                           Leaving{"MouseMoveOverTheGrid", 0, true, L"Штрих"},
                                           // The one choice of the user: the list closes by itself.
                                           Leaving{"Enter", VK_RETURN, false, L"ИСКРА"}),
                         [](const ::testing::TestParamInfo<Leaving>& info) { return info.param.how; });

}  // namespace
}  // namespace kavel::test
