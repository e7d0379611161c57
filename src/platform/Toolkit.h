#pragma once
// What the logic needs from the window toolkit beyond the window model itself.
#include <string>

namespace kavel {

struct ScreenSize {
  int width = 0;
  int height = 0;
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;
  // Handles every window message already waiting, then returns; handlers may run nested inside.
  virtual void ProcessMessages() = 0;
  // The application's error box (error icon, OK). The logic titles it with the application's title
  // (ApplicationTitle, app/ErrorBox.h), as every box of it.
  virtual void ShowErrorBox(const std::wstring& title, const std::wstring& text) = 0;
  // A modal box with an OK button; returns when it is closed.
  virtual void ShowMessage(const std::wstring& title, const std::wstring& text) = 0;
  // Full path of the running executable.
  virtual std::wstring ExeName() = 0;
  // The primary display at its full size, in pixels.
  virtual ScreenSize PrimaryScreenSize() = 0;
  virtual void Sleep(unsigned milliseconds) = 0;
};

}  // namespace kavel
