/*
 * Makes the error box's two texts, message and title, by plain string work.
 */
#include "app/ErrorBox.h"

#include "app/FilePath.h"

namespace kavel {

std::wstring ErrorBoxText(const std::wstring& message) {
  // "Why?" becomes "Why?.", while "Stop!" and "Done." stay as they are.
  if (!message.empty() && message.back() > L'.') return message + L'.';
  return message;
}

std::wstring ApplicationTitle(const std::wstring& exeName) {
  std::wstring name = FileNameOf(exeName);
  const auto dot = name.find_last_of(L'.');
  // "Kavel.v2.exe" gives "Kavel.v2"; ".exe" is kept whole.
  if (dot != std::wstring::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace kavel
