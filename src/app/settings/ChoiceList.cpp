#include "app/settings/ChoiceList.h"

#include "platform/Blanks.h"

namespace kavel {

namespace {

// A quoted item from the opening quote at `pos`; `pos` ends after the closing quote. An item whose closing
// quote never comes takes the rest of the text, except that a rest of exactly two characters gives an empty
// item.
std::wstring ReadQuoted(const std::wstring& text, size_t& pos) {
  std::wstring item;
  ++pos;
  while (pos < text.size()) {
    if (text[pos] == L'"') {
      if (pos + 1 < text.size() && text[pos + 1] == L'"') {
        item += L'"';
        pos += 2;
        continue;
      }
      ++pos;
      return item;
    }
    item += text[pos++];
  }
  if (item.size() == 2) item.clear();
  return item;
}

}  // namespace

std::vector<std::wstring> ParseChoiceList(const std::wstring& text) {
  std::vector<std::wstring> items;
  size_t pos = 0;
  const auto skipBlanks = [&] {
    while (pos < text.size() && IsChoiceListBlank(text[pos])) ++pos;
  };
  skipBlanks();
  while (pos < text.size()) {
    if (text[pos] == L'"') {
      items.push_back(ReadQuoted(text, pos));
    } else {
      const size_t start = pos;
      while (pos < text.size() && text[pos] != L',' && !IsChoiceListBlank(text[pos])) ++pos;
      items.push_back(text.substr(start, pos - start));
    }
    skipBlanks();
    if (pos < text.size() && text[pos] == L',') {
      if (pos + 1 == text.size()) items.emplace_back();
      ++pos;
      skipBlanks();
    }
  }
  return items;
}

}  // namespace kavel
