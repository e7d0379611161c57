#pragma once
// The two transport folders of the site. Both end with a backslash: the walk joins paths without
// a separator of its own.
#include <string>

namespace kavel {

inline const std::wstring ImportDir = L"C:\\ZIZU\\Import\\";
inline const std::wstring ExportDir = L"C:\\ZIZU\\Export\\";

}  // namespace kavel
