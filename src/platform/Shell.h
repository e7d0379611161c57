#pragma once
#include <string>

namespace kavel {

class Shell {
 public:
  virtual ~Shell() = default;
  // Asks the desktop shell to open the folder in the file manager; the outcome is not reported.
  virtual void OpenFolder(const std::wstring& path) = 0;
};

}  // namespace kavel
