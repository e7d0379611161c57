// The window on a system without the per-window density functions (Windows 7 and 8). The binding is handed no
// such function, as such a system's user32 gives none, and must lay out the very window that Windows 10's
// road lays out: the same places, fonts and grid, at 96 dots per inch and after a move to a 144 dpi display.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FormFixture.h"
#include "WineTestSupport.h"
#include "ui/win32/Dpi.h"
#include "ui/win32/StringGridMessages.h"

namespace kavel::test {
namespace {

std::string Text(const std::wstring& text) {
  return std::string(text.begin(), text.end());
}

std::string Describe(const RECT& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.right) + "," +
         std::to_string(rect.bottom);
}

class DpiFallbackWineTest : public ::testing::TestWithParam<UINT>, protected FakePlatform {
 protected:
  void TearDown() override { window_.Close(); }

  // Everything of the window that depends on its density, one line each, so that a difference names itself.
  std::vector<std::string> Geometry(win32::DpiFunctions dpiFunctions) {
    TForm1& form = window_.Open(dpiFunctions);
    const UINT dpi = GetParam();
    if (dpi != win32::kDesignDpi) {
      RECT suggested{};
      ::GetWindowRect(window_.Main(), &suggested);
      ::SendMessageW(window_.Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
    }
    std::vector<std::string> lines;
    if (dpi == win32::kDesignDpi) {
      // A message sent by hand does not change the frame's real density: the client size is compared only
      // where both roads ask for the frame of the density the window really has.
      RECT client{};
      ::GetClientRect(window_.Main(), &client);
      lines.push_back("client " + Describe(client));
    }
    for (const TControl* control : form.Model().controls) {
      HWND window = window_.Hwnd(*control);
      if (window == nullptr || window == window_.Main()) continue;
      RECT place{};
      ::GetWindowRect(window, &place);
      ::MapWindowPoints(nullptr, ::GetParent(window), reinterpret_cast<POINT*>(&place), 2);
      std::string line = Text(control->Name()) + " at " + Describe(place);
      if (auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0))) {
        LOGFONTW face{};
        ::GetObjectW(font, sizeof(face), &face);
        line += " font " + Text(face.lfFaceName) + " " + std::to_string(face.lfHeight);
      }
      lines.push_back(line);
    }
    HWND grid = window_.Hwnd(form.StringGrid1);
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < form.StringGrid1.ColCount; ++col) {
        RECT cell{};
        const bool shown = ::SendMessageW(grid, win32::KGM_CELLRECT, MAKEWPARAM(col, row),
                                          reinterpret_cast<LPARAM>(&cell)) != 0;
        lines.push_back("cell " + std::to_string(col) + "," + std::to_string(row) +
                        (shown ? " " + Describe(cell) : " hidden"));
      }
    }
    window_.Close();
    return lines;
  }

  WindowToolkit toolkit_;
  Ports windowPorts_ = ports.With(toolkit_);
  RealWindow window_{toolkit_, windowPorts_};
};

TEST_P(DpiFallbackWineTest, WithoutThePerWindowDensityFunctionsTheWindowIsTheSame) {
  const std::vector<std::string> perWindow = Geometry(win32::DpiFunctions::OfSystem());
  const std::vector<std::string> fallback = Geometry(win32::DpiFunctions::None());
  EXPECT_EQ(fallback, perWindow);

  // And both are the window of the tables at that density, not the same mistake twice.
  const UINT dpi = GetParam();
  using win32::Scale;
  const std::string indexEdit = "IndexEdit at " +
                                Describe({Scale(48, dpi), Scale(2, dpi), Scale(48, dpi) + Scale(48, dpi),
                                          Scale(2, dpi) + Scale(21, dpi)}) +
                                " font Tahoma " + std::to_string(win32::FontHeight(dpi));
  EXPECT_NE(std::find(fallback.begin(), fallback.end(), indexEdit), fallback.end()) << indexEdit;
  if (dpi == win32::kDesignDpi) {
    EXPECT_EQ(fallback.front(), "client 0,0 564,319");
  }
}

INSTANTIATE_TEST_SUITE_P(AtDpi, DpiFallbackWineTest, ::testing::Values(96u, 144u),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                           return std::to_string(info.param) + "dpi";
                         });

}  // namespace
}  // namespace kavel::test
