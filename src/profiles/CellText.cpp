#include "profiles/CellText.h"

#include "platform/Blanks.h"

namespace kavel {

std::wstring TrimmedText(const std::wstring& text) {
  return TrimBlanks(text, IsCellTextBlank);
}

}  // namespace kavel
