#pragma once
// The Windows profile-file functions: an INI file addressed by its full path.
#include <cstddef>
#include <string>

namespace kavel {

// The longest value that ReadString gives; a longer one comes back cut.
inline constexpr std::size_t kLongestProfileValue = 2047;

class ProfileFile {
 public:
  virtual ~ProfileFile() = default;
  // The value (at most kLongestProfileValue characters) or the default when the key is absent.
  virtual std::wstring ReadString(const std::wstring& path, const std::wstring& section,
                                  const std::wstring& key, const std::wstring& defaultValue) = 0;
  // The same, however long the value is.
  virtual std::wstring ReadWholeString(const std::wstring& path, const std::wstring& section,
                                       const std::wstring& key, const std::wstring& defaultValue) = 0;
  // False when the file cannot be written.
  virtual bool WriteString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                           const std::wstring& value) = 0;
  // Writes cached changes of the file to disk and lets go of any copy kept of it, so that the next read
  // reads what the disk holds.
  virtual void Flush(const std::wstring& path) = 0;
  // The value as the file's text can hold it and the profile functions then read it: the same, or, in a file
  // kept in the ANSI code page, with each character that the code page lacks made into what the profile
  // functions store for it (mostly '?').
  virtual std::wstring AsStored(const std::wstring& path, const std::wstring& value) = 0;

  // A file is changed whole or not at all through a draft beside it. Makes the draft a copy of the file, or
  // no file at all when there is none yet, whatever the draft was before; false when it cannot.
  virtual bool CopyToDraft(const std::wstring& path, const std::wstring& draft) = 0;
  // Puts the draft in place of the file in one step; false when it cannot, the file then as it was.
  virtual bool ReplaceWithDraft(const std::wstring& path, const std::wstring& draft) = 0;
  // Removes the draft.
  virtual void RemoveDraft(const std::wstring& draft) = 0;
};

}  // namespace kavel
