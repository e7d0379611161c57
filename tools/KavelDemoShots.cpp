// Walks a running Kavel through the demo from outside, as a person would, and saves a picture of the screen
// under the window at each stop: the Transport page; the peripherals page connected to the demo database,
// with its check boxes; the same page with a device-name drop-down open. Then it closes the window.
//
//   KavelDemoShots.exe <folder for the pictures>
//
// Everything goes through window messages that cross process boundaries (posted input, WM_GETTEXT, BM_CLICK,
// the grid's own documented messages), so this is also what an assistive tool could do.
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "ui/win32/grid/StringGridMessages.h"

namespace {

using kavel::win32::KGM_CELLCENTER;

struct DeviceContext {
  HDC dc;
  ~DeviceContext() { ::ReleaseDC(nullptr, dc); }
};
struct MemoryDc {
  HDC dc;
  ~MemoryDc() { ::DeleteDC(dc); }
};
struct Bitmap {
  HBITMAP bitmap;
  ~Bitmap() { ::DeleteObject(bitmap); }
};

HWND WaitForWindow(const wchar_t* caption) {
  for (int i = 0; i < 300; ++i) {
    if (HWND window = ::FindWindowW(nullptr, caption)) return window;
    ::Sleep(100);
  }
  return nullptr;
}

// Lets the window handle what was sent to it and paint before the screen is read.
void Settle(HWND window) {
  ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 10000, nullptr);
  ::Sleep(400);
  ::SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_BLOCK, 10000, nullptr);
}

struct ChildSearch {
  const wchar_t* className;
  const wchar_t* text;  // null: any text
  HWND found;
};

BOOL CALLBACK MatchChild(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<ChildSearch*>(data);
  wchar_t className[64] = {};
  ::GetClassNameW(child, className, 64);
  if (_wcsicmp(className, search->className) != 0) return TRUE;
  if (search->text != nullptr) {
    wchar_t text[256] = {};
    ::GetWindowTextW(child, text, 256);
    if (std::wcscmp(text, search->text) != 0) return TRUE;
  }
  search->found = child;
  return FALSE;
}

HWND FindChild(HWND window, const wchar_t* className, const wchar_t* text = nullptr) {
  ChildSearch search{className, text, nullptr};
  ::EnumChildWindows(window, MatchChild, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The screen under the rectangle, as a 24-bit BMP file: what a person sees, drop-down lists included.
bool SaveScreen(const RECT& area, const std::wstring& path) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  DeviceContext screen{::GetDC(nullptr)};
  MemoryDc memory{::CreateCompatibleDC(screen.dc)};
  Bitmap bitmap{::CreateCompatibleBitmap(screen.dc, width, height)};
  const HGDIOBJ old = ::SelectObject(memory.dc, bitmap.bitmap);
  ::BitBlt(memory.dc, 0, 0, width, height, screen.dc, area.left, area.top, SRCCOPY);
  ::SelectObject(memory.dc, old);

  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  info.biCompression = BI_RGB;
  const DWORD stride = (width * 3 + 3) & ~3u;
  std::vector<BYTE> pixels(static_cast<size_t>(stride) * height);
  if (::GetDIBits(memory.dc, bitmap.bitmap, 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
                  DIB_RGB_COLORS) == 0) {
    return false;
  }
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof(header) + sizeof(info);
  header.bfSize = header.bfOffBits + static_cast<DWORD>(pixels.size());
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(&header, sizeof(header), 1, file) == 1 &&
                       std::fwrite(&info, sizeof(info), 1, file) == 1 &&
                       std::fwrite(pixels.data(), pixels.size(), 1, file) == 1;
  return std::fclose(file) == 0 && written;
}

bool Shoot(HWND window, const std::wstring& folder, const wchar_t* name, int extraBelow = 0) {
  Settle(window);
  RECT area{};
  ::GetWindowRect(window, &area);
  area.bottom += extraBelow;
  const std::wstring path = folder + L"\\" + name;
  const bool saved = SaveScreen(area, path);
  std::fwprintf(stdout, L"%ls %ls\n", saved ? L"saved" : L"could not save", path.c_str());
  return saved;
}

void ClickClient(HWND control, LPARAM point, bool right = false) {
  ::PostMessageW(control, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, right ? MK_RBUTTON : MK_LBUTTON, point);
  ::PostMessageW(control, right ? WM_RBUTTONUP : WM_LBUTTONUP, 0, point);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fwprintf(stderr, L"usage: KavelDemoShots <folder>\n");
    return 2;
  }
  const std::wstring folder = argv[1];
  const HWND window = WaitForWindow(L"Kavel");
  if (window == nullptr) {
    std::fwprintf(stderr, L"KavelDemoShots: no window captioned Kavel\n");
    return 1;
  }
  bool ok = Shoot(window, folder, L"1-transport.bmp");

  // Connect to the demo database, then show the peripherals page: the tab control moves on an arrow key
  // and tells its parent, as after a click.
  if (HWND connect = FindChild(window, L"Button", L"Соединение")) {
    ::SendMessageTimeoutW(connect, BM_CLICK, 0, 0, SMTO_BLOCK, 30000, nullptr);
  } else {
    std::fwprintf(stderr, L"KavelDemoShots: no connect button\n");
    ok = false;
  }
  if (HWND tabs = FindChild(window, WC_TABCONTROLW)) {
    ::SetForegroundWindow(window);
    ::PostMessageW(tabs, WM_KEYDOWN, VK_RIGHT, 0);
    ::PostMessageW(tabs, WM_KEYUP, VK_RIGHT, 0);
  } else {
    std::fwprintf(stderr, L"KavelDemoShots: no page control\n");
    ok = false;
  }
  Settle(window);

  const HWND grid = FindChild(window, L"KavelStringGrid");
  if (grid == nullptr) {
    std::fwprintf(stderr, L"KavelDemoShots: no profile grid\n");
    return 1;
  }
  // Switch the scanner of the first workstation, then shoot the grid with its check boxes.
  const LRESULT scanner = ::SendMessageW(grid, KGM_CELLCENTER, MAKEWPARAM(1, 1), 0);
  if (scanner != -1) ClickClient(grid, scanner);
  ok = Shoot(window, folder, L"2-peripherals.bmp") && ok;

  // Open the fiscal register names of the second workstation.
  const LRESULT name = ::SendMessageW(grid, KGM_CELLCENTER, MAKEWPARAM(4, 2), 0);
  if (name != -1) ClickClient(grid, name);
  ok = Shoot(window, folder, L"3-drop-down.bmp", 110) && ok;

  ::PostMessageW(window, WM_CLOSE, 0, 0);
  return ok ? 0 : 1;
}
