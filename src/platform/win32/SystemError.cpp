#include "platform/win32/SystemError.h"

#include <iterator>

#include "platform/Blanks.h"

namespace kavel::win32 {

Error SystemError(const std::wstring& step, DWORD code) {
  if (code == ERROR_SUCCESS) return Error(step);
  wchar_t words[512] = {};
  DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                  0, words, static_cast<DWORD>(std::size(words)), nullptr);
  // The system's texts end with a line break, which the error box would show as an empty line.
  while (length > 0 && IsMessageEndBlank(words[length - 1])) --length;
  if (length == 0) return Error(step + L": system error " + std::to_wstring(code));
  return Error(step + L": " + std::wstring(words, length));
}

}  // namespace kavel::win32
