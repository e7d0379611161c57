#pragma once
// Programs started by the tool, and where Windows keeps its own.
#include "platform/Processes.h"

namespace kavel::win32 {

class Win32Processes : public Processes {
 public:
  bool RunHidden(const std::wstring& commandLine, unsigned timeoutMilliseconds) override;
  std::wstring SystemFolder() override;
};

}  // namespace kavel::win32
