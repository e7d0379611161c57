#pragma once
// The desktop shell.
#include "platform/Shell.h"

namespace kavel::win32 {

class Win32Shell : public Shell {
 public:
  void OpenFolder(const std::wstring& path) override;
};

}  // namespace kavel::win32
