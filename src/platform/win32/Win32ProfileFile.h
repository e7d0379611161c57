#pragma once
// The settings file through the Windows profile functions, which keep the file's encoding (the ANSI code
// page, or UTF-16LE after a byte-order mark) and every line that the tool does not write.
#include "platform/ProfileFile.h"

namespace kavel::win32 {

class Win32ProfileFile : public ProfileFile {
 public:
  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& defaultValue) override;
  std::wstring ReadWholeString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                               const std::wstring& defaultValue) override;
  bool WriteString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) override;
  void Flush(const std::wstring& path) override;
  std::wstring AsStored(const std::wstring& path, const std::wstring& value) override;
  bool CopyToDraft(const std::wstring& path, const std::wstring& draft) override;
  bool ReplaceWithDraft(const std::wstring& path, const std::wstring& draft) override;
  void RemoveDraft(const std::wstring& draft) override;
};

}  // namespace kavel::win32
