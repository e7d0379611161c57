#pragma once
// Everything of the real window that depends on its density, one line each, so that a difference names
// itself: the client size, every control's place within its parent and its font, the grid's cells.
#include <windows.h>

#include <string>
#include <vector>

#include "app/model/Form.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {

inline std::string Narrow(const std::wstring& text) {
  std::string narrow;
  for (wchar_t c : text) narrow += c < 128 ? static_cast<char>(c) : '?';
  return narrow;
}

inline std::string Describe(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

// The grid's cells of its first rows, as many as a window just loaded shows.
inline std::vector<std::string> DensityLines(const RealWindow& window, TForm& form, HWND grid, int gridRows,
                                             bool withClient = true) {
  std::vector<std::string> lines;
  if (withClient) {
    RECT client{};
    ::GetClientRect(window.Main(), &client);
    lines.push_back("client " + Describe(client));
  }
  for (const TControl* control : form.Model().controls) {
    HWND real = window.Hwnd(*control);
    if (real == nullptr || real == window.Main()) continue;
    RECT place{};
    ::GetWindowRect(real, &place);
    ::MapWindowPoints(nullptr, ::GetParent(real), reinterpret_cast<POINT*>(&place), 2);
    std::string line = Narrow(control->Name()) + " at " + Describe(place);
    if (auto font = reinterpret_cast<HFONT>(::SendMessageW(real, WM_GETFONT, 0, 0))) {
      LOGFONTW face{};
      ::GetObjectW(font, sizeof(face), &face);
      line += " font " + Narrow(face.lfFaceName) + " " + std::to_string(face.lfHeight) +
              (face.lfUnderline ? " underlined" : "");
    }
    lines.push_back(line);
  }
  const int columns = static_cast<int>(::SendMessageW(grid, win32::KGM_GETCOLCOUNT, 0, 0));
  for (int row = 0; row < gridRows; ++row) {
    for (int col = 0; col < columns; ++col) {
      RECT cell{};
      const bool shown = ::SendMessageW(grid, win32::KGM_CELLRECT, MAKEWPARAM(col, row),
                                        reinterpret_cast<LPARAM>(&cell)) != 0;
      lines.push_back("cell " + std::to_string(col) + "," + std::to_string(row) +
                      (shown ? " " + Describe(cell) : " hidden"));
    }
  }
  return lines;
}

}  // namespace kavel::test
