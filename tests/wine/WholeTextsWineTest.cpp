// Every text of the window whole at the display's real density: each one, measured in its control's own font
// with the flags the control draws it with, ends at least one pixel inside its box. The Windows tests run at
// 96 DPI; the density tier runs this suite again at 120, 144, 168 and 192 (tools/wine-tests --dpi
// N, which starts Wine at that density for real and names it in KAVEL_DPI).
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <uxtheme.h>
#include <vsstyle.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/FormFixture.h"
#include "transport/TransportFolders.h"
#include "ui/win32/display/Dpi.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

using win32::Scale;

// The density that the stand was started at; nothing when the run names none.
std::optional<UINT> AskedDensity() {
  wchar_t text[16] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"KAVEL_DPI", text, 16);
  if (length == 0 || length >= 16) return std::nullopt;
  return static_cast<UINT>(std::wcstoul(text, nullptr, 10));
}

// The pixel columns that a line of text inks, counted from where it is drawn: its advance width, less the
// blank that the last glyph leaves after its ink or plus the ink that it hangs beyond its advance; and the
// ink that the first glyph hangs before the origin, as a negative left.
struct Ink {
  int left = 0;
  int right = 0;
  int advance = 0;
  int Width() const { return right - left; }
};

class TextMeasure {
 public:
  TextMeasure(HWND window, HFONT font) : window_(window), dc_(::GetDC(window)) {
    if (dc_ != nullptr) previous_ = ::SelectObject(dc_, font);
  }
  TextMeasure(const TextMeasure&) = delete;
  TextMeasure& operator=(const TextMeasure&) = delete;
  ~TextMeasure() {
    if (dc_ == nullptr) return;
    ::SelectObject(dc_, previous_);
    ::ReleaseDC(window_, dc_);
  }

  // One line, as DrawText with DT_SINGLELINE lays it out.
  Ink Line(const std::wstring& text) const {
    if (text.empty()) return {};
    RECT box{0, 0, 0, 0};
    ::DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &box,
                DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    ABC first{}, last{};
    ::GetCharABCWidthsW(dc_, text.front(), text.front(), &first);
    ::GetCharABCWidthsW(dc_, text.back(), text.back(), &last);
    // Only what the glyphs hang beyond their advance counts; the blank they leave inside it does not.
    return {std::min(0, first.abcA), box.right - std::min(0, last.abcC), box.right};
  }

  // Word-wrapped into the width, as DrawText with DT_WORDBREAK lays it out.
  RECT Wrapped(const std::wstring& text, int width) const {
    RECT box{0, 0, width, 0};
    ::DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &box,
                DT_WORDBREAK | DT_NOPREFIX | DT_CALCRECT);
    return box;
  }

 private:
  HWND window_;
  HDC dc_;
  HGDIOBJ previous_ = nullptr;
};

std::string Of(const Ink& ink) {
  return " (ink " + std::to_string(ink.left) + ".." + std::to_string(ink.right) + ", advance " +
         std::to_string(ink.advance) + ")";
}

HFONT FontOf(HWND window) {
  return reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
}

int ClientWidth(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  return client.right;
}

class WholeTextsAtEveryDensity : public RealWindowTest<FakePlatform> {
 protected:
  void SetUp() override {
    profileFile.Set(L"general", L"Index", L"680011");
    profileFile.Set(L"general", L"Server", L"SRV-680011");
    profileFile.Set(L"general", L"PassSa", L"pass1234");
    fileSystem.AddFolder(ImportDir);
    fileSystem.AddFolder(ExportDir);
    for (int i = 0; i < 3; ++i) fileSystem.AddFolder(ImportDir + L"Пакет " + std::to_wstring(i));
    fileSystem.AddFile(ImportDir + L"Пакет 0\\0001.xml", At(2024, 12, 28, 23, 58));
    fileSystem.AddFile(ImportDir + L"Пакет 1\\0002.xml", At(2025, 10, 30, 20, 48));
    fileSystem.AddFile(ExportDir + L"0003.xml", At(2025, 11, 11, 11, 11));
    services.states[L"ZIZU"] = 4;
    services.states[L"DA_DevidederUvi"] = 1;
    form_ = &window_.Open();
  }

  // A one-line label draws its text from its left edge, or right-aligned up to the clear column that it
  // keeps at its right edge.
  void ExpectLabelWhole(const TLabel& label) {
    HWND window = Hwnd(label);
    const std::wstring text = TextOf(window);
    const Ink ink = TextMeasure(window, FontOf(window)).Line(text);
    const int width = ClientWidth(window);
    const int origin = label.Alignment == TAlignment::taRightJustify ? width - 1 - ink.advance : 0;
    EXPECT_GE(origin + ink.left, 0) << Describe(label, text) << Of(ink);
    EXPECT_LE(origin + ink.right, width - 1) << Describe(label, text) << Of(ink);
  }

  void ExpectWrappedLabelWhole(const TLabel& label) {
    HWND window = Hwnd(label);
    RECT client{};
    ::GetClientRect(window, &client);
    const std::wstring text = TextOf(window);
    const RECT laid = TextMeasure(window, FontOf(window)).Wrapped(text, client.right);
    EXPECT_LE(laid.right, client.right - 1) << Describe(label, text);
    EXPECT_LE(laid.bottom, client.bottom) << Describe(label, text);
  }

  // A button's glyph and caption, centred together or from its margin, within the face that the theme leaves
  // for content, with a pixel to spare on either side.
  void ExpectButtonWhole(const TButton& button) {
    HWND window = Hwnd(button);
    const std::wstring text = TextOf(window);
    const UINT dpi = Dpi();
    RECT face{};
    ::GetClientRect(window, &face);
    RECT content = face;
    if (HTHEME theme = ::OpenThemeData(window, L"BUTTON"); theme != nullptr) {
      const HDC dc = ::GetDC(window);
      ::GetThemeBackgroundContentRect(theme, dc, BP_PUSHBUTTON, PBS_NORMAL, &face, &content);
      ::ReleaseDC(window, dc);
      ::CloseThemeData(theme);
    } else {
      ::InflateRect(&content, -Scale(2, dpi), -Scale(2, dpi));
    }
    const bool glyph = button.Glyph != ButtonGlyph::None || button.ImageIndex >= 0;
    const int picture = glyph ? Scale(16, dpi) + Scale(4, dpi) : 0;
    const Ink ink = TextMeasure(window, FontOf(window)).Line(text);
    const int start = button.Margin >= 0
                          ? content.left + Scale(button.Margin, dpi)
                          : content.left + (content.right - content.left - picture - ink.advance) / 2;
    EXPECT_GE(start, 1) << Describe(button, text);
    EXPECT_GE(start + picture + ink.left, 1) << Describe(button, text) << Of(ink);
    EXPECT_LE(start + picture + ink.right, face.right - 1) << Describe(button, text) << Of(ink);
  }

  void ExpectTabsWhole() {
    HWND tabs = Hwnd(form_->PageControl1);
    const TextMeasure measure(tabs, FontOf(tabs));
    const int count = static_cast<int>(TabCtrl_GetItemCount(tabs));
    ASSERT_EQ(count, 2);
    for (int i = 0; i < count; ++i) {
      RECT item{};
      TabCtrl_GetItemRect(tabs, i, &item);
      wchar_t caption[64] = {};
      TCITEMW tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = caption;
      tab.cchTextMax = 64;
      TabCtrl_GetItem(tabs, i, &tab);
      const Ink ink = measure.Line(caption);
      EXPECT_LE(ink.Width() + 2, item.right - item.left) << "tab " << i;
    }
  }

  // The caption sits on the frame a few pixels in from its left edge, as far in again on the right.
  void ExpectGroupBoxWhole(const TControl& box) {
    HWND window = Hwnd(box);
    const std::wstring text = TextOf(window);
    const Ink ink = TextMeasure(window, FontOf(window)).Line(text);
    EXPECT_LE(ink.Width() + 2 * Scale(8, Dpi()), ClientWidth(window)) << Describe(box, text);
  }

  void ExpectStatusLineWhole() {
    HWND bar = Hwnd(form_->StatusBar1);
    const std::wstring text = StatusLine(bar);
    ASSERT_FALSE(text.empty());
    const Ink ink = TextMeasure(bar, FontOf(bar)).Line(text);
    EXPECT_LE(ink.Width() + 2, ClientWidth(bar)) << Describe(form_->StatusBar1, text);
  }

  // The edit shows its text from the first character to the last, wherever the caret stands.
  void ExpectEditWhole(const TEdit& edit) {
    HWND window = Hwnd(edit);
    const std::wstring text = TextOf(window);
    ASSERT_FALSE(text.empty()) << Describe(edit, text);
    RECT format{};
    ::SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    for (const bool caretAtEnd : {false, true}) {
      const int caret = caretAtEnd ? static_cast<int>(text.size()) : 0;
      ::SendMessageW(window, EM_SETSEL, caret, caret);
      ::SendMessageW(window, EM_SCROLLCARET, 0, 0);
      const auto first = static_cast<DWORD>(::SendMessageW(window, EM_POSFROMCHAR, 0, 0));
      EXPECT_EQ(static_cast<short>(LOWORD(first)), format.left) << Describe(edit, text);
      const Ink ink = TextMeasure(window, FontOf(window)).Line(text);
      EXPECT_LE(format.left + ink.right, format.right) << Describe(edit, text);
    }
  }

  std::string Describe(const TControl& control, const std::wstring& text) const {
    std::string utf8(
        static_cast<size_t>(::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                                  nullptr, 0, nullptr, nullptr)),
        '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(),
                          static_cast<int>(utf8.size()), nullptr, nullptr);
    std::string name(control.Name().begin(), control.Name().end());
    return name + " \"" + utf8 + "\" at " + std::to_string(Dpi()) + " dpi";
  }
};

TEST_F(WholeTextsAtEveryDensity, TheWindowRunsAtTheDensityTheStandWasStartedAt) {
  const std::optional<UINT> asked = AskedDensity();
  EXPECT_EQ(Dpi(), asked.value_or(win32::kDesignDpi));
}

TEST_F(WholeTextsAtEveryDensity, EveryTextOfTheTransportPageIsWhole) {
  TForm1& f = *form_;
  for (const TLabel* label :
       {&f.Label1, &f.Label2, &f.Label3, &f.Label6, &f.Label7, &f.Label8, &f.Label9, &f.Label10, &f.Label11})
    ExpectLabelWhole(*label);
  ExpectWrappedLabelWhole(f.Label4);
  ExpectWrappedLabelWhole(f.Label5);
  for (const TButton* button : {&f.BitBtn1, &f.Button1, &f.Button2, &f.Button3}) ExpectButtonWhole(*button);
  for (const TControl* box :
       {static_cast<const TControl*>(&f.GroupBox1), static_cast<const TControl*>(&f.GroupBox2),
        static_cast<const TControl*>(&f.GroupBox3)})
    ExpectGroupBoxWhole(*box);
  for (const TEdit* edit : {&f.IndexEdit, &f.ServerEdit, &f.PassSaEdit}) ExpectEditWhole(*edit);
  ExpectTabsWhole();

  // The busy panel's caption, and a status line of the restart.
  f.Panel1.Visible = true;
  ExpectGroupBoxWhole(f.Panel1);
  f.Panel1.Visible = false;
  f.StatusBar1.SimpleText = L"Не удалось перезапустить службы";
  ExpectStatusLineWhole();
}

// Every state a service label can show, and both captions of the connect button.
TEST_F(WholeTextsAtEveryDensity, EveryServiceStateAndConnectCaptionIsWhole) {
  TForm1& f = *form_;
  // The service manager's states, stopped to paused, then a service that is not there.
  for (const int state : {1, 2, 3, 4, 5, 6, 7, 0}) {
    if (state == 0) {
      services.states.clear();
    } else {
      services.states[L"ZIZU"] = state;
      services.states[L"DA_DevidederUvi"] = state;
    }
    f.RefreshServiceLabels();
    ExpectLabelWhole(f.Label7);
    ExpectLabelWhole(f.Label9);
  }
  for (const wchar_t* caption : {L"Соединение", L"Соеденить", L"Отключить"}) {
    f.BitBtn1.Caption = caption;
    ExpectButtonWhole(f.BitBtn1);
  }
}

TEST_F(WholeTextsAtEveryDensity, EveryTextOfThePeripheralsPageIsWhole) {
  TForm1& f = *form_;
  ClickTab(Hwnd(f.PageControl1), 1);
  toolkit_.ProcessMessages();
  for (const TButton* button : {&f.BitBtn2, &f.BitBtn3, &f.BitBtn4, &f.BitBtn5}) ExpectButtonWhole(*button);
  f.StatusBar1.SimpleText = L"Изменения успешно внесены в БД!";
  ExpectStatusLineWhole();
}

}  // namespace
}  // namespace kavel::test
