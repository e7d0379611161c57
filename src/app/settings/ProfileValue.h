#pragma once
// A value of the settings file as it must be written so that the profile functions read back exactly that
// value: they drop blanks around a value and a pair of quotes that encloses it whole.
#include <string>

namespace kavel {

// The value itself when reading it back changes nothing; otherwise the value enclosed in double quotes,
// which reading takes away again. So a value with a blank at an edge, or one enclosed whole in double or
// single quotes, survives a close and the next start.
std::wstring ProfileValue(const std::wstring& value);

}  // namespace kavel
