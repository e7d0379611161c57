// The real window on the real database: TForm1 built with the Win32 binding, its database the ODBC port
// against the private PostgreSQL of tools/pg-test-server, driven by window messages on its real controls
// (button clicks, mouse presses on the string grid, picks in the drop-down) and checked on the server.
//
// The scratch row it edits keeps what the window saved, so that tools/db-tests can read it from outside
// once the program has ended; the test puts the row back to its first state before it starts.
#ifdef _WIN32
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/support/DbTestSupport.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::odbc {
namespace {

using namespace testing_support;
using test::CellText;
using test::RowCount;
using test::StatusLine;
using test::TextOf;

// The row that this test writes and tools/db-tests reads back.
constexpr wchar_t kScratchId[] = L"990001-03";

// The real toolkit records the error box instead of showing it: nothing may escape a handler here.
class ProfileWindowTest : public test::RealWindowTest<RealDatabaseWorld> {
 protected:
  void SetUp() override {
    if (!PrepareStand()) GTEST_SKIP() << kNoTestDatabase;
    observer.Open(ConnectionString(stand.password, L"680011", stand.host));
    SaveProfile(observer.query, {kScratchId, 0, L"", 0, L"", 0, L""});
  }
  // The server's settings; false when there is no server.
  bool PrepareStand() {
    auto read = ReadStand();
    if (!read) return false;
    stand = *read;
    // Pointer movements over the grid close the drop-down: keep the real pointer out of the window's way.
    ::SetCursorPos(0, 0);
    return true;
  }
  // What the user types: the edit control tells the binding, which tells the model.
  void Type(const TControl& field, const std::wstring& text) {
    ::SendMessageW(Hwnd(field), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    Pump();
  }
  void Click(const TControl& button) {
    ::SendMessageW(Hwnd(button), BM_CLICK, 0, 0);
    Pump();
  }
  void ClickTab(int index) {
    test::ClickTab(Hwnd(form_->PageControl1), index);
    Pump();
  }
  // A left click at the centre of a cell, as the mouse posts it.
  void ClickCell(int col, int row) {
    HWND grid = Hwnd(form_->StringGrid1);
    const auto centre = ::SendMessageW(grid, win32::KGM_CELLCENTER, MAKEWPARAM(col, row), 0);
    ASSERT_NE(centre, -1) << "cell " << col << ", " << row << " is not shown";
    ::PostMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(centre));
    Pump();
    ::PostMessageW(grid, WM_LBUTTONUP, 0, static_cast<LPARAM>(centre));
    Pump();
  }
  // A key as the keyboard sends it to the control that has the focus; with Alt, as a system key.
  void Press(WPARAM key) { Send(key, false); }
  void AltPress(WPARAM key) { Send(key, true); }
  void Send(WPARAM key, bool alt) {
    HWND focus = ::GetFocus();
    ASSERT_NE(focus, nullptr);
    const LPARAM down = 1 | (alt ? LPARAM{1} << 29 : 0);
    const LPARAM up = down | LPARAM{1} << 30 | LPARAM{1} << 31;
    ::PostMessageW(focus, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, down);
    ::PostMessageW(focus, alt ? WM_SYSKEYUP : WM_KEYUP, key, up);
    Pump();
  }
  void Press(WPARAM key, int times) {
    for (int i = 0; i < times; ++i) Press(key);
  }
  // Characters typed into the control that has the focus.
  void Typing(const std::wstring& text) {
    for (const wchar_t c : text) ::PostMessageW(::GetFocus(), WM_CHAR, c, 1);
    Pump();
  }
  // Tab until the control has the focus, in the form's focus order.
  void TabTo(const TControl& control) {
    for (int i = 0; i < 20 && ::GetFocus() != Hwnd(control); ++i) Press(VK_TAB);
    ASSERT_EQ(::GetFocus(), Hwnd(control)) << control.Name();
  }

  // A left click on an item of the drop-down's opened list.
  void ClickListItem(HWND combo, int item) {
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(::GetComboBoxInfo(combo, &info));
    RECT place{};
    ASSERT_NE(::SendMessageW(info.hwndList, LB_GETITEMRECT, item, reinterpret_cast<LPARAM>(&place)), LB_ERR);
    const LPARAM at = MAKELPARAM((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    ::PostMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
    Pump();
    ::PostMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
    Pump();
  }

  Stand stand;
  Session observer;  // to see what the window wrote
};

TEST_F(ProfileWindowTest, ACheckBoxToggledAndNamesPickedInTheRealGridAreSavedToTheServer) {
  Open();
  const TForm1& f = *form_;
  HWND grid = Hwnd(f.StringGrid1);
  HWND combo = Hwnd(f.cbx1);
  HWND status = Hwnd(f.StatusBar1);

  Type(f.IndexEdit, L"680011");
  Type(f.ServerEdit, stand.host);
  Type(f.PassSaEdit, stand.password + L"x");
  Click(f.BitBtn1);
  EXPECT_NE(StatusLine(status).find(L"password authentication failed for user \"sa\""), std::wstring::npos)
      << Printable(StatusLine(status));
  EXPECT_EQ(TextOf(Hwnd(f.BitBtn1)), L"Соеденить");
  EXPECT_FALSE(::IsWindowEnabled(Hwnd(f.BitBtn2)));

  Type(f.PassSaEdit, stand.password);
  Click(f.BitBtn1);
  ASSERT_EQ(TextOf(Hwnd(f.BitBtn1)), L"Отключить") << Printable(StatusLine(status));
  EXPECT_EQ(StatusLine(status), L"");
  EXPECT_EQ(RowCount(grid), 6);
  for (int row = 1; row < RowCount(grid); ++row) {
    if (CellText(grid, 0, row) == L"680011-01") {
      EXPECT_EQ(CellText(grid, 4, row), L"АТОЛ 30Ф");
    }
  }

  // The connect wants the site's index, which names the database; the scratch row is then loaded by the
  // reload button with its id as the index. The field is locked while connected, so the model takes it.
  form_->IndexEdit.Text = kScratchId;
  Click(f.BitBtn5);
  ASSERT_EQ(RowCount(grid), 2);
  ASSERT_EQ(CellText(grid, 0, 1), kScratchId);
  EXPECT_EQ(CellText(grid, 1, 1), L"0");
  EXPECT_EQ(CellText(grid, 4, 1), L"");

  ClickTab(1);
  ASSERT_TRUE(::IsWindowVisible(grid));

  ClickCell(1, 1);  // the scanner's check box
  EXPECT_EQ(CellText(grid, 1, 1), L"1");

  ClickCell(4, 1);  // the fiscal register's name: ",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих"
  ASSERT_TRUE(::IsWindowVisible(combo));
  ASSERT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  ClickListItem(combo, 3);
  EXPECT_EQ(CellText(grid, 4, 1), L"ИСКРА");
  EXPECT_FALSE(::IsWindowVisible(combo));

  ClickCell(5, 1);  // the scale version "Выкл.": item 0 of "Выкл,1,2" stands selected
  ASSERT_TRUE(::IsWindowVisible(combo));
  EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  ::SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
  ::SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
  ::SendMessageW(combo, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(CellText(grid, 5, 1), L"2");
  EXPECT_FALSE(::IsWindowVisible(combo));

  Click(f.BitBtn2);
  EXPECT_EQ(StatusLine(status), L"Изменения успешно внесены в БД!");
  EXPECT_TRUE(toolkit_.errorBoxes.empty()) << Printable(toolkit_.errorBoxes.front().text);
  EXPECT_EQ(LoadProfiles(observer.query, kScratchId),
            (std::vector<Profile>{{kScratchId, 1, L"", 0, L"ИСКРА", 2, L""}}));
}

// The keyboard's own site, 990001, has a database of its own whose profiles are the three scratch rows, so
// that saving every loaded row touches no row that another test reads; and the scratch row of site 680011
// stays as the test above saved it, for tools/db-tests to read from outside.
class KeyboardWindowTest : public ProfileWindowTest {
 protected:
  void SetUp() override {
    if (!PrepareStand()) GTEST_SKIP() << kNoTestDatabase;
  }
};

// Nothing but keys, sent to whatever has the focus: the fields, the connect button, the pages, the grid and
// its drop-down, the save and the reload button.
TEST_F(KeyboardWindowTest, TheKeyboardAloneConnectsLoadsTogglesPicksSavesAndReloads) {
  Session site;
  site.Open(ConnectionString(stand.password, L"990001", stand.host));
  const std::vector<std::wstring> ids{L"990001-01", L"990001-02", L"990001-03"};
  for (const std::wstring& id : ids) SaveProfile(site.query, {id, 0, L"", 0, L"", 0, L""});

  Open();
  const TForm1& f = *form_;
  HWND grid = Hwnd(f.StringGrid1);
  HWND combo = Hwnd(f.cbx1);
  HWND status = Hwnd(f.StatusBar1);
  ASSERT_EQ(::GetFocus(), Hwnd(f.IndexEdit));
  Typing(L"990001");  // the focus order selects a field's text as it arrives
  TabTo(f.PassSaEdit);
  Typing(stand.password);
  TabTo(f.ServerEdit);
  Typing(stand.host);
  TabTo(f.BitBtn1);
  Press(VK_SPACE);
  ASSERT_EQ(TextOf(Hwnd(f.BitBtn1)), L"Отключить") << Printable(StatusLine(status));
  ASSERT_EQ(RowCount(grid), 4);

  TabTo(f.PageControl1);
  Press(VK_RIGHT);
  ASSERT_TRUE(::IsWindowVisible(grid));
  TabTo(f.StringGrid1);
  int row = 1;
  while (row < RowCount(grid) && CellText(grid, 0, row) != L"990001-02") ++row;
  ASSERT_LT(row, RowCount(grid));
  Press(VK_DOWN, row - 1);
  Press(VK_RIGHT);
  ASSERT_EQ(::SendMessageW(grid, win32::KGM_GETCURRENTCELL, 0, 0), MAKELRESULT(1, row));

  Press(VK_SPACE);  // the scanner on
  EXPECT_EQ(CellText(grid, 1, row), L"1");
  Press(VK_RIGHT, 2);
  Press(VK_SPACE);  // the fiscal register on and off again
  Press(VK_SPACE);
  EXPECT_EQ(CellText(grid, 3, row), L"0");

  Press(VK_RIGHT);
  Press(VK_RETURN);  // the fiscal register's name: ",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих", the empty one chosen
  ASSERT_TRUE(::IsWindowVisible(combo));
  ASSERT_EQ(::GetFocus(), combo);
  EXPECT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
  Press(VK_DOWN, 3);
  Press(VK_RETURN);
  EXPECT_EQ(CellText(grid, 4, row), L"ИСКРА");
  EXPECT_FALSE(::IsWindowVisible(combo));
  EXPECT_EQ(::GetFocus(), grid);

  Press(VK_RIGHT);
  Press(VK_F4);  // the scale's version "Выкл.": chosen, then left alone
  ASSERT_TRUE(::IsWindowVisible(combo));
  Press(VK_DOWN, 2);
  Press(VK_ESCAPE);
  EXPECT_EQ(CellText(grid, 5, row), L"Выкл.");
  EXPECT_FALSE(::IsWindowVisible(combo));
  EXPECT_EQ(::GetFocus(), grid);
  AltPress(VK_DOWN);  // Alt+Down opens it again
  ASSERT_TRUE(::IsWindowVisible(combo));
  Press(VK_DOWN, 2);
  Press(VK_RETURN);
  EXPECT_EQ(CellText(grid, 5, row), L"2");

  Press(VK_RIGHT);
  Press(VK_RETURN);  // the scale's name: opened and left with Escape
  ASSERT_TRUE(::IsWindowVisible(combo));
  Press(VK_DOWN);
  Press(VK_ESCAPE);
  EXPECT_EQ(CellText(grid, 6, row), L"");
  EXPECT_EQ(::GetFocus(), grid);

  TabTo(f.BitBtn2);
  Press(VK_SPACE);
  EXPECT_EQ(StatusLine(status), L"Изменения успешно внесены в БД!");
  EXPECT_EQ(LoadProfiles(site.query, L"990001"),
            (std::vector<Profile>{{L"990001-01", 0, L"", 0, L"", 0, L""},
                                  {L"990001-02", 1, L"", 0, L"ИСКРА", 2, L""},
                                  {L"990001-03", 0, L"", 0, L"", 0, L""}}));

  // The reload shows what was saved.
  SaveProfile(site.query, {L"990001-01", 1, L"", 0, L"", 0, L""});
  TabTo(f.BitBtn5);
  Press(VK_SPACE);
  ASSERT_EQ(RowCount(grid), 4);
  for (int r = 1; r < 4; ++r) {
    const std::wstring id = CellText(grid, 0, r);
    EXPECT_EQ(CellText(grid, 1, r), id == L"990001-03" ? L"0" : L"1") << Printable(id);
    EXPECT_EQ(CellText(grid, 4, r), id == L"990001-02" ? L"ИСКРА" : L"") << Printable(id);
  }
  EXPECT_TRUE(toolkit_.errorBoxes.empty()) << Printable(toolkit_.errorBoxes.front().text);
}

}  // namespace
}  // namespace kavel::odbc
#endif
