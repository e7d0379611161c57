// The real window, end to end: the form created with the Win32 binding on fake ports, driven by window
// messages (tab clicks, button clicks, mouse presses, keys, close requests) and read back through the
// controls' own messages, as an assistive tool reads it.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/ErrorBox.h"
#include "app/settings/PasswordText.h"
#include "support/FormFixture.h"
#include "transport/TransportFolders.h"
#include "ui/win32/accessibility/ComRef.h"
#include "ui/win32/display/Dpi.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

using win32::Scale;

std::wstring TabCaption(HWND tabs, int index) {
  wchar_t buffer[64] = {};
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 64;
  ::SendMessageW(tabs, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(&item));
  return buffer;
}

std::vector<std::wstring> ComboItems(HWND combo) {
  std::vector<std::wstring> items;
  const auto count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    std::wstring text(static_cast<size_t>(::SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
    items.push_back(text);
  }
  return items;
}

// A window's place within its parent's client area.
RECT PlaceInParent(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class WindowTest : public RealWindowTest<FakePlatform> {
 protected:
  // Without ProcessMessages: the test decides when what the click posted runs.
  void ClickTab(int index) { test::ClickTab(Hwnd(form_->PageControl1), index); }

  void Click(const TControl& button) { ::SendMessageW(Hwnd(button), BM_CLICK, 0, 0); }

  void ClickCell(int col, int row) {
    HWND grid = Hwnd(form_->StringGrid1);
    const auto center =
        static_cast<LPARAM>(::SendMessageW(grid, win32::KGM_CELLCENTER, MAKEWPARAM(col, row), 0));
    ASSERT_NE(center, -1) << "cell " << col << ", " << row << " is not shown";
    ::SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, center);
    ::SendMessageW(grid, WM_LBUTTONUP, 0, center);
    Pump();
  }

  void MakeTransportFolders() {
    fileSystem.AddFolder(ImportDir);
    fileSystem.AddFolder(ExportDir);
    fileSystem.AddFolder(ImportDir + L"Пакеты");
    fileSystem.AddFile(ImportDir + L"Пакеты\\0001.xml", At(2024, 3, 1, 9, 30));
    fileSystem.AddFile(ExportDir + L"0002.xml", At(2024, 3, 2, 17, 5));
  }

  void GiveProfiles() {
    query.table = {
        {L"680011-01", 1, L"  Zebra_Scanner ", 0, L"АТОЛ", 0, L""},
        {L"680011-02", 0, L"Honeywell", 1, L"Штрих", 2, L"МЕРА ВП 3-30"},
    };
  }
};

// -----------------------------------------------------------------------------------------------------------
// Start-up

TEST_F(WindowTest, EveryTextOfBothPagesIsReadableThroughWindowMessages) {
  profileFile.Set(L"general", L"Index", L"123456");
  profileFile.Set(L"general", L"Server", L"srv-01");
  profileFile.Set(L"general", L"PassSa", L"Секрет1");
  services.states[L"ZIZU"] = 4;             // running
  services.states[L"DA_DevidederUvi"] = 1;  // stopped
  Open();

  struct Expected {
    const TControl& control;
    const wchar_t* text;
    bool shown;
    bool enabled;
  };
  const TForm1& f = *form_;
  const Expected expected[] = {
      {f.Label1, L"Индекс:", true, true},
      {f.IndexEdit, L"123456", true, true},
      {f.Label3, L"Сервер:", true, true},
      {f.ServerEdit, L"srv-01", true, true},
      {f.Label2, L"Пароль к SA:", true, true},
      {f.PassSaEdit, L"Секрет1", true, true},
      {f.BitBtn1, L"Соединение", true, true},
      {f.GroupBox1, L"Папка Import", true, true},
      {f.Label4, L"Папка Import не найдена", true, true},
      {f.Label10, L"Открыть папку", true, true},
      {f.GroupBox2, L"Папка Export", true, true},
      {f.Label5, L"Папка Export не найдена", true, true},
      {f.Label11, L"Открыть папку", true, true},
      {f.Button1, L"Очистить папки", true, false},
      {f.Button2, L"Перезапустить службы", true, false},
      {f.Button3, L"Выполнить replicaexpost 0", true, false},
      {f.GroupBox3, L"Службы транспорта", true, true},
      {f.Label6, L"Служба DA_DevidederUvi:", true, true},
      {f.Label7, L"Служба не запущена.", true, true},
      {f.Label8, L"Служба ZIZU:", true, true},
      {f.Label9, L"Служба запущена.", true, true},
      {f.Panel1, L"Ждите...", false, true},
      {f.BitBtn2, L"В БД", false, false},
      {f.BitBtn3, L"В файл", false, false},
      {f.BitBtn4, L"Из файла", false, false},
      {f.BitBtn5, L"Обновить", false, false},
  };
  for (const Expected& e : expected) {
    HWND window = Hwnd(e.control);
    ASSERT_NE(window, nullptr) << e.control.Name();
    EXPECT_EQ(TextOf(window), e.text) << e.control.Name();
    EXPECT_EQ(::IsWindowVisible(window) != FALSE, e.shown) << e.control.Name();
    EXPECT_EQ(::IsWindowEnabled(window) != FALSE, e.enabled) << e.control.Name();
  }

  EXPECT_EQ(TextOf(Main()), L"Kavel");
  EXPECT_EQ(::SendMessageW(Hwnd(f.PassSaEdit), EM_GETPASSWORDCHAR, 0, 0), L'*');
  HWND tabs = Hwnd(f.PageControl1);
  EXPECT_EQ(TabCaption(tabs, 0), L"Транспорт");
  EXPECT_EQ(TabCaption(tabs, 1), L"Переферия");
  EXPECT_EQ(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(StatusLine(Hwnd(f.StatusBar1)), L"");
  EXPECT_FALSE(::IsWindowVisible(Hwnd(f.cbx1)));

  HWND grid = Hwnd(f.StringGrid1);
  EXPECT_EQ(RowCount(grid), 2);
  const wchar_t* headers[] = {L"Номер окна", L"Вкл/Выкл Сканер",       L"Сканер Имя", L"Вкл/Выкл ККМ",
                              L"ККМ Имя",    L"Версия прошивки весов", L"Весы Имя"};
  for (int col = 0; col < 7; ++col) {
    EXPECT_EQ(CellText(grid, col, 0), headers[col]) << col;
    EXPECT_EQ(CellText(grid, col, 1), L"") << col;
  }
  // Keyboard focus starts at the first control of the focus order.
  EXPECT_EQ(::GetFocus(), Hwnd(f.IndexEdit));
}

TEST_F(WindowTest, TheWindowAndItsControlsStandAtTheTablesPlacesAtTheWindowsDensity) {
  Open();
  const UINT dpi = Dpi();
  RECT client{};
  ::GetClientRect(Main(), &client);
  EXPECT_EQ(client.right, Scale(564, dpi));
  EXPECT_EQ(client.bottom, Scale(319, dpi));

  // The created event centred the window by its real outer size on the primary display.
  RECT outer{};
  ::GetWindowRect(Main(), &outer);
  const int width = outer.right - outer.left, height = outer.bottom - outer.top;
  EXPECT_EQ(outer.left, ::GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2);
  EXPECT_EQ(outer.top, ::GetSystemMetrics(SM_CYSCREEN) / 3 - height / 2);
  const LONG_PTR style = ::GetWindowLongPtrW(Main(), GWL_STYLE);
  EXPECT_TRUE(style & WS_MINIMIZEBOX);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & WS_MAXIMIZEBOX);
  EXPECT_FALSE(style & WS_THICKFRAME);

  struct Placed {
    const TControl& control;
    int left, top, width, height;
  };
  const TForm1& f = *form_;
  const Placed places[] = {
      {f.Label1, 4, 5, 41, 13},          {f.IndexEdit, 48, 2, 48, 21},      {f.Label3, 98, 5, 41, 13},
      {f.ServerEdit, 143, 2, 101, 21},   {f.Label2, 245, 5, 66, 13},        {f.PassSaEdit, 314, 2, 81, 21},
      {f.BitBtn1, 396, 0, 93, 25},       {f.PageControl1, 0, 24, 564, 275}, {f.StatusBar1, 0, 300, 564, 19},
      {f.GroupBox1, 3, 0, 190, 153},     {f.GroupBox2, 195, 0, 190, 153},   {f.Button1, 389, 6, 167, 25},
      {f.Button2, 389, 37, 167, 25},     {f.Button3, 389, 68, 167, 25},     {f.GroupBox3, 3, 154, 382, 90},
      {f.Label10, 54, 137, 79, 13},      {f.Label11, 62, 137, 79, 13},      {f.Panel1, 84, 93, 223, 38},
      {f.StringGrid1, -6, -2, 481, 246}, {f.BitBtn2, 481, 40, 75, 25},      {f.BitBtn3, 481, 104, 75, 25},
      {f.BitBtn4, 481, 130, 75, 25},     {f.BitBtn5, 478, 220, 75, 25},
  };
  for (const Placed& p : places) {
    const RECT rect = PlaceInParent(Hwnd(p.control));
    EXPECT_EQ(rect.left, Scale(p.left, dpi)) << p.control.Name();
    EXPECT_EQ(rect.top, Scale(p.top, dpi)) << p.control.Name();
    // A one-line label grows with its text where the font is wider than the form was laid out for.
    if (p.control.Kind() == ControlKind::Label)
      EXPECT_GE(rect.right - rect.left, Scale(p.width, dpi)) << p.control.Name();
    else
      EXPECT_EQ(rect.right - rect.left, Scale(p.width, dpi)) << p.control.Name();
    EXPECT_EQ(rect.bottom - rect.top, Scale(p.height, dpi)) << p.control.Name();
  }
  // The busy panel lies above the group boxes, the links above the summaries.
  const auto above = [](HWND upper, HWND lower) {
    for (HWND w = ::GetWindow(lower, GW_HWNDPREV); w != nullptr; w = ::GetWindow(w, GW_HWNDPREV)) {
      if (w == upper) return true;
    }
    return false;
  };
  EXPECT_TRUE(above(Hwnd(f.Panel1), Hwnd(f.GroupBox3)));
  EXPECT_TRUE(above(Hwnd(f.TabSheet1), Hwnd(f.PageControl1)));
  EXPECT_TRUE(above(Hwnd(f.TabSheet2), Hwnd(f.TabSheet1)));
  EXPECT_TRUE(above(Hwnd(f.PageControl1), Hwnd(f.StatusBar1)));
  EXPECT_TRUE(above(Hwnd(f.Label10), Hwnd(f.Label4)));
  EXPECT_TRUE(above(Hwnd(f.Label11), Hwnd(f.Label5)));

  // The drop-down is placed from the grid's client origin: the model asks where the grid really is.
  POINT origin{0, 0};
  ::MapWindowPoints(Hwnd(f.StringGrid1), Main(), &origin, 1);
  EXPECT_EQ(form_->StringGrid1.ClientToParent({0, 0}, *form_),
            (TPoint{win32::Unscale(origin.x, dpi), win32::Unscale(origin.y, dpi)}));
}

TEST_F(WindowTest, MovingToADenserDisplayScalesTheWindowItsFontAndEveryPlace) {
  Open();
  const UINT dpi = 144;
  RECT suggested{};
  ::GetWindowRect(Main(), &suggested);
  ::SendMessageW(Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

  // The frame is the system's to scale (a message sent by hand does not change the window's real density);
  // the model keeps the outer size that the window now has.
  RECT outer{};
  ::GetWindowRect(Main(), &outer);
  EXPECT_EQ(form_->Width.get(), outer.right - outer.left);
  EXPECT_EQ(form_->Height.get(), outer.bottom - outer.top);
  const TForm1& f = *form_;
  struct Placed {
    const TControl& control;
    int left, top, width, height;
  };
  const Placed places[] = {{f.IndexEdit, 48, 2, 48, 21},
                           {f.BitBtn1, 396, 0, 93, 25},
                           {f.StatusBar1, 0, 300, 564, 19},
                           {f.Button3, 389, 68, 167, 25},
                           {f.BitBtn5, 478, 220, 75, 25}};
  for (const Placed& p : places) {
    const RECT rect = PlaceInParent(Hwnd(p.control));
    EXPECT_EQ(rect.left, Scale(p.left, dpi)) << p.control.Name();
    EXPECT_EQ(rect.top, Scale(p.top, dpi)) << p.control.Name();
    EXPECT_EQ(rect.right - rect.left, Scale(p.width, dpi)) << p.control.Name();
    EXPECT_EQ(rect.bottom - rect.top, Scale(p.height, dpi)) << p.control.Name();
  }
  LOGFONTW font{};
  ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(Hwnd(f.Label1), WM_GETFONT, 0, 0)), sizeof(font),
               &font);
  EXPECT_EQ(font.lfHeight, -16);  // 8 points at 144 DPI
  EXPECT_STREQ(font.lfFaceName, L"Tahoma");
  // The model stays in layout pixels.
  POINT origin{0, 0};
  ::MapWindowPoints(Hwnd(f.StringGrid1), Main(), &origin, 1);
  EXPECT_EQ(form_->StringGrid1.ClientToParent({0, 0}, *form_),
            (TPoint{win32::Unscale(origin.x, dpi), win32::Unscale(origin.y, dpi)}));
}

TEST_F(WindowTest, TheProfileButtonsShowTheirHintsAsTooltips) {
  ::SetCursorPos(0, 0);  // away from the window, which is centred
  Open();
  HWND tooltip = nullptr;
  // Made when first needed: when the mouse first comes over the window.
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindTooltip, reinterpret_cast<LPARAM>(&tooltip));
  EXPECT_EQ(tooltip, nullptr);
  RECT place{};
  ::GetWindowRect(Main(), &place);
  ::SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  Pump();
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindTooltip, reinterpret_cast<LPARAM>(&tooltip));
  ASSERT_NE(tooltip, nullptr);
  EXPECT_EQ(::GetWindow(tooltip, GW_OWNER), Main());
  const std::pair<const TControl*, std::wstring> hints[] = {{&form_->BitBtn2, L"Внсти изменения в БД"},
                                                            {&form_->BitBtn3, L"задел на будущее"},
                                                            {&form_->BitBtn4, L"задел на будущее"},
                                                            {&form_->BitBtn5, L"Загрузить данные из БД"}};
  for (const auto& [button, hint] : hints) {
    wchar_t text[80] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = ::GetParent(Hwnd(*button));
    tool.uId = reinterpret_cast<UINT_PTR>(Hwnd(*button));
    tool.lpszText = text;
    ::SendMessageW(tooltip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(text), hint) << button->Name();
  }
}

// The mouse resting on a button shows its hint, also on a disabled one, which gets no mouse messages of its
// own: there the hint is found by the button's place on its page.
TEST_F(WindowTest, AHintShowsWhereTheMouseRestsOnAButtonEnabledOrNot) {
  ::SetCursorPos(0, 0);  // away from the window, which is centred
  GiveProfiles();
  Open();
  Click(form_->BitBtn1);  // connected: the reload is enabled, the buttons kept for later stay disabled
  ClickTab(1);
  Pump();
  HWND tooltip = TooltipMadeByTheMouse(Main(), toolkit_);
  ASSERT_NE(tooltip, nullptr);
  // What the tooltip shows once the mouse has rested long enough, or "<none>".
  const auto shownHint = [&](const std::wstring& hint) {
    std::wstring shown = L"<none>";
    for (int wait = 0; wait < 250 && shown != hint; ++wait) {
      Pump();
      if (::IsWindowVisible(tooltip)) shown = TextOf(tooltip);
      ::Sleep(20);
    }
    return shown;
  };
  struct Case {
    const TControl* button;
    bool enabled;
    std::wstring hint;
  };
  const Case cases[] = {{&form_->BitBtn5, true, L"Загрузить данные из БД"},
                        {&form_->BitBtn4, false, L"задел на будущее"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.button->Name());
    HWND button = Hwnd(*c.button);
    ASSERT_EQ(::IsWindowEnabled(button) != FALSE, c.enabled);
    RECT place{};
    ::GetWindowRect(button, &place);
    const POINT middle{(place.left + place.right) / 2, (place.top + place.bottom) / 2};
    // Onto the button, and a rest there.
    ::SetCursorPos(middle.x - 1, middle.y);
    Pump();
    ::SetCursorPos(middle.x, middle.y);
    EXPECT_EQ(shownHint(c.hint), c.hint);
  }
}

TEST_F(WindowTest, TabMovesTheFocusInTheFormsOrder) {
  Open();
  ClickTab(1);  // the profile page, where the grid and the reload buttons take part
  const TForm1& f = *form_;
  const TControl* order[] = {&f.IndexEdit,  &f.PassSaEdit,   &f.BitBtn1,
                             &f.ServerEdit, &f.PageControl1, &f.StringGrid1};
  ::SetFocus(Hwnd(f.IndexEdit));
  for (size_t i = 1; i < std::size(order); ++i) {
    MSG tab{Hwnd(*order[i - 1]), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(window_.Real().PreTranslate(tab));
    EXPECT_EQ(::GetFocus(), Hwnd(*order[i])) << order[i]->Name();
  }
  // The disabled buttons are passed over: back to the first.
  MSG tab{Hwnd(f.StringGrid1), WM_KEYDOWN, VK_TAB, 0, 0, {}};
  window_.Real().PreTranslate(tab);
  EXPECT_EQ(::GetFocus(), Hwnd(f.IndexEdit));
}

// -----------------------------------------------------------------------------------------------------------
// Events

TEST_F(WindowTest, ChoosingAnotherPageShowsItAndRefreshesTheFolderSummary) {
  Open();
  const TForm1& f = *form_;
  EXPECT_EQ(TextOf(Hwnd(f.Label4)), L"Папка Import не найдена");
  MakeTransportFolders();

  ClickTab(1);
  EXPECT_EQ(::SendMessageW(Hwnd(f.PageControl1), TCM_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(::IsWindowVisible(Hwnd(f.StringGrid1)));
  EXPECT_FALSE(::IsWindowVisible(Hwnd(f.Button1)));
  EXPECT_EQ(TextOf(Hwnd(f.Label4)),
            L"Всего файлов 1 в 1 папках\nСамый ранний файл от 01.03.2024 12:30\nСамый поздний файл от "
            L"01.03.2024 12:30");
  EXPECT_EQ(TextOf(Hwnd(f.Label5)),
            L"Всего файлов 1 в 0 папках\nСамый ранний файл от 02.03.2024 20:05\nСамый поздний файл от "
            L"02.03.2024 20:05");

  ClickTab(0);
  EXPECT_TRUE(::IsWindowVisible(Hwnd(f.Button1)));
  EXPECT_TRUE(::IsWindowEnabled(Hwnd(f.Button1)));
  EXPECT_TRUE(::IsWindowEnabled(Hwnd(f.Button2)));
  EXPECT_FALSE(::IsWindowVisible(Hwnd(f.StringGrid1)));
}

TEST_F(WindowTest, AFailedConnectShowsTheDriversMessageOnTheStatusLine) {
  connection.openError = L"[Microsoft][ODBC SQL Server Driver]Login failed for user 'sa'";
  Open();
  Click(form_->BitBtn1);
  EXPECT_EQ(StatusLine(Hwnd(form_->StatusBar1)), *connection.openError);
  EXPECT_EQ(TextOf(Hwnd(form_->BitBtn1)), L"Соеденить");
  EXPECT_FALSE(::IsWindowEnabled(Hwnd(form_->BitBtn5)));
  EXPECT_TRUE(toolkit_.errorBoxes.empty());
}

TEST_F(WindowTest, ConnectingFillsTheGridAndEnablesTheProfileButtons) {
  GiveProfiles();
  Open();
  const TForm1& f = *form_;
  Click(f.BitBtn1);
  EXPECT_EQ(TextOf(Hwnd(f.BitBtn1)), L"Отключить");
  HWND grid = Hwnd(f.StringGrid1);
  EXPECT_EQ(RowCount(grid), 3);
  EXPECT_EQ(CellText(grid, 0, 1), L"680011-01");
  EXPECT_EQ(CellText(grid, 4, 2), L"Штрих");
  EXPECT_EQ(CellText(grid, 5, 1), L"Выкл.");
  const TControl* enabled[] = {&f.BitBtn2, &f.BitBtn5, &f.Button3};
  for (const TControl* control : enabled) EXPECT_TRUE(::IsWindowEnabled(Hwnd(*control))) << control->Name();
  const TControl* disabled[] = {&f.IndexEdit, &f.ServerEdit, &f.PassSaEdit, &f.BitBtn3, &f.BitBtn4};
  for (const TControl* control : disabled) EXPECT_FALSE(::IsWindowEnabled(Hwnd(*control))) << control->Name();
}

TEST_F(WindowTest, AnErrorEscapingAHandlerIsShownAndTheLoopGoesOn) {
  GiveProfiles();
  Open();
  Click(form_->BitBtn1);
  const auto statements = query.executed.size();
  query.failAt = {static_cast<int>(statements) + 1, L"Соединение с сервером потеряно"};

  Click(form_->BitBtn5);
  ASSERT_EQ(toolkit_.errorBoxes.size(), 1u);
  EXPECT_EQ(toolkit_.errorBoxes[0].title, ApplicationTitle(toolkit_.ExeName()));
  EXPECT_EQ(toolkit_.errorBoxes[0].text, L"Соединение с сервером потеряно.");
  EXPECT_TRUE(::IsWindow(Main()));

  // The window still answers: the next click runs its handler.
  query.failAt.reset();
  Click(form_->BitBtn1);
  EXPECT_EQ(TextOf(Hwnd(form_->BitBtn1)), L"Соеденить");
}

TEST_F(WindowTest, EveryPressOfAnyButtonOnALinkOpensItsFolder) {
  Open();
  struct Press {
    UINT message;
    WPARAM keys;
  };
  const Press presses[] = {{WM_LBUTTONDOWN, MK_LBUTTON},
                           {WM_RBUTTONDOWN, MK_RBUTTON},
                           {WM_MBUTTONDOWN, MK_MBUTTON},
                           {WM_LBUTTONDBLCLK, MK_LBUTTON}};
  const std::pair<const TControl*, std::wstring> links[] = {{&form_->Label10, ImportDir},
                                                            {&form_->Label11, ExportDir}};
  for (const auto& [link, folder] : links) {
    for (const Press& press : presses) {
      shell.opened.clear();
      ::SendMessageW(Hwnd(*link), press.message, press.keys, MAKELPARAM(5, 5));
      EXPECT_EQ(shell.opened, std::vector<std::wstring>{folder}) << link->Name() << " " << press.message;
    }
    // Hand-shaped pointer over the link.
    EXPECT_EQ(::SendMessageW(Hwnd(*link), WM_SETCURSOR, reinterpret_cast<WPARAM>(Hwnd(*link)),
                             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
              TRUE);
    EXPECT_EQ(::GetCursor(), ::LoadCursorW(nullptr, IDC_HAND));
  }
}

// The mouse as the user moves it: through the system's input, hit testing and all.
TEST_F(WindowTest, ARealClickOnALinkInsideItsGroupBoxReachesItsHandler) {
  Open();
  ::SetForegroundWindow(Main());
  Pump();
  RECT link{};
  ::GetWindowRect(Hwnd(form_->Label11), &link);
  ASSERT_TRUE(::SetCursorPos((link.left + link.right) / 2, (link.top + link.bottom) / 2));
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  ASSERT_EQ(::SendInput(2, clicks, sizeof(INPUT)), 2u);
  Pump();
  EXPECT_EQ(shell.opened, std::vector<std::wstring>{ExportDir});
}

TEST_F(WindowTest, TheDropDownOpensOverTheCellAndAPickOfTheSelectedItemCounts) {
  GiveProfiles();
  Open();
  Click(form_->BitBtn1);
  ClickTab(1);
  HWND grid = Hwnd(form_->StringGrid1);
  HWND combo = Hwnd(form_->cbx1);

  ClickCell(2, 1);  // "  Zebra_Scanner ": the trimmed name is in the list
  ASSERT_TRUE(::IsWindowVisible(combo));
  EXPECT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(ComboItems(combo),
            (std::vector<std::wstring>{L"", L"Honeywell", L"USBHHScanner", L"Zebra_Scanner"}));
  EXPECT_EQ(::SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
  // Over the cell, in the window's own coordinates.
  RECT cell{};
  ::SendMessageW(grid, win32::KGM_CELLRECT, MAKEWPARAM(2, 1), reinterpret_cast<LPARAM>(&cell));
  ::MapWindowPoints(grid, Main(), reinterpret_cast<POINT*>(&cell), 2);
  const RECT field = PlaceInParent(combo);
  EXPECT_EQ(::GetParent(combo), Main());
  EXPECT_NEAR(field.left, cell.left, 1);
  EXPECT_NEAR(field.top, cell.top, 1);

  // Enter takes the item that is already selected: a pick all the same, the blanks go.
  ::SendMessageW(combo, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(CellText(grid, 2, 1), L"Zebra_Scanner");
  EXPECT_FALSE(::IsWindowVisible(combo));

  ClickCell(4, 2);  // "Штрих", the last fiscal register
  ASSERT_TRUE(::IsWindowVisible(combo));
  ::SendMessageW(combo, WM_KEYDOWN, VK_UP, 0);
  ::SendMessageW(combo, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_EQ(CellText(grid, 4, 2), L"ИСКРА");
  EXPECT_FALSE(::IsWindowVisible(combo));
}

// -----------------------------------------------------------------------------------------------------------
// Close

// Reads the system's message box of this process once it is up, and answers it with OK.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(std::wstring title) : title_(std::move(title)), thread_([this] { Watch(); }) {}
  ~MessageBoxWatcher() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  // Waits until the box has been answered (or the watch has given up).
  std::vector<std::wstring> Texts() {
    if (thread_.joinable()) thread_.join();
    return texts_;
  }

 private:
  void Watch() {
    // Bounded: a box that never comes must not hang the test run.
    for (int attempt = 0; attempt < 1000 && !stop_; ++attempt) {
      HWND box = ::FindWindowW(L"#32770", title_.c_str());
      DWORD process = 0;
      if (box != nullptr) ::GetWindowThreadProcessId(box, &process);
      if (box != nullptr && process == ::GetCurrentProcessId()) {
        ::EnumChildWindows(box, &AddStaticText, reinterpret_cast<LPARAM>(this));
        ::PostMessageW(box, WM_COMMAND, IDOK, 0);
        return;
      }
      ::Sleep(20);
    }
  }

  static BOOL CALLBACK AddStaticText(HWND child, LPARAM self) {
    wchar_t className[16] = {};
    ::GetClassNameW(child, className, 16);
    if (std::wstring(className) == L"Static") {
      wchar_t text[512] = {};
      ::GetWindowTextW(child, text, 512);
      if (text[0] != 0) reinterpret_cast<MessageBoxWatcher*>(self)->texts_.push_back(text);
    }
    return TRUE;
  }

  std::wstring title_;
  std::vector<std::wstring> texts_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(WindowTest, AFailedWriteAtCloseIsShownInTheErrorBoxAndTheWindowStaysOpen) {
  Open();
  profileFile.failingKeys = {L"index"};
  toolkit_.realErrorBox = true;
  const std::wstring exe = toolkit_.ExeName();
  const std::wstring path = exe.substr(0, exe.find_last_of(L'\\') + 1) + L"data.ini";
  {
    MessageBoxWatcher watcher(ApplicationTitle(exe));
    ::SendMessageW(Main(), WM_CLOSE, 0, 0);
    EXPECT_EQ(watcher.Texts(), std::vector<std::wstring>{L"Unable to write to " + path + L"."});
  }
  Pump();
  EXPECT_TRUE(::IsWindow(Main()));
  EXPECT_FALSE(TakeQuit());
  toolkit_.realErrorBox = false;

  // Windows ending the logon: the same error, and the answer that the window may not close.
  EXPECT_EQ(::SendMessageW(Main(), WM_QUERYENDSESSION, 0, 0), FALSE);
  ASSERT_EQ(toolkit_.errorBoxes.size(), 1u);
  EXPECT_EQ(toolkit_.errorBoxes[0].text, L"Unable to write to " + path + L".");

  // Once the file can be written, the close goes through and ends the loop.
  profileFile.failingKeys.clear();
  ::SendMessageW(Main(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(::IsWindow(Main()));
  EXPECT_TRUE(window_.Real().Destroyed());
  EXPECT_TRUE(TakeQuit());
  for (const wchar_t* key : {L"Index", L"Server", L"PassSa", L"Scaners", L"KKMs", L"ScaleVersion", L"Scales"})
    EXPECT_TRUE(profileFile.Find(L"general", key).has_value()) << key;
}

TEST_F(WindowTest, EndingTheLogonWritesTheSettingsAndThenClosesTheWindow) {
  Open();
  EXPECT_EQ(::SendMessageW(Main(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_TRUE(profileFile.Find(L"general", L"Index").has_value());
  EXPECT_TRUE(::IsWindow(Main()));
  ::SendMessageW(Main(), WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  EXPECT_FALSE(::IsWindow(Main()));
}

// A password that this account cannot read shows as an empty field and stays in the file as it was, unless
// the user changes the field: typing and deleting again is a deliberate empty password.
TEST_F(WindowTest, OnlyTheUsersOwnChangeOfThePasswordFieldReplacesAStoredPassword) {
  const std::wstring foreign = L"DPAPI:AGI=";  // no value of this account's store
  struct Case {
    const char* what;
    std::vector<std::wstring> typed;  // texts put into the field from outside, in turn
    bool replaced;
  } cases[] = {{"untouched", {}, false}, {"typed and deleted", {L"x", L""}, true}};
  for (const Case& c : cases) {
    profileFile.Set(L"general", L"PassSa", foreign);
    Open();
    TForm1& f = *form_;
    f.IndexEdit.Text = L"123456";  // a change that the logic makes is no edit of the user's
    for (const std::wstring& text : c.typed) {
      ::SendMessageW(Hwnd(f.PassSaEdit), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
      Pump();
    }
    EXPECT_EQ(f.PassSaEdit.Text.get(), L"") << c.what;
    EXPECT_EQ(f.PassSaEdit.Modified, c.replaced) << c.what;
    EXPECT_FALSE(f.IndexEdit.Modified) << c.what;
    ::SendMessageW(Main(), WM_CLOSE, 0, 0);
    Pump();
    ASSERT_FALSE(::IsWindow(Main())) << c.what;
    EXPECT_TRUE(TakeQuit());
    const std::wstring written = profileFile.Find(L"general", L"PassSa").value_or(L"<absent>");
    if (c.replaced) {
      EXPECT_NE(written, foreign) << c.what;
      EXPECT_EQ(RevealPassword(secrets, written, *profileFile.Find(L"general", L"Server")), L"") << c.what;
    } else {
      EXPECT_EQ(written, foreign) << c.what;
    }
    window_.Close();
  }
}

TEST_F(WindowTest, ACloseInsideAPassOverPendingMessagesDestroysTheWindowOnlyAfterTheHandlerReturned) {
  Open();
  MakeTransportFolders();
  HWND main = Main();
  HWND label = Hwnd(form_->Label5);
  struct Pass {
    bool written, windowAlive;
  };
  std::vector<Pass> passes;
  toolkit_.afterPass = [&] {
    // The settings' draft put in place: the close's last step.
    const bool written = !log.entries.empty() && log.entries.back() == L"replace";
    passes.push_back({written || (!passes.empty() && passes.back().written), ::IsWindow(main) != FALSE});
  };

  // The close request waits in the queue; the page change walks the folders and lets it run in between.
  ::PostMessageW(main, WM_CLOSE, 0, 0);
  ClickTab(1);
  toolkit_.afterPass = nullptr;

  ASSERT_FALSE(passes.empty());
  EXPECT_TRUE(passes.back().written) << "the close did not run inside the handler";
  for (const Pass& pass : passes) EXPECT_TRUE(pass.windowAlive);
  // The handler went on after the close and its last texts reached living controls.
  EXPECT_TRUE(::IsWindow(main));
  EXPECT_EQ(TextOf(label).rfind(L"Всего файлов 1 в 0 папках", 0), 0u) << TextOf(label);

  Pump();
  EXPECT_FALSE(::IsWindow(main));
  EXPECT_TRUE(TakeQuit());
}

// Once a close is agreed inside a handler, the window waits for the handler's end; a second close request or
// the session's end meanwhile is already answered: the settings are not written a second time.
TEST_F(WindowTest, ACloseRequestWhileAnAgreedCloseWaitsWritesTheSettingsOnce) {
  Open();
  MakeTransportFolders();
  HWND main = Main();
  const auto flushes = [&] { return std::count(log.entries.begin(), log.entries.end(), L"flush"); };

  ::PostMessageW(main, WM_CLOSE, 0, 0);
  ClickTab(1);  // the folder walk lets the close run inside the page change
  ASSERT_EQ(flushes(), 1);
  ASSERT_TRUE(::IsWindow(main));

  ::SendMessageW(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(::SendMessageW(main, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
  EXPECT_EQ(flushes(), 1);

  Pump();
  EXPECT_FALSE(::IsWindow(main));
  EXPECT_TRUE(TakeQuit());
}

// Once a close is agreed inside a handler, nothing that waited in the queue behind it reaches a handler: no
// click, and no work that an event left for later (an assistive tool's press of a link is made once the tool
// has its answer). Without the close, the same click and press do reach theirs.
TEST_F(WindowTest, AfterACloseAgreedInsideAHandlerNoClickAndNoDeferredWorkReachesItsHandler) {
  ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
  struct Uninitialize {
    ~Uninitialize() { ::CoUninitialize(); }
  } uninitialize;
  MakeTransportFolders();
  struct Case {
    const char* what;
    std::function<void()> queue;    // puts the event in the queue
    std::function<bool()> reached;  // its handler ran
  };
  const Case cases[] = {
      {"a click on the connect button", [&] { ::PostMessageW(Hwnd(form_->BitBtn1), BM_CLICK, 0, 0); },
       [&] { return connection.open; }},
      {"an assistive tool's press of a link",
       [&] {
         win32::ComRef<IAccessible> link;
         ASSERT_EQ(::AccessibleObjectFromWindow(Hwnd(form_->Label10), static_cast<DWORD>(OBJID_CLIENT),
                                                __uuidof(IAccessible), reinterpret_cast<void**>(link.Put())),
                   S_OK);
         VARIANT self{};
         self.vt = VT_I4;
         self.lVal = CHILDID_SELF;
         EXPECT_EQ(link->accDoDefaultAction(self), S_OK);
       },
       [&] { return !shell.opened.empty(); }},
  };
  for (const Case& c : cases) {
    for (const bool closed : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (closed ? ", after a close" : ""));
      connection.open = false;
      shell.opened.clear();
      Open();
      HWND main = Main();
      if (closed) ::PostMessageW(main, WM_CLOSE, 0, 0);
      c.queue();
      ClickTab(1);  // the folder walk runs what waits in the queue
      EXPECT_EQ(c.reached(), !closed);
      Pump();
      EXPECT_EQ(::IsWindow(main) == FALSE, closed);
      window_.Close();
    }
  }
}

// -----------------------------------------------------------------------------------------------------------
// Screenshots

TEST_F(WindowTest, BothPagesAreOnScreenForAPersonToLookAt) {
  MakeTransportFolders();
  services.states[L"ZIZU"] = 4;
  services.states[L"DA_DevidederUvi"] = 1;
  GiveProfiles();
  connection.openError = L"Login failed for user 'sa'";
  Open();
  Click(form_->BitBtn1);  // the status line turns red and says why
  const auto show = [&] {
    ::SetForegroundWindow(Main());
    ::RedrawWindow(Main(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Pump();
  };
  show();
  const Image transport = CaptureFromScreen(Main());

  connection.openError.reset();
  Click(form_->BitBtn1);
  ClickTab(1);
  show();
  const Image profiles = CaptureFromScreen(Main());

  // Only the profile page shows the grid's sky-blue header, and the red status line only the first.
  EXPECT_FALSE(transport.Has(RGB(166, 202, 240)));
  EXPECT_TRUE(profiles.Has(RGB(166, 202, 240)));
  EXPECT_TRUE(transport.Has(RGB(255, 0, 0)));
  EXPECT_TRUE(transport.Has(RGB(0, 128, 0)));  // the running service

  EXPECT_TRUE(SaveScreenshot("window-transport", transport));
  EXPECT_TRUE(SaveScreenshot("window-profiles", profiles));
}

TEST_F(WindowTest, TheOpenDropDownIsOnScreenForAPersonToLookAt) {
  GiveProfiles();
  Open();
  Click(form_->BitBtn1);
  ClickTab(1);
  ClickCell(4, 2);  // "Штрих": the fiscal registers' list, its last item selected
  HWND combo = Hwnd(form_->cbx1);
  ASSERT_TRUE(::IsWindowVisible(combo));
  ASSERT_TRUE(::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  ::RedrawWindow(Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  ASSERT_TRUE(::GetComboBoxInfo(combo, &parts));
  ::RedrawWindow(parts.hwndList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Pump();
  const Image shot = CaptureFromScreen(Main());

  // The open list lies over the window, its selected item in the system's colour of selections.
  RECT list{};
  ::GetWindowRect(parts.hwndList, &list);
  RECT window{};
  ::GetWindowRect(Main(), &window);
  EXPECT_LT(list.bottom, window.bottom);
  EXPECT_TRUE(shot.Has(::GetSysColor(COLOR_HIGHLIGHT)));

  EXPECT_TRUE(SaveScreenshot("window-dropdown", shot));
}

}  // namespace
}  // namespace kavel::test
