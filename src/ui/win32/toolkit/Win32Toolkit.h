#pragma once
// The window toolkit's services for the logic: the message pump, the message boxes, the executable's path,
// the display's size and a pause.
#include <windows.h>

#include <string>

#include "platform/Toolkit.h"

namespace kavel::win32 {

// Sees every message before it is dispatched: the window's own keyboard navigation.
class MessageFilter {
 public:
  virtual ~MessageFilter() = default;
  // True when the message has been handled and must not be dispatched.
  virtual bool PreTranslate(MSG& message) = 0;
};

class Win32Toolkit : public Toolkit {
 public:
  void ProcessMessages() override;
  void ShowErrorBox(const std::wstring& title, const std::wstring& text) override;
  void ShowMessage(const std::wstring& title, const std::wstring& text) override;
  std::wstring ExeName() override;
  ScreenSize PrimaryScreenSize() override;
  void Sleep(unsigned milliseconds) override;

  // The main window owns the message boxes; null when there is none (any more).
  void SetMainWindow(HWND window, MessageFilter* filter);
  HWND MainWindow() const { return mainWindow_; }

  // Runs the message loop until WM_QUIT; returns its exit code.
  int RunMessageLoop();

 private:
  // The window's own keyboard navigation first, then TranslateMessage and DispatchMessage.
  void TranslateAndDispatch(MSG& message);

  HWND mainWindow_ = nullptr;
  MessageFilter* filter_ = nullptr;
};

}  // namespace kavel::win32
