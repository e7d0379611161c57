#pragma once
#include <string>

namespace kavel {

// The text of the application's error box: the message, with a full stop added when its last
// character's code lies above the full stop's.
std::wstring ErrorBoxText(const std::wstring& message);

// The application's title: the executable's file name without folder and extension.
std::wstring ApplicationTitle(const std::wstring& exeName);

}  // namespace kavel
