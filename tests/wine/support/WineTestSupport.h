#pragma once
// What the Windows tests of real windows share: the form built with the real FormWindow as the program's
// entry builds it, ProcessMessages, the controls read through their own messages as an assistive tool
// reads them, and pictures of what a window shows.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/Application.h"
#include "ui/win32/Start.h"
#include "ui/win32/gdi/UiHandles.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "ui/win32/toolkit/Win32Toolkit.h"
#include "ui/win32/window/FormWindow.h"

namespace kavel::test {

// ---------------------------------------------------------------------------------------------------------
// Messages

// Dispatches whatever waits in this thread's queue, as a bare message loop would.
inline void RunPendingMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Removes the quit that a closed window posted; true when there was one.
inline bool TakeQuit() {
  MSG message;
  return ::PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

// ---------------------------------------------------------------------------------------------------------
// The real window

// The real toolkit, with the error box recorded (or shown for real when a test wants the system's box),
// and a look at the window after every ProcessMessages.
class WindowToolkit : public win32::Win32Toolkit {
 public:
  void ProcessMessages() override {
    win32::Win32Toolkit::ProcessMessages();
    if (afterPass) afterPass();
  }
  void ShowErrorBox(const std::wstring& title, const std::wstring& text) override {
    if (realErrorBox) {
      win32::Win32Toolkit::ShowErrorBox(title, text);
      return;
    }
    errorBoxes.push_back({title, text});
  }

  struct Box {
    std::wstring title, text;
  };
  std::vector<Box> errorBoxes;
  bool realErrorBox = false;
  std::function<void()> afterPass;
};

// TForm1 with the real FormWindow. Declare it after the toolkit and the ports it is given.
class RealWindow {
 public:
  RealWindow(win32::Win32Toolkit& toolkit, Ports& ports) : toolkit_(toolkit), ports_(ports) {}
  RealWindow(const RealWindow&) = delete;
  RealWindow& operator=(const RealWindow&) = delete;
  ~RealWindow() { Close(); }

  // The program's own start (ui/win32/Start.h): the window is built before the created event and shown after
  // it, and what that posted has run. DpiFunctions::Of(awareness) takes the DPI awareness mode of an older
  // Windows; a contrast setting of the test's own stands in for the system's. A start that fails throws,
  // after the error box.
  TForm1& Open(win32::DpiFunctions dpiFunctions = win32::DpiFunctions::OfSystem(),
               win32::ContrastSetting contrast = win32::ContrastSetting::OfSystem()) {
    app_ = std::make_unique<TApplication>(toolkit_);
    window_ = win32::StartWindow(*app_, ports_, toolkit_, std::move(dpiFunctions), std::move(contrast));
    if (!window_) throw std::runtime_error("the window did not start");
    toolkit_.ProcessMessages();
    return *app_->MainForm();
  }

  // The window is destroyed before the application; the WM_QUIT that its end posted is taken from the queue.
  void Close() {
    window_.reset();
    app_.reset();
    TakeQuit();
  }

  win32::FormWindow& Real() const { return *window_; }
  HWND Main() const { return window_->Window(); }
  HWND Hwnd(const TControl& control) const { return window_->WindowOf(control); }

 private:
  win32::Win32Toolkit& toolkit_;
  Ports& ports_;
  std::unique_ptr<TApplication> app_;
  std::unique_ptr<win32::FormWindow> window_;
};

// A test of the real window: the recording toolkit, the platform's ports with it, the window, and
// ProcessMessages. Platform is the fakes (FakePlatform) or the database tests' real world; it gives the
// window's ports with PortsWith(toolkit).
template <class Platform>
class RealWindowTest : public ::testing::Test, protected Platform {
 protected:
  void TearDown() override { window_.Close(); }

  TForm1& Open(win32::DpiFunctions dpiFunctions = win32::DpiFunctions::OfSystem(),
               win32::ContrastSetting contrast = win32::ContrastSetting::OfSystem()) {
    form_ = &window_.Open(std::move(dpiFunctions), std::move(contrast));
    return *form_;
  }
  void Pump() { toolkit_.ProcessMessages(); }
  HWND Main() const { return window_.Main(); }
  HWND Hwnd(const TControl& control) const { return window_.Hwnd(control); }
  // The window's density.
  UINT Dpi() const { return win32::DpiFunctions::OfSystem().ForWindow(Main()); }

  WindowToolkit toolkit_;
  Ports windowPorts_ = this->PortsWith(toolkit_);
  RealWindow window_{toolkit_, windowPorts_};
  TForm1* form_ = nullptr;  // once opened
};

// Named: on 32-bit Windows a callback must be stdcall, which a lambda does not convert to.
inline BOOL CALLBACK FindTooltip(HWND window, LPARAM found) {
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, 64);
  if (std::wstring(className) != TOOLTIPS_CLASSW) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// The hints' tooltip window, which the window makes when the mouse first comes over it: the cursor is put on
// the window's middle. Null when none was made.
inline HWND TooltipMadeByTheMouse(HWND main, win32::Win32Toolkit& toolkit) {
  RECT place{};
  ::GetWindowRect(main, &place);
  ::SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
  toolkit.ProcessMessages();
  HWND tooltip = nullptr;
  ::EnumThreadWindows(::GetCurrentThreadId(), &FindTooltip, reinterpret_cast<LPARAM>(&tooltip));
  return tooltip;
}

// A left click at the middle of a tab, sent to the tab control.
inline void ClickTab(HWND tabs, int index) {
  RECT item{};
  ::SendMessageW(tabs, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  ::SendMessageW(tabs, WM_LBUTTONDOWN, MK_LBUTTON, at);
  ::SendMessageW(tabs, WM_LBUTTONUP, 0, at);
}

// ---------------------------------------------------------------------------------------------------------
// Reading the controls

inline std::wstring TextOf(HWND window) {
  const auto length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const auto copied = ::SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied));
  return text;
}

inline std::wstring StatusLine(HWND bar) {
  const auto length = LOWORD(::SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const auto copied = LOWORD(::SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data())));
  text.resize(copied);
  return text;
}

inline std::wstring CellText(HWND grid, int col, int row) {
  const auto length = ::SendMessageW(grid, win32::KGM_GETCELLTEXT, MAKEWPARAM(col, row), 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  ::SendMessageW(grid, win32::KGM_GETCELLTEXT, MAKEWPARAM(col, row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

inline int RowCount(HWND grid) {
  return static_cast<int>(::SendMessageW(grid, win32::KGM_GETROWCOUNT, 0, 0));
}

// ---------------------------------------------------------------------------------------------------------
// Pictures

using MemoryDc = win32::MemoryDcHandle;

// Each component within the tolerance: text and gradients may be smoothed.
inline bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A 32-bit picture, top row first; pixels as 0x00RRGGBB.
struct Image {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;

  COLORREF At(int x, int y) const { return Color(pixels[static_cast<size_t>(y) * width + x]); }
  // Some pixel near the colour.
  bool Has(COLORREF color, int tolerance = 8) const {
    for (std::uint32_t p : pixels) {
      if (Near(Color(p), color, tolerance)) return true;
    }
    return false;
  }

 private:
  static COLORREF Color(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }
};

// The bitmap's pixels; it must not be selected into a device context.
inline Image ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  Image image{width, height, std::vector<std::uint32_t>(static_cast<size_t>(width) * height)};
  ::GetDIBits(dc, bitmap, 0, height, image.pixels.data(), &info, DIB_RGB_COLORS);
  return image;
}

// What the screen shows in a rectangle of its pixels.
inline Image CaptureScreenArea(int left, int top, int width, int height) {
  const win32::WindowDc screen(nullptr);
  const MemoryDc memory(::CreateCompatibleDC(screen.Get()));
  const win32::BitmapHandle bitmap(::CreateCompatibleBitmap(screen.Get(), width, height));
  const HGDIOBJ previous = ::SelectObject(memory.Get(), bitmap.Get());
  ::BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), left, top, SRCCOPY);
  ::SelectObject(memory.Get(), previous);
  return ReadBitmap(memory.Get(), bitmap.Get(), width, height);
}

// What the screen shows of a window, frame included.
inline Image CaptureFromScreen(HWND window) {
  RECT place{};
  ::GetWindowRect(window, &place);
  return CaptureScreenArea(place.left, place.top, place.right - place.left, place.bottom - place.top);
}

// A 24-bit BMP file, for a person to look at.
inline bool WriteBmp24(const std::filesystem::path& path, const Image& image) {
  const int stride = (image.width * 3 + 3) & ~3;
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = image.width;
  info.biHeight = image.height;  // bottom row first
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  info.biSizeImage = static_cast<DWORD>(stride) * image.height;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + info.biSizeImage;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  std::vector<char> row(static_cast<size_t>(stride), 0);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const COLORREF c = image.At(x, y);
      row[x * 3] = static_cast<char>(GetBValue(c));
      row[x * 3 + 1] = static_cast<char>(GetGValue(c));
      row[x * 3 + 2] = static_cast<char>(GetRValue(c));
    }
    out.write(row.data(), stride);
  }
  return static_cast<bool>(out);
}

// The folder that tools/wine-tests names for the pictures; nothing when none is named.
inline std::optional<std::filesystem::path> ScreenshotFolder() {
  wchar_t folder[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableW(L"KAVEL_SCREENSHOT_DIR", folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return std::filesystem::path(folder);
}

// Saves a screenshot for a person to look at, as a BMP named so in the screenshot folder (build/screenshots
// unless the stand names one). True when it was written.
inline bool SaveScreenshot(const std::string& name, const Image& image) {
  const std::filesystem::path folder =
      ScreenshotFolder().value_or(std::filesystem::path(L"build") / L"screenshots");
  std::filesystem::create_directories(folder);
  return WriteBmp24(folder / (name + ".bmp"), image);
}

}  // namespace kavel::test
