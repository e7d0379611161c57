#pragma once
// How the profile grid's cells are read: on/off cells are compared trimmed, integer cells are read strictly.
#include <string>

namespace kavel {

// The text without its leading and trailing characters up to U+0020 (blanks and control characters).
std::wstring TrimmedText(const std::wstring& text);

// The text read as a decimal integer: an optional sign and at least one digit, nothing else, within the
// range of int. Anything else raises an Error that names the text.
int ReadDecimalInteger(const std::wstring& text);

}  // namespace kavel
