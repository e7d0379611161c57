// Moving the window to displays of other densities: after 96 -> 120 -> 168 -> 96 DPI, the window
// at each stop is the window that starts at that density, in every control's place and font, the grid's cells
// and what the screen shows of its client area.
//
// A window started at another density needs a stand started at it: each run of the density tier
// (tools/density-tests) writes what the window started at its density looks like (started-*), and the run at
// 96 also what the moved window looks like at each stop (moved-<dpi>-*); the tier compares the two. The way
// back to 96 is compared here as well.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/FormFixture.h"
#include "transport/TransportFolders.h"
#include "ui/win32/display/Dpi.h"
#include "wine/support/DensityLines.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

using win32::Scale;

// What the screen shows of the window's client area at the layout's client size for the density: a moved
// window's frame stays the one its system draws, while its client area is laid out anew.
Image CaptureClient(HWND window, UINT dpi) {
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);
  return CaptureScreenArea(origin.x, origin.y, Scale(564, dpi), Scale(319, dpi));
}

struct View {
  std::vector<std::string> geometry;
  Image transport, profiles;
};

class DensityWindow : public ::testing::Test, protected FakePlatform {
 protected:
  void SetUp() override {
    profileFile.Set(L"general", L"Index", L"680011");
    profileFile.Set(L"general", L"Server", L"SRV-680011");
    fileSystem.AddFolder(ImportDir);
    fileSystem.AddFolder(ExportDir);
    services.states[L"ZIZU"] = 4;
    services.states[L"DA_DevidederUvi"] = 1;
    query.table = {{L"680011-01", 1, L"Zebra", 0, L"АТОЛ", 0, L""},
                   {L"680011-02", 0, L"Honeywell", 1, L"Штрих", 2, L"МЕРА ВП 3-30"}};
    form_ = &window_.Open();
    ::SendMessageW(window_.Hwnd(form_->BitBtn1), BM_CLICK, 0, 0);  // connected: the grid holds the rows
  }
  void TearDown() override { window_.Close(); }

  UINT Dpi() const { return win32::DpiFunctions::OfSystem().ForWindow(window_.Main()); }

  // Both pages as the screen shows them, and the geometry, at the density the window is laid out for.
  View Look(UINT dpi) {
    const auto show = [&](int page) {
      ClickTab(window_.Hwnd(form_->PageControl1), page);
      ::SetFocus(window_.Hwnd(form_->PageControl1));  // no blinking caret in the picture
      ::RedrawWindow(window_.Main(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      toolkit_.ProcessMessages();
      return CaptureClient(window_.Main(), dpi);
    };
    View view;
    view.transport = show(0);
    view.profiles = show(1);
    view.geometry = DensityLines(window_, *form_, window_.Hwnd(form_->StringGrid1), 3, false);
    return view;
  }

  void MoveTo(UINT dpi) {
    // The screen's corner, where the largest of the window is whole on the stand's screen.
    RECT suggested{0, 0, 0, 0};
    ::SendMessageW(window_.Main(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    toolkit_.ProcessMessages();
  }

  static void Save(const std::string& name, const View& view) {
    const std::optional<std::filesystem::path> folder = ScreenshotFolder();
    if (!folder) return;
    std::filesystem::create_directories(*folder);
    EXPECT_TRUE(WriteBmp24(*folder / (name + "-transport.bmp"), view.transport));
    EXPECT_TRUE(WriteBmp24(*folder / (name + "-profiles.bmp"), view.profiles));
    std::ofstream out(*folder / (name + "-geometry.txt"));
    for (const std::string& line : view.geometry) out << line << '\n';
    EXPECT_TRUE(static_cast<bool>(out));
  }

  WindowToolkit toolkit_;
  Ports windowPorts_ = ports.With(toolkit_);
  RealWindow window_{toolkit_, windowPorts_};
  TForm1* form_ = nullptr;
};

// The window as it starts, recorded by every run of the density tier; the moves, by the run at 96.
class WindowStartAtEveryDensity : public DensityWindow {};
class DensityMoveFrom96Dpi : public DensityWindow {};

TEST_F(WindowStartAtEveryDensity, TheWindowStartedAtThisDensityIsRecorded) {
  const View started = Look(Dpi());
  EXPECT_EQ(started.transport.width, Scale(564, Dpi()));
  Save("started", started);
}

TEST_F(DensityMoveFrom96Dpi, MovedThrough120And168AndBackTo96TheWindowIsTheOneStartedAtEachStop) {
  if (Dpi() != win32::kDesignDpi) GTEST_SKIP() << "the moves start from 96 dpi";
  const View started = Look(win32::kDesignDpi);
  for (const UINT stop : {120u, 168u, 96u}) {
    MoveTo(stop);
    const View moved = Look(stop);
    Save("moved-" + std::to_string(stop), moved);
    if (stop != win32::kDesignDpi) continue;
    EXPECT_EQ(moved.geometry, started.geometry);
    EXPECT_TRUE(moved.transport.pixels == started.transport.pixels);
    EXPECT_TRUE(moved.profiles.pixels == started.profiles.pixels);
  }
}

// The tooltip is made only once the mouse comes over the window; a move after that gives the hints the font
// of the new density as well.
TEST_F(DensityMoveFrom96Dpi, TheHintsTakeTheFontOfEachDensityTheWindowMovesTo) {
  HWND tooltip = TooltipMadeByTheMouse(window_.Main(), toolkit_);
  ASSERT_NE(tooltip, nullptr);
  const auto font = [&] {
    LOGFONTW face{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(tooltip, WM_GETFONT, 0, 0)), sizeof(face), &face);
    return Narrow(face.lfFaceName) + " " + std::to_string(face.lfHeight);
  };
  EXPECT_EQ(font(), "Tahoma " + std::to_string(win32::FontHeight(Dpi())));
  for (const UINT stop : {120u, 168u, 96u}) {
    MoveTo(stop);
    EXPECT_EQ(font(), "Tahoma " + std::to_string(win32::FontHeight(stop))) << "at " << stop;
  }
}

}  // namespace
}  // namespace kavel::test
