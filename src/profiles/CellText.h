#pragma once
// How the profile grid's on/off cells are read: compared trimmed.
#include <string>

namespace kavel {

// The text without its leading and trailing characters up to U+0020 (blanks and control characters).
std::wstring TrimmedText(const std::wstring& text);

}  // namespace kavel
