#pragma once
// A profile file kept as its whole text and read and written by the rules of the Windows profile functions:
// lines end at a carriage return or a line feed; "[name]" opens a section; an entry is a key, "=" and a
// value; names match without regard to case, and only the first section of a name counts; blanks around
// names and values are not part of them; a value enclosed whole in a pair of double or single quotes is read
// without them, and then cut to 2047 characters (by ReadString; ReadWholeString gives it whole). Writing
// replaces the value in the key's own line or adds a line at the end of the section (or a new section at the
// end of the file) and leaves every other line as it was. One file whatever the path; the text is held as
// characters, so code pages play no part. From CopyToDraft on, the text is the draft's, until it takes the
// file's place or is removed.
#include <cstdint>
#include <cwctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ProfileFile.h"

namespace kavel::test {

class TextProfileFile : public ProfileFile {
 public:
  static constexpr std::size_t kMaxValue = kLongestProfileValue;

  explicit TextProfileFile(std::wstring fileText = {}) : text(std::move(fileText)) {}

  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& defaultValue) override {
    std::wstring value = ReadWholeString(path, section, key, defaultValue);
    if (value.size() > kMaxValue) value.resize(kMaxValue);
    return value;
  }

  std::wstring ReadWholeString(const std::wstring&, const std::wstring& section, const std::wstring& key,
                               const std::wstring& defaultValue) override {
    const auto line = FindKey(section, key);
    if (!line.entry) return defaultValue;
    std::wstring value = Trimmed(ValuePart(LineText(*line.entry)));
    if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
        value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }

  bool WriteString(const std::wstring&, const std::wstring& section, const std::wstring& key,
                   const std::wstring& value) override {
    const auto found = FindKey(section, key);
    if (found.entry) {
      const Span line = *found.entry;
      const std::wstring written = Trimmed(KeyPart(LineText(line))) + L'=' + value;
      text.replace(line.begin, line.end - line.begin, written);
    } else if (found.sectionEnd) {
      // After the last line of the section that is not empty, so that a blank line before the next section
      // stays.
      std::size_t at = *found.sectionEnd;
      text.insert(at, (at > 0 && !IsLineBreak(text[at - 1]) ? L"\r\n" : L"") + key + L'=' + value + L"\r\n");
    } else {
      if (!text.empty() && !IsLineBreak(text.back())) text += L"\r\n";
      text += L'[' + section + L"]\r\n" + key + L'=' + value + L"\r\n";
    }
    return true;
  }

  void Flush(const std::wstring&) override {}
  std::wstring AsStored(const std::wstring&, const std::wstring& value) override { return value; }
  bool CopyToDraft(const std::wstring&, const std::wstring&) override {
    committed_ = text;
    return true;
  }
  bool ReplaceWithDraft(const std::wstring&, const std::wstring&) override {
    const bool drafted = committed_.has_value();
    committed_.reset();
    return drafted;
  }
  void RemoveDraft(const std::wstring&) override {
    if (committed_) text = *committed_;
    committed_.reset();
  }

  static bool IsBlank(wchar_t c) {
    return static_cast<std::uint32_t>(c) <= 0x20 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
  }

  std::wstring text;

 private:
  std::optional<std::wstring> committed_;  // the file while a draft is open

  struct Span {
    std::size_t begin;  // first character of the line
    std::size_t end;    // its line break, or the end of the text
  };
  struct Found {
    std::optional<Span> entry;              // the key's line
    std::optional<std::size_t> sectionEnd;  // where a new line of the section goes
  };

  static bool IsLineBreak(wchar_t c) { return c == L'\r' || c == L'\n'; }

  static std::wstring Trimmed(std::wstring_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return std::wstring(s.substr(b, e - b));
  }
  static std::wstring_view KeyPart(std::wstring_view line) { return line.substr(0, line.find(L'=')); }
  static std::wstring_view ValuePart(std::wstring_view line) {
    const auto eq = line.find(L'=');
    return eq == std::wstring_view::npos ? std::wstring_view() : line.substr(eq + 1);
  }
  static bool SameName(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::towlower(static_cast<std::wint_t>(a[i])) != std::towlower(static_cast<std::wint_t>(b[i])))
        return false;
    return true;
  }
  // The name of a section line, or nothing for any other line.
  static std::optional<std::wstring> SectionName(std::wstring_view line) {
    const std::wstring t = Trimmed(line);
    if (t.empty() || t.front() != L'[') return std::nullopt;
    const auto close = t.find(L']');
    return Trimmed(
        std::wstring_view(t).substr(1, close == std::wstring::npos ? std::wstring::npos : close - 1));
  }

  std::wstring_view LineText(Span s) const {
    return std::wstring_view(text).substr(s.begin, s.end - s.begin);
  }

  std::vector<Span> Lines() const {
    std::vector<Span> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
      std::size_t end = begin;
      while (end < text.size() && !IsLineBreak(text[end])) ++end;
      lines.push_back({begin, end});
      begin = end;
      if (begin < text.size() && text[begin] == L'\r') ++begin;
      if (begin < text.size() && text[begin] == L'\n') ++begin;
    }
    return lines;
  }

  Found FindKey(const std::wstring& section, const std::wstring& key) const {
    Found found;
    bool inSection = false;
    for (const Span line : Lines()) {
      const std::wstring_view content = LineText(line);
      if (const auto name = SectionName(content)) {
        if (inSection) break;
        inSection = SameName(*name, section);
        if (inSection) found.sectionEnd = NextLine(line);
        continue;
      }
      if (!inSection) continue;
      if (!Trimmed(content).empty()) found.sectionEnd = NextLine(line);
      if (SameName(Trimmed(KeyPart(content)), key)) {
        found.entry = line;
        return found;
      }
    }
    return found;
  }

  std::size_t NextLine(Span line) const {
    std::size_t at = line.end;
    if (at < text.size() && text[at] == L'\r') ++at;
    if (at < text.size() && text[at] == L'\n') ++at;
    return at;
  }
};

}  // namespace kavel::test
