#pragma once
#include <string>

namespace kavel {

class Processes {
 public:
  virtual ~Processes() = default;
  // Starts the command line with a hidden window and waits for its end, at most the given time.
  // False when the process could not be started.
  virtual bool RunHidden(const std::wstring& commandLine, unsigned timeoutMilliseconds) = 0;
  // The Windows system folder, without a trailing backslash.
  virtual std::wstring SystemFolder() = 0;
};

}  // namespace kavel
