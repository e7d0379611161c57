#include "app/ErrorBox.h"

namespace kavel {

std::wstring ErrorBoxText(const std::wstring& message) {
  if (!message.empty() && message.back() > L'.') return message + L'.';
  return message;
}

std::wstring ApplicationTitle(const std::wstring& exeName) {
  const auto slash = exeName.find_last_of(L"\\:/");
  std::wstring name = slash == std::wstring::npos ? exeName : exeName.substr(slash + 1);
  const auto dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace kavel
