#include "Win32ProfileFile.h"

#include <windows.h>

namespace kavel::win32 {

namespace {
// Room for 2047 characters and the terminating null: longer values come back cut.
constexpr DWORD kValueBufferSize = 2048;
}  // namespace

std::wstring Win32ProfileFile::ReadString(const std::wstring& path, const std::wstring& section,
                                          const std::wstring& key, const std::wstring& defaultValue) {
  std::wstring value(kValueBufferSize, L'\0');
  const DWORD length = ::GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(),
                                                  value.data(), kValueBufferSize, path.c_str());
  value.resize(length);
  return value;
}

bool Win32ProfileFile::WriteString(const std::wstring& path, const std::wstring& section,
                                   const std::wstring& key, const std::wstring& value) {
  return ::WritePrivateProfileStringW(section.c_str(), key.c_str(), value.c_str(), path.c_str()) != FALSE;
}

void Win32ProfileFile::Flush(const std::wstring& path) {
  // All three names null: the system writes its cached copy of the file to disk.
  ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, path.c_str());
}

}  // namespace kavel::win32
