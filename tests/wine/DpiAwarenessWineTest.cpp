// The window on each awareness mode by which a Windows gives it its density (DpiAwareness: Windows 7 and
// 8, 8.1 to 10 1511, 10 1607, 10 1703 on). The binding is handed the functions of one older awareness mode at
// a time, as that Windows' user32 and shcore give them, and must lay out the very window that the newest
// awareness mode lays out: the same places, fonts, grid cells and client size at the density that this system
// really has (Wine's is the prefix's LogPixels), and the same places, fonts and grid after a move to a 120 or
// a 144 DPI display (one of which is another density than the system's). Both are the window of the tables at
// that density.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "support/FormFixture.h"
#include "ui/win32/display/Dpi.h"
#include "wine/support/DensityLines.h"
#include "wine/support/DpiAwarenessNames.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

using win32::DpiAwareness;

// The density of the screen as this system reports it, asked here and not of the code under test.
UINT ScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return static_cast<UINT>(dpi);
}

// A awareness mode, and the density the window is moved to after it opened (none: it stays as it started).
using AwarenessAndMove = std::tuple<DpiAwareness, UINT>;
constexpr UINT kAsStarted = 0;

class DpiAwarenessAtEveryDensity : public ::testing::TestWithParam<AwarenessAndMove>, protected FakePlatform {
 protected:
  void TearDown() override { window_.Close(); }

  UINT MovedTo() const { return std::get<1>(GetParam()); }
  // The density the window must end at.
  UINT Dpi() const { return MovedTo() == kAsStarted ? ScreenDpi() : MovedTo(); }

  // Everything of the window that depends on its density, one line each, so that a difference names itself.
  std::vector<std::string> Geometry(const win32::DpiFunctions& dpiFunctions) {
    TForm1& form = window_.Open(dpiFunctions);
    if (MovedTo() != kAsStarted) {
      RECT suggested{};
      ::GetWindowRect(window_.Main(), &suggested);
      ::SendMessageW(window_.Main(), WM_DPICHANGED, MAKEWPARAM(MovedTo(), MovedTo()),
                     reinterpret_cast<LPARAM>(&suggested));
    }
    // A message sent by hand does not change the frame's real density: the client size is compared only where
    // every awareness mode asks for the frame of the density the window really has.
    std::vector<std::string> lines =
        DensityLines(window_, form, window_.Hwnd(form.StringGrid1), 2, MovedTo() == kAsStarted);
    window_.Close();
    return lines;
  }

  WindowToolkit toolkit_;
  Ports windowPorts_ = ports.With(toolkit_);
  RealWindow window_{toolkit_, windowPorts_};
};

TEST_P(DpiAwarenessAtEveryDensity, EveryOlderAwarenessLaysOutTheWindowOfTheNewest) {
  const DpiAwareness awareness = std::get<0>(GetParam());
  // Wine has every function of every awareness mode: the awareness modes forced are the awareness modes
  // taken, not older ones.
  const win32::DpiFunctions newestAwareness = win32::DpiFunctions::Of(DpiAwareness::PerMonitorV2);
  const win32::DpiFunctions olderAwareness = win32::DpiFunctions::Of(awareness);
  ASSERT_EQ(newestAwareness.Awareness(), DpiAwareness::PerMonitorV2);
  ASSERT_EQ(olderAwareness.Awareness(), awareness);
  const std::vector<std::string> newest = Geometry(newestAwareness);
  const std::vector<std::string> taken = Geometry(olderAwareness);
  EXPECT_EQ(taken, newest);

  // And both are the window of the tables at that density, not the same mistake twice.
  const UINT dpi = Dpi();
  using win32::Scale;
  const std::string indexEdit = "IndexEdit at " +
                                Describe({Scale(48, dpi), Scale(2, dpi), Scale(48, dpi) + Scale(48, dpi),
                                          Scale(2, dpi) + Scale(21, dpi)}) +
                                " font Tahoma " + std::to_string(win32::FontHeight(dpi));
  const std::string client =
      "client 0,0 " + std::to_string(Scale(564, dpi)) + "," + std::to_string(Scale(319, dpi));
  for (const std::vector<std::string>* lines : {&newest, &taken}) {
    EXPECT_NE(std::find(lines->begin(), lines->end(), indexEdit), lines->end()) << indexEdit;
    if (MovedTo() == kAsStarted) {
      EXPECT_EQ(lines->front(), client);
      if (dpi == win32::kDesignDpi) {
        EXPECT_EQ(lines->front(), "client 0,0 564,319");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, DpiAwarenessAtEveryDensity,
                         ::testing::Combine(::testing::Values(DpiAwareness::System, DpiAwareness::Monitor,
                                                              DpiAwareness::PerMonitorV1),
                                            ::testing::Values(kAsStarted, 120u, 144u)),
                         [](const ::testing::TestParamInfo<AwarenessAndMove>& info) {
                           const UINT movedTo = std::get<1>(info.param);
                           return ::testing::PrintToString(std::get<0>(info.param)) +
                                  (movedTo == kAsStarted ? "_AsStarted"
                                                         : "_MovedTo" + std::to_string(movedTo) + "dpi");
                         });

// The system's awareness mode is the newest where the thread runs per-monitor aware in version 2, and version
// 1's otherwise, where the per-window functions exist: the thread is set to each awareness in turn. (Wine 8
// knows no version 2: it refuses that one, and its threads run per-monitor in version 1.)
TEST(DpiAwarenessOfSystemAtEveryDensity, IsVersion2ExactlyWhereTheThreadRunsIt) {
  using AwarenessContext = HANDLE;
  HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
  const auto set = reinterpret_cast<AwarenessContext(WINAPI*)(AwarenessContext)>(
      reinterpret_cast<void (*)()>(::GetProcAddress(user32, "SetThreadDpiAwarenessContext")));
  ASSERT_NE(set, nullptr);
  struct Case {
    INT_PTR context;  // DPI_AWARENESS_CONTEXT_...
    DpiAwareness awareness;
    bool newerThan1607;
  };
  const Case cases[] = {
      {-4, DpiAwareness::PerMonitorV2, true},   // per monitor, version 2
      {-3, DpiAwareness::PerMonitorV1, false},  // per monitor
      {-2, DpiAwareness::PerMonitorV1, false},  // the system's density
  };
  for (const Case& c : cases) {
    const AwarenessContext before = set(reinterpret_cast<AwarenessContext>(c.context));
    if (before == nullptr) {
      EXPECT_TRUE(c.newerThan1607) << "refused: " << c.context;
      continue;
    }
    EXPECT_EQ(win32::DpiFunctions::OfSystem().Awareness(), c.awareness) << c.context;
    set(before);
  }
}

}  // namespace
}  // namespace kavel::test
