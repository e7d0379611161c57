// Choice lists: any text parses, and the items of any list come back whole when they are written in the
// list's own quoting (each item in double quotes, a double quote inside written twice, commas between).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/settings/ChoiceList.h"
#include "support/FuzzSupport.h"

namespace {

std::wstring Quoted(const std::vector<std::wstring>& items) {
  std::wstring text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += L',';
    text += L'"';
    for (const wchar_t c : items[i]) text += c == L'"' ? std::wstring(L"\"\"") : std::wstring(1, c);
    text += L'"';
  }
  return text;
}

std::wstring Joined(const std::vector<std::wstring>& items) {
  std::wstring text;
  for (const auto& item : items) text += L'[' + item + L']';
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel::fuzz;
  const std::wstring text = WideText(data, size);
  const std::vector<std::wstring> items = kavel::ParseChoiceList(text);
  std::size_t total = 0;
  for (const auto& item : items) total += item.size();
  Require(total <= text.size(), "items are made of the list's own characters", {{"list", text}});

  const std::wstring requoted = Quoted(items);
  const std::vector<std::wstring> again = kavel::ParseChoiceList(requoted);
  Require(again == items, "items written in quotes read back as the same items",
          {{"list", text}, {"items", Joined(items)}, {"quoted", requoted}, {"read back", Joined(again)}});
  return 0;
}
