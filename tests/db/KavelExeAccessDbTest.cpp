// Kavel.exe on the real database, read from another process as a screen reader reads it: the accessibility
// reader (tests/wine/programs/KavelAccessReader.cpp) prints the profile grid's tree once the site's profiles
// are loaded, again after a check box was toggled and again after a name was picked; each print must be what
// the grid shows.
#ifdef _WIN32
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "db/support/DbTestSupport.h"
#include "db/support/KavelExeDbSupport.h"
#include "ui/win32/grid/StringGridMessages.h"

namespace kavel::odbc {
namespace {

using namespace testing_support;
using test::ChildOfClass;
using test::Eventually;
using test::Read;
using test::ReaderExe;
using test::Reading;
using test::Send;
namespace fs = std::filesystem;

const std::vector<std::wstring> kHeaders = {L"Номер окна",   L"Вкл/Выкл Сканер", L"Сканер Имя",
                                            L"Вкл/Выкл ККМ", L"ККМ Имя",         L"Версия прошивки весов",
                                            L"Весы Имя"};

// A cell's text from another process: the grid's WM_GETTEXT answers with the cell named first.
std::wstring CellOf(HWND grid, int col, int row) {
  Send(grid, win32::KGM_SETTEXTCELL, MAKEWPARAM(col, row), 0);
  wchar_t text[256] = {};
  ::SendMessageTimeoutW(grid, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 30000,
                        nullptr);
  Send(grid, win32::KGM_SETTEXTCELL, MAKEWPARAM(0xFFFF, 0xFFFF), 0);
  return text;
}

// A left click in the middle of a cell, each message handled before the next is sent.
void ClickCell(HWND grid, int col, int row) {
  const LRESULT centre = Send(grid, win32::KGM_CELLCENTER, MAKEWPARAM(col, row), 0);
  ASSERT_NE(centre, -1) << "cell " << col << ", " << row << " is not shown";
  Send(grid, WM_LBUTTONDOWN, MK_LBUTTON, static_cast<LPARAM>(centre));
  Send(grid, WM_LBUTTONUP, 0, static_cast<LPARAM>(centre));
}

// What the reader must print of the grid: its texts row by row (the header row first), its current cell, and
// whether it has the keyboard focus.
std::vector<std::wstring> ExpectedPrint(const std::vector<std::vector<std::wstring>>& texts, int currentCol,
                                        int currentRow, bool focused) {
  const auto quoted = [](const std::wstring& text) { return L"\"" + text + L"\""; };
  std::vector<std::wstring> lines;
  lines.push_back(L"table \"Переферия\"" + std::wstring(focused ? L" [focused]" : L"") + L" " +
                  std::to_wstring(texts.size()) + L" children");
  for (size_t row = 0; row < texts.size(); ++row) {
    lines.push_back(L"  row " + quoted(texts[row][0]) + L" 7 children");
    for (int col = 0; col < 7; ++col) {
      const std::wstring& text = texts[row][col];
      if (row == 0) {
        lines.push_back(L"    column header " + quoted(text) + L" = " + quoted(text));
        continue;
      }
      const bool check = col == 1 || col == 3;
      const bool current = col == currentCol && static_cast<int>(row) == currentRow;
      std::wstring states;
      if (check && text != L"0") states += L"checked ";
      if (current && focused) states += L"focused ";
      if (current) states += L"selected ";
      if (!states.empty()) states = L" [" + states.substr(0, states.size() - 1) + L"]";
      const std::wstring name = text.empty() ? kHeaders[col] : kHeaders[col] + L": " + text;
      lines.push_back(std::wstring(L"    ") + (check ? L"check box " : L"cell ") + quoted(name) + L" = " +
                      quoted(text) + states + (check ? L" (Переключить)" : L""));
    }
  }
  return lines;
}

class KavelExeAccessTest : public test::KavelExeStand {
 protected:
  void SetUp() override {
    auto read = ReadStand();
    if (!read) GTEST_SKIP() << kNoTestDatabase;
    stand_ = *read;
    ASSERT_TRUE(fs::exists(ReaderExe())) << "build the target KavelAccessReader: " << ReaderExe().string();
    KavelExeStand::SetUp();
    const fs::path ini = folder_ / L"data.ini";
    ::WritePrivateProfileStringW(L"general", L"Index", L"680011", ini.c_str());
    ::WritePrivateProfileStringW(L"general", L"Server", stand_.host.c_str(), ini.c_str());
    ::WritePrivateProfileStringW(L"general", L"PassSa", stand_.password.c_str(), ini.c_str());
    ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, ini.c_str());
    ::SetCursorPos(0, 0);  // pointer movements over the grid would close its drop-down
  }
  void TearDown() override {
    if (started_.process) {
      if (window_ != nullptr) ::PostMessageW(window_, WM_CLOSE, 0, 0);
      if (::WaitForSingleObject(started_.process.Get(), 30000) != WAIT_OBJECT_0)
        ::TerminateProcess(started_.process.Get(), 1);
    }
    KavelExeStand::TearDown();
  }

  bool GridFocused() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return ::GetGUIThreadInfo(::GetWindowThreadProcessId(window_, nullptr), &info) && info.hwndFocus == grid_;
  }
  void ExpectPrint(const std::vector<std::vector<std::wstring>>& texts, int col, int row, const char* when) {
    SCOPED_TRACE(when);
    const Reading reading = Read(grid_, folder_);
    ASSERT_EQ(reading.exitCode, 0u) << (reading.lines.empty() ? std::string() : Printable(reading.lines[0]));
    const std::vector<std::wstring> expected = ExpectedPrint(texts, col, row, GridFocused());
    ASSERT_EQ(reading.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(reading.lines[i], expected[i]) << "line " << i;
  }

  Stand stand_;
  test::Started started_;
  HWND window_ = nullptr;
  HWND grid_ = nullptr;
};

TEST_F(KavelExeAccessTest, AScreenReaderReadsTheLoadedGridAndEachToggleAndPick) {
  started_ = test::StartProcess(L"\"" + exe_.wstring() + L"\"", folder_.c_str());
  ASSERT_TRUE(started_.process) << "cannot start " << exe_;
  window_ = test::FindKavelWindow(started_.id);
  ASSERT_NE(window_, nullptr) << "no window captioned Kavel appeared";
  grid_ = ChildOfClass(window_, L"KavelStringGrid");
  ASSERT_NE(grid_, nullptr);

  // Connect, which loads the site's profiles; then the page of the grid, by its key.
  HWND connect = ::FindWindowExW(window_, nullptr, L"Button", L"Соединение");
  ASSERT_NE(connect, nullptr);
  Send(connect, BM_CLICK, 0, 0);
  ASSERT_EQ(Send(grid_, win32::KGM_GETROWCOUNT, 0, 0), 6);
  Send(ChildOfClass(window_, WC_TABCONTROLW), WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_TRUE(::IsWindowVisible(grid_));

  std::map<std::wstring, Profile> site;
  for (const Profile& p : SiteProfiles()) site[p.id] = p;
  std::vector<std::vector<std::wstring>> texts{kHeaders};
  int fourth = -1;  // the row of 680011-04, whose every value is NULL
  for (int row = 1; row < 6; ++row) {
    const std::wstring id = CellOf(grid_, 0, row);
    ASSERT_EQ(site.count(id), 1u) << Printable(id);
    const Profile& p = site[id];
    texts.push_back({p.id, std::to_wstring(p.scanner), p.scannerName, std::to_wstring(p.fiscalPrinter),
                     p.fiscalPrinterName, p.scale == 0 ? L"Выкл." : std::to_wstring(p.scale), p.scaleName});
    if (id == L"680011-04") fourth = row;
  }
  ASSERT_NE(fourth, -1);
  ExpectPrint(texts, 0, 1, "loaded");

  ClickCell(grid_, 1, fourth);  // the scanner's check box
  texts[fourth][1] = L"1";
  ASSERT_EQ(CellOf(grid_, 1, fourth), L"1");
  ExpectPrint(texts, 1, fourth, "after a toggle");

  ClickCell(grid_, 4, fourth);  // the fiscal register's name: ",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих"
  HWND combo = ChildOfClass(window_, WC_COMBOBOXW);
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(Eventually([&] { return Send(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  for (int i = 0; i < 3; ++i) Send(combo, WM_KEYDOWN, VK_DOWN, 0);
  Send(combo, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(Eventually([&] { return CellOf(grid_, 4, fourth) == L"ИСКРА"; }));
  texts[fourth][4] = L"ИСКРА";
  ExpectPrint(texts, 4, fourth, "after a pick");
}

}  // namespace
}  // namespace kavel::odbc
#endif
