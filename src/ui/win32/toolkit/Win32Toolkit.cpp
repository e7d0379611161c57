#include "ui/win32/toolkit/Win32Toolkit.h"

#include <vector>

namespace kavel::win32 {

void Win32Toolkit::ProcessMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // The quit belongs to the message loop that this pass runs inside.
      ::PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    TranslateAndDispatch(message);
  }
}

void Win32Toolkit::ShowErrorBox(const std::wstring& title, const std::wstring& text) {
  ::MessageBoxW(mainWindow_, text.c_str(), title.c_str(), MB_OK | MB_ICONERROR);
}

void Win32Toolkit::ShowMessage(const std::wstring& title, const std::wstring& text) {
  ::MessageBoxW(mainWindow_, text.c_str(), title.c_str(), MB_OK);
}

std::wstring Win32Toolkit::ExeName() {
  // Paths may be longer than MAX_PATH: grow the buffer until the name fits.
  std::vector<wchar_t> buffer(MAX_PATH);
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    if (buffer.size() >= 32768) return std::wstring(buffer.data(), length);
    buffer.resize(buffer.size() * 2);
  }
}

ScreenSize Win32Toolkit::PrimaryScreenSize() {
  return {::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

void Win32Toolkit::Sleep(unsigned milliseconds) {
  ::Sleep(milliseconds);
}

void Win32Toolkit::SetMainWindow(HWND window, MessageFilter* filter) {
  mainWindow_ = window;
  filter_ = filter;
}

int Win32Toolkit::RunMessageLoop() {
  MSG message;
  for (;;) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(message.wParam);
    if (got == -1) return 0;
    TranslateAndDispatch(message);
  }
}

void Win32Toolkit::TranslateAndDispatch(MSG& message) {
  if (filter_ != nullptr && filter_->PreTranslate(message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

}  // namespace kavel::win32
