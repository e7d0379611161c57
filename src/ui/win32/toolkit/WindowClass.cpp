#include "ui/win32/toolkit/WindowClass.h"

#include <string>

#include "platform/win32/SystemError.h"

namespace kavel::win32 {

void RegisterWindowClass(HINSTANCE instance, const wchar_t* name,
                         const std::function<void(WNDCLASSEXW& windowClass)>& describe) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  if (::GetClassInfoExW(instance, name, &windowClass)) return;
  windowClass = {};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.hInstance = instance;
  windowClass.lpszClassName = name;
  describe(windowClass);
  if (::RegisterClassExW(&windowClass)) return;
  const DWORD error = ::GetLastError();
  // A global class of that name, registered for another instance, is already there.
  if (error == ERROR_CLASS_ALREADY_EXISTS) return;
  throw SystemError(std::wstring(L"Cannot register the window class ") + name, error);
}

}  // namespace kavel::win32
