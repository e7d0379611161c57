// The keyboard focus as the user meets it: Tab and Shift+Tab typed for real move it in the form's order, the
// window gives it back where it was when the user comes back to it from another window, and it is always
// shown: every control that takes it shows where it is, also once the system has asked the window to hide its
// focus cues, as it does when the window was reached by the mouse.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakePlatform.h"
#include "platform/UniqueHandle.h"
#include "ui/win32/display/Dpi.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "ui/win32/window/FormWindowStyle.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

// The pixels that differ between two pictures of one window, within the rectangle.
int Differing(const Image& a, const Image& b, const RECT& within) {
  int count = 0;
  for (int y = within.top; y < within.bottom && y < a.height; ++y) {
    for (int x = within.left; x < within.right && x < a.width; ++x) count += a.At(x, y) != b.At(x, y) ? 1 : 0;
  }
  return count;
}

// A key going down or up, as the keyboard sends it.
INPUT Key(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

void DestroyTopWindow(HWND window) {
  ::DestroyWindow(window);
}
using TopWindow = UniqueHandle<HWND, &DestroyTopWindow, &NullOf<HWND>>;

class FocusTest : public RealWindowTest<FakePlatform> {
 protected:
  // Keys typed through the system's input into the foreground window: the key state that the window reads is
  // the one the keys left, as on a real keyboard (a posted WM_KEYDOWN leaves it as it was).
  void Type(std::vector<INPUT> keys) {
    ASSERT_EQ(::SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT)), keys.size());
    Pump();
  }
  void Activate(HWND window) {
    ::SetForegroundWindow(window);
    Pump();
    ASSERT_EQ(::GetForegroundWindow(), window);
  }

  // What the screen shows of the control, freshly painted.
  Image Shot(HWND control) {
    ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    Pump();
    return CaptureFromScreen(control);
  }
  // The control's picture without the focus and with it.
  std::pair<Image, Image> WithoutAndWithFocus(HWND control, HWND elsewhere) {
    ::SetFocus(elsewhere);
    Pump();
    Image without = Shot(control);
    ::SetFocus(control);
    Pump();
    EXPECT_EQ(::GetFocus(), control);
    return {without, Shot(control)};
  }
};

TEST_F(FocusTest, EveryControlShowsTheFocusAlsoWhenTheSystemAskedToHideTheCues) {
  query.table = {{L"680011-01", 1, L"Honeywell", 0, L"АТОЛ", 0, L""}};
  TForm1& f = window_.Open();
  HWND main = window_.Main();
  ::SetForegroundWindow(main);
  ::SendMessageW(Hwnd(f.BitBtn1), BM_CLICK, 0, 0);  // connected: the buttons that want it are enabled
  Pump();
  // What the system does to a window that the mouse activated.
  for (const WORD action : {WORD{UIS_INITIALIZE}, WORD{UIS_SET}})
    ::SendMessageW(main, WM_CHANGEUISTATE, MAKEWPARAM(action, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  Pump();

  const UINT dpi = win32::DpiFunctions::OfSystem().ForWindow(main);
  HWND elsewhere = Hwnd(f.StatusBar1);
  struct Place {
    const TControl* control;
    int page;
  };
  const Place places[] = {{&f.BitBtn1, 0},     {&f.Button3, 0}, {&f.PageControl1, 0},
                          {&f.StringGrid1, 1}, {&f.BitBtn5, 1}, {&f.BitBtn2, 1}};
  for (const Place& p : places) {
    SCOPED_TRACE(testing::Message() << p.control->Name());
    test::ClickTab(Hwnd(f.PageControl1), p.page);
    Pump();
    HWND control = Hwnd(*p.control);
    ASSERT_TRUE(::IsWindowVisible(control));
    ASSERT_TRUE(::IsWindowEnabled(control));
    EXPECT_EQ(::SendMessageW(control, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS, 0);
    const auto [without, with] = WithoutAndWithFocus(control, elsewhere);
    RECT whole{};
    ::GetWindowRect(control, &whole);
    ::OffsetRect(&whole, -whole.left, -whole.top);
    EXPECT_GT(Differing(without, with, whole), 0);
    if (p.control->Kind() == ControlKind::BitBtn || p.control->Kind() == ControlKind::Button) {
      // The dotted rectangle just inside the button's edge.
      const int inset = win32::Scale(4, dpi);
      const RECT top{inset + 2, inset, whole.right - inset - 2, inset + 1};
      EXPECT_GT(Differing(without, with, top), 0);
    }
  }

  // The grid's current cell is framed while the grid has the focus.
  HWND grid = Hwnd(f.StringGrid1);
  RECT cell{};
  ASSERT_TRUE(::SendMessageW(grid, win32::KGM_CELLRECT, MAKEWPARAM(0, 1), reinterpret_cast<LPARAM>(&cell)));
  const auto [without, with] = WithoutAndWithFocus(grid, elsewhere);
  POINT inClient{0, 0};
  ::ClientToScreen(grid, &inClient);
  RECT frame{};
  ::GetWindowRect(grid, &frame);
  ::OffsetRect(&cell, inClient.x - frame.left, inClient.y - frame.top);
  const RECT topEdge{cell.left, cell.top, cell.right, cell.top + 1};
  EXPECT_GT(Differing(without, with, topEdge), 0);
}

TEST_F(FocusTest, TabMovesTheFocusForwardAndShiftTabBackAsTheShiftKeyIsHeld) {
  TForm1& f = window_.Open();
  Activate(window_.Main());
  struct Case {
    const char* what;
    bool shiftHeld;
    bool shiftToggled;  // the Shift key's toggle bit, which every press of it turns over
    const TControl* to;
  };
  // The toggle bit ends as a fresh logon has it: off.
  const Case cases[] = {{"Tab, the toggle bit on", false, true, &f.ServerEdit},
                        {"Shift+Tab, the toggle bit on", true, true, &f.PassSaEdit},
                        {"Shift+Tab", true, false, &f.PassSaEdit},
                        {"Tab", false, false, &f.ServerEdit}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (((::GetKeyState(VK_SHIFT) & 1) != 0) != c.shiftToggled)
      Type({Key(VK_SHIFT, false), Key(VK_SHIFT, true)});
    ASSERT_EQ((::GetKeyState(VK_SHIFT) & 1) != 0, c.shiftToggled);
    ::SetFocus(Hwnd(f.BitBtn1));  // between the password and the server in the order
    std::vector<INPUT> keys = {Key(VK_TAB, false), Key(VK_TAB, true)};
    if (c.shiftHeld) {
      keys.insert(keys.begin(), Key(VK_SHIFT, false));
      keys.push_back(Key(VK_SHIFT, true));
    }
    Type(keys);
    EXPECT_EQ(::GetFocus(), Hwnd(*c.to)) << "expected " << c.to->Name();
  }
}

// The user switches to another window and back (Alt+Tab): the window is deactivated for real, and activated
// again with the focus where it was.
TEST_F(FocusTest, BackFromAnotherWindowTheFocusIsWhereItWas) {
  TForm1& f = window_.Open();
  const TopWindow other(::CreateWindowExW(0, L"STATIC", L"another program", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                          0, 0, 200, 100, nullptr, nullptr, ::GetModuleHandleW(nullptr),
                                          nullptr));
  ASSERT_TRUE(other);
  struct Case {
    const TControl* control;
    int page;
  };
  for (const Case& c : {Case{&f.ServerEdit, 0}, Case{&f.BitBtn1, 0}, Case{&f.StringGrid1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.control->Name());
    Activate(window_.Main());
    test::ClickTab(Hwnd(f.PageControl1), c.page);
    ::SetFocus(Hwnd(*c.control));
    Pump();
    ASSERT_EQ(::GetFocus(), Hwnd(*c.control));
    Activate(other.Get());
    ASSERT_NE(::GetFocus(), Hwnd(*c.control));
    Activate(window_.Main());
    EXPECT_EQ(::GetFocus(), Hwnd(*c.control));
  }
}

TEST(FocusCuesTest, ARequestToHideTheFocusCuesKeepsThemAndEverythingElseItAsks) {
  struct Case {
    WORD action, flags, kept;
  };
  const Case cases[] = {
      {UIS_SET, UISF_HIDEFOCUS, 0},
      {UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL, UISF_HIDEACCEL},
      {UIS_INITIALIZE, UISF_HIDEFOCUS | UISF_HIDEACCEL, UISF_HIDEACCEL},
      {UIS_SET, UISF_HIDEACCEL, UISF_HIDEACCEL},
      {UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL, UISF_HIDEFOCUS | UISF_HIDEACCEL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(win32::KeepingFocusCues(MAKEWPARAM(c.action, c.flags)), MAKEWPARAM(c.action, c.kept))
        << c.action << " " << c.flags;
}

}  // namespace
}  // namespace kavel::test
