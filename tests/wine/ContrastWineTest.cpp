// High contrast: while the system asks for it, the window draws in the system's colours alone (texts, links,
// the grid's lines and header, the service states, the status line), and follows the setting as it changes;
// the window model keeps its own colours. Forced through the contrast setting that the binding is given, with
// a black high-contrast palette as the system's colours, and through the system's own setting where Wine
// keeps it. Pictures of both pages go beside the others, and the colours drawn are read back from them.
#include <windows.h>

#include <gtest/gtest.h>
#include <uxtheme.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fakes/FakePlatform.h"
#include "support/KavelExeSupport.h"
#include "support/SystemSupport.h"
#include "transport/TransportFolders.h"
#include "ui/win32/display/Contrast.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(26, 235, 255);
constexpr COLORREF kGreyText = RGB(63, 242, 63);
constexpr COLORREF kSkyBlue = RGB(166, 202, 240);   // the header's gradient at the normal theme
constexpr COLORREF kLineGrey = RGB(192, 192, 192);  // the grid's lines at the normal theme

// The system's colours for the time of a test: a black high-contrast scheme, and the old ones back
// afterwards.
class HighContrastColors {
 public:
  HighContrastColors() {
    const std::pair<int, COLORREF> scheme[] = {
        {COLOR_BTNFACE, kBlack},       {COLOR_WINDOW, kBlack},      {COLOR_WINDOWTEXT, kWhite},
        {COLOR_BTNTEXT, kWhite},       {COLOR_HOTLIGHT, kYellow},   {COLOR_HIGHLIGHT, kCyan},
        {COLOR_HIGHLIGHTTEXT, kBlack}, {COLOR_GRAYTEXT, kGreyText}, {COLOR_BTNHIGHLIGHT, kWhite},
        {COLOR_BTNSHADOW, kWhite},     {COLOR_3DDKSHADOW, kWhite},  {COLOR_3DLIGHT, kWhite},
        {COLOR_WINDOWFRAME, kWhite},
    };
    for (const auto& [index, color] : scheme) {
      indices_.push_back(index);
      old_.push_back(::GetSysColor(index));
      colors_.push_back(color);
    }
    ::SetSysColors(static_cast<int>(indices_.size()), indices_.data(), colors_.data());
  }
  HighContrastColors(const HighContrastColors&) = delete;
  HighContrastColors& operator=(const HighContrastColors&) = delete;
  ~HighContrastColors() { ::SetSysColors(static_cast<int>(indices_.size()), indices_.data(), old_.data()); }

 private:
  std::vector<int> indices_;
  std::vector<COLORREF> old_, colors_;
};

// The system's controls without visual styles for the time of a test, as Windows draws them under a
// high-contrast scheme: a visual style keeps colours of its own (Wine's default one does), where the classic
// look draws in the system's colours.
class ClassicLook {
 public:
  ClassicLook() : themed_(::IsThemeActive() != FALSE) {
    if (themed_) ::EnableTheming(FALSE);
  }
  ClassicLook(const ClassicLook&) = delete;
  ClassicLook& operator=(const ClassicLook&) = delete;
  ~ClassicLook() {
    if (themed_) ::EnableTheming(TRUE);
  }

 private:
  bool themed_;
};

// The part of a picture of the main window that a control covers.
Image Part(const Image& shot, HWND main, HWND control) {
  RECT outer{}, place{};
  ::GetWindowRect(main, &outer);
  ::GetWindowRect(control, &place);
  Image part{place.right - place.left, place.bottom - place.top, {}};
  for (int y = 0; y < part.height; ++y) {
    for (int x = 0; x < part.width; ++x) {
      const COLORREF c = shot.At(place.left - outer.left + x, place.top - outer.top + y);
      part.pixels.push_back((GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  }
  return part;
}

class ContrastTest : public RealWindowTest<FakePlatform> {
 protected:
  Image Shot() {
    ::SetForegroundWindow(Main());
    ::RedrawWindow(Main(), nullptr, nullptr,
                   RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
    Pump();
    return CaptureFromScreen(Main());
  }
  Image ShotOf(const TControl& control) { return Part(Shot(), Main(), Hwnd(control)); }
  // A pixel of the grid's client area, in client pixels.
  COLORREF GridPixel(const Image& shot, int x, int y) {
    HWND grid = Hwnd(form_->StringGrid1);
    RECT outer{};
    ::GetWindowRect(Main(), &outer);
    POINT at{x, y};
    ::ClientToScreen(grid, &at);
    return shot.At(at.x - outer.left, at.y - outer.top);
  }
  RECT Cell(int col, int row) {
    RECT cell{};
    EXPECT_TRUE(::SendMessageW(Hwnd(form_->StringGrid1), win32::KGM_CELLRECT, MAKEWPARAM(col, row),
                               reinterpret_cast<LPARAM>(&cell)));
    return cell;
  }
  void ShowProfiles() {
    test::ClickTab(Hwnd(form_->PageControl1), 1);
    Pump();
  }
  void Connect() {
    ::SendMessageW(Hwnd(form_->BitBtn1), BM_CLICK, 0, 0);
    Pump();
  }
};

// Run by the test below in a process of its own: turning the visual styles off is for the whole process under
// Wine, and the windows of later tests would keep the look without them.
TEST_F(ContrastTest, DISABLED_UnderHighContrastBothPagesAreDrawnInTheSystemsColorsAlone) {
  fileSystem.AddFolder(ImportDir);
  fileSystem.AddFolder(ExportDir);
  services.states[L"ZIZU"] = 4;             // running: green at the normal theme
  services.states[L"DA_DevidederUvi"] = 1;  // stopped: blue
  query.table = {{L"680011-01", 1, L"Honeywell", 0, L"АТОЛ", 0, L""},
                 {L"680011-02", 0, L"Zebra", 1, L"Штрих", 2, L""}};
  connection.openError = L"Login failed for user 'sa'";  // the status line turns red
  const ClassicLook classic;
  form_ = &window_.Open(win32::DpiFunctions::OfSystem(), win32::ContrastSetting([] { return true; }));
  const HighContrastColors colors;  // the window hears of them as they change
  Pump();
  Connect();
  const Image transport = Shot();

  // The model keeps the description's colours; the drawing puts the system's in their place.
  EXPECT_EQ(form_->Label7.Font.Color.get(), clBlue);
  EXPECT_EQ(form_->Label9.Font.Color.get(), clGreen);
  EXPECT_EQ(form_->Label10.Font.Color.get(), clBlue);
  EXPECT_EQ(form_->StatusBar1.Font.Color.get(), clRed);
  // Each coloured text in the system's colour of its kind, and nowhere in its own.
  struct Text {
    const TControl& control;
    COLORREF drawn;
    COLORREF own;
  };
  const Text texts[] = {{form_->Label7, kWhite, RGB(0, 0, 255)},
                        {form_->Label9, kWhite, RGB(0, 128, 0)},
                        {form_->Label10, kYellow, RGB(0, 0, 255)},
                        {form_->Label11, kYellow, RGB(0, 0, 255)},
                        {form_->StatusBar1, kWhite, RGB(255, 0, 0)}};
  for (const Text& t : texts) {
    const Image part = Part(transport, Main(), Hwnd(t.control));
    EXPECT_TRUE(part.Has(t.drawn, 8)) << t.control.Name();
    EXPECT_FALSE(part.Has(t.own, 40)) << t.control.Name();
  }
  EXPECT_TRUE(Part(transport, Main(), Hwnd(form_->Label6)).Has(kWhite, 8));
  // The disabled buttons' captions in the system's grey text.
  EXPECT_TRUE(Part(transport, Main(), Hwnd(form_->Button3)).Has(kGreyText, 8));

  connection.openError.reset();
  Connect();
  ShowProfiles();
  const Image profiles = Shot();
  const Image grid = Part(profiles, Main(), Hwnd(form_->StringGrid1));
  EXPECT_FALSE(grid.Has(kSkyBlue, 12));
  EXPECT_FALSE(grid.Has(kLineGrey, 0));
  const RECT header = Cell(6, 0), body = Cell(0, 1);
  EXPECT_EQ(GridPixel(profiles, header.right - 3, header.bottom - 2),
            kBlack);                                                   // the header's face, no gradient
  EXPECT_EQ(GridPixel(profiles, body.right, body.top + 4), kWhite);    // a line between columns
  EXPECT_EQ(GridPixel(profiles, body.left + 4, body.bottom), kWhite);  // a line between rows

  EXPECT_TRUE(SaveScreenshot("window-transport-high-contrast", transport));
  EXPECT_TRUE(SaveScreenshot("window-profiles-high-contrast", profiles));
}

TEST(ContrastPicturesTest, UnderHighContrastBothPagesAreDrawnInTheSystemsColorsAlone) {
  wchar_t self[MAX_PATH] = {};
  ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  wchar_t temp[MAX_PATH] = {};
  ::GetTempPathW(MAX_PATH, temp);
  const std::filesystem::path log =
      std::filesystem::path(temp) / (L"kavel-contrast-" + std::to_wstring(::GetCurrentProcessId()) + L".log");
  const std::optional<DWORD> exitCode = RunWithOutputIn(
      L"\"" + std::wstring(self) +
          L"\" --gtest_also_run_disabled_tests "
          L"--gtest_filter=ContrastTest.DISABLED_UnderHighContrastBothPagesAreDrawnInTheSystemsColorsAlone",
      log.wstring(), 300000);
  const std::string output = ReadBytes(log);
  std::filesystem::remove(log);
  EXPECT_EQ(exitCode, std::optional<DWORD>(0)) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test."), std::string::npos) << output;
}

TEST_F(ContrastTest, TheWindowFollowsTheSettingWheneverItChanges) {
  bool high = false;
  query.table = {{L"680011-01", 1, L"Honeywell", 0, L"АТОЛ", 0, L""}};
  form_ = &window_.Open(win32::DpiFunctions::OfSystem(), win32::ContrastSetting([&high] { return high; }));
  Connect();
  ShowProfiles();
  const RECT header = Cell(6, 0), body = Cell(0, 1);
  struct Step {
    const char* what;
    bool high;
    UINT message;
    WPARAM wParam;
  };
  const Step steps[] = {{"high contrast on", true, WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST},
                        {"off again, told by the colours", false, WM_SYSCOLORCHANGE, 0},
                        {"on, told by another setting", true, WM_SETTINGCHANGE, SPI_SETWORKAREA}};
  EXPECT_TRUE(ShotOf(form_->StringGrid1).Has(kSkyBlue, 12));
  for (const Step& s : steps) {
    high = s.high;
    ::SendMessageW(Main(), s.message, s.wParam, 0);
    const Image shot = Shot();
    EXPECT_EQ(Part(shot, Main(), Hwnd(form_->StringGrid1)).Has(kSkyBlue, 12), !s.high) << s.what;
    EXPECT_EQ(GridPixel(shot, body.right, body.top + 4), s.high ? ::GetSysColor(COLOR_WINDOWTEXT) : kLineGrey)
        << s.what;
    EXPECT_EQ(GridPixel(shot, header.right - 3, header.bottom - 2) == ::GetSysColor(COLOR_BTNFACE), s.high)
        << s.what;
  }
}

// The system's own setting, where Wine keeps one.
TEST_F(ContrastTest, TheSystemsOwnHighContrastSettingIsFollowed) {
  HIGHCONTRASTW on{};
  on.cbSize = sizeof(on);
  on.dwFlags = HCF_HIGHCONTRASTON;
  const bool set = ::SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(on), &on, SPIF_SENDCHANGE) != FALSE;
  if (!set || !win32::ContrastSetting::OfSystem().High())
    GTEST_SKIP() << "this system keeps no high-contrast setting (Wine 8 answers SPI_GETHIGHCONTRAST with off "
                    "whatever SPI_SETHIGHCONTRAST was given); the forced setting stands in for it";
  query.table = {{L"680011-01", 1, L"Honeywell", 0, L"АТОЛ", 0, L""}};
  form_ = &window_.Open();
  Connect();
  ShowProfiles();
  EXPECT_FALSE(ShotOf(form_->StringGrid1).Has(kSkyBlue, 12));
  HIGHCONTRASTW off{};
  off.cbSize = sizeof(off);
  ::SystemParametersInfoW(SPI_SETHIGHCONTRAST, sizeof(off), &off, SPIF_SENDCHANGE);
  ::SendMessageW(Main(), WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST, 0);
  EXPECT_TRUE(ShotOf(form_->StringGrid1).Has(kSkyBlue, 12));
}

}  // namespace
}  // namespace kavel::test
