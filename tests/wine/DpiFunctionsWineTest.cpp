// What each DPI awareness mode asks of the system, with functions of the test's own in place of user32's and
// shcore's: each window has a density of its own and lies on a monitor of its own, each monitor gives each
// kind of density (MDT_EFFECTIVE_DPI, MDT_ANGULAR_DPI, MDT_RAW_DPI) an answer of its own, and every call is
// recorded. Wine has one density for every window, monitor and kind, so an awareness mode that asks the wrong
// function, window, monitor or kind gets the right answer from it all the same; here it gets another one.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/FormFixture.h"
#include "ui/win32/display/Dpi.h"
#include "wine/support/DpiAwarenessNames.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

using win32::DpiAwareness;
using win32::DpiFunctions;

// The density of the screen as this system reports it, asked here and not of the code under test.
UINT ScreenDpi() {
  const win32::WindowDc screen(nullptr);
  return static_cast<UINT>(::GetDeviceCaps(screen.Get(), LOGPIXELSY));
}

// Handles that stand for windows and monitors of the fakes alone; no function of the system is given them.
template <class Handle>
Handle FakeHandle(INT_PTR value) {
  return reinterpret_cast<Handle>(value);
}

class FakeDensities {
 public:
  struct Monitor {
    std::string name;
    UINT effective, angular, raw;
  };
  struct Window {
    std::string name;
    UINT dpi;
    HMONITOR monitor;
  };

  void AddMonitor(HMONITOR monitor, Monitor densities) { monitors_[monitor] = std::move(densities); }
  void AddWindow(HWND window, Window densities) { windows_[window] = std::move(densities); }
  // Every window not added: this density on this monitor.
  void OtherWindows(UINT dpi, HMONITOR monitor) { other_ = {"another window", dpi, monitor}; }
  // A window added once the calls are made, named in the calls already recorded.
  void Name(HWND window, const std::string& name) {
    auto [entry, added] = windows_.try_emplace(window, other_);
    entry->second.name = name;
  }

  // All five functions; a test takes away those of the system it stands for.
  DpiFunctions::Table Table() {
    DpiFunctions::Table table;
    table.getDpiForWindow = [this](HWND window) {
      calls_.push_back({"GetDpiForWindow", window, nullptr, ""});
      return Of(window).dpi;
    };
    table.adjustWindowRectExForDpi = [this](RECT* rect, DWORD style, BOOL menu, DWORD exStyle, UINT dpi) {
      calls_.push_back({"AdjustWindowRectExForDpi", nullptr, nullptr, std::to_string(dpi)});
      // The frame that this system really draws: the window keeps the client area it is given.
      return ::AdjustWindowRectEx(rect, style, menu, exStyle);
    };
    table.enableNonClientDpiScaling = [this](HWND window) {
      calls_.push_back({"EnableNonClientDpiScaling", window, nullptr, ""});
      return TRUE;
    };
    table.monitorFromWindow = [this](HWND window, DWORD flags) {
      calls_.push_back({"MonitorFromWindow", window, nullptr, FlagName(flags)});
      return Of(window).monitor;
    };
    table.getDpiForMonitor = [this](HMONITOR monitor, int kind, UINT* x, UINT* y) -> HRESULT {
      calls_.push_back({"GetDpiForMonitor", nullptr, monitor, KindName(kind)});
      const auto found = monitors_.find(monitor);
      if (found == monitors_.end() || kind < 0 || kind > 2) return E_INVALIDARG;
      const Monitor& m = found->second;
      *x = *y = kind == 0 ? m.effective : kind == 1 ? m.angular : m.raw;
      return S_OK;
    };
    return table;
  }

  // Each call as "Function(window or monitor, argument)".
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    for (const Call& call : calls_) {
      std::string text = call.function + "(";
      if (call.window != nullptr) text += Of(call.window).name;
      if (call.monitor != nullptr) text += MonitorName(call.monitor);
      if (!call.argument.empty()) text += (text.back() == '(' ? "" : ", ") + call.argument;
      calls.push_back(text + ")");
    }
    return calls;
  }

 private:
  struct Call {
    std::string function;
    HWND window = nullptr;
    HMONITOR monitor = nullptr;
    std::string argument;
  };

  const Window& Of(HWND window) const {
    const auto found = windows_.find(window);
    return found == windows_.end() ? other_ : found->second;
  }
  std::string MonitorName(HMONITOR monitor) const {
    const auto found = monitors_.find(monitor);
    return found == monitors_.end() ? "another monitor" : found->second.name;
  }
  static std::string FlagName(DWORD flags) {
    switch (flags) {
      case MONITOR_DEFAULTTONULL:
        return "null";
      case MONITOR_DEFAULTTOPRIMARY:
        return "primary";
      case MONITOR_DEFAULTTONEAREST:
        return "nearest";
      default:
        return std::to_string(flags);
    }
  }
  static std::string KindName(int kind) {
    switch (kind) {
      case 0:
        return "effective";
      case 1:
        return "angular";
      case 2:
        return "raw";
      default:
        return std::to_string(kind);
    }
  }

  std::map<HWND, Window> windows_;
  std::map<HMONITOR, Monitor> monitors_;
  Window other_{"another window", 0, nullptr};
  std::vector<Call> calls_;
};

// -----------------------------------------------------------------------------------------------------------
// The awareness modes one by one

// Two windows on two monitors. The densities are none of the system's five (96 to 192), and each window's
// own differs from every density of its monitor, so that each answer names the function and kind it came
// from.
class DpiAwarenessCallsTest : public ::testing::Test {
 protected:
  DpiAwarenessCallsTest() {
    fake_.AddMonitor(kLeftMonitor, {"left monitor", 264, 101, 109});
    fake_.AddMonitor(kRightMonitor, {"right monitor", 288, 127, 141});
    fake_.AddWindow(kLeftWindow, {"left window", 216, kLeftMonitor});
    fake_.AddWindow(kRightWindow, {"right window", 240, kRightMonitor});
  }

  const HMONITOR kLeftMonitor = FakeHandle<HMONITOR>(0x7A10);
  const HMONITOR kRightMonitor = FakeHandle<HMONITOR>(0x7A20);
  const HWND kLeftWindow = FakeHandle<HWND>(0x7B10);
  const HWND kRightWindow = FakeHandle<HWND>(0x7B20);
  FakeDensities fake_;
};

struct AwarenessCalls {
  DpiAwareness awareness;
  // Each window's density; 0 for the system's.
  UINT left, right;
  std::vector<std::string> calls;
};

void PrintTo(const AwarenessCalls& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.awareness);
}

class EachAwarenessTest : public DpiAwarenessCallsTest,
                          public ::testing::WithParamInterface<AwarenessCalls> {};

// A window created, both windows' densities, and a frame at 216 DPI.
TEST_P(EachAwarenessTest, AsksItsOwnFunctionsForEachWindowsOwnDensity) {
  const AwarenessCalls& c = GetParam();
  const DpiFunctions functions = DpiFunctions::Of(c.awareness, fake_.Table());
  ASSERT_EQ(functions.Awareness(), c.awareness);

  functions.WindowCreating(kLeftWindow);
  EXPECT_EQ(functions.ForWindow(kLeftWindow), c.left == 0 ? ScreenDpi() : c.left);
  EXPECT_EQ(functions.ForWindow(kRightWindow), c.right == 0 ? ScreenDpi() : c.right);
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT rect{0, 0, 500, 300};
  functions.AdjustWindowRect(rect, style, 0, 216);
  RECT systemFrame{0, 0, 500, 300};
  ::AdjustWindowRectEx(&systemFrame, style, FALSE, 0);
  EXPECT_TRUE(::EqualRect(&rect, &systemFrame));  // the fake draws the system's frame too

  EXPECT_EQ(fake_.Calls(), c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, EachAwarenessTest,
    ::testing::Values(
        // 10 1703 on: the window's own density; Windows scales the frame by itself.
        AwarenessCalls{DpiAwareness::PerMonitorV2,
                       216,
                       240,
                       {"GetDpiForWindow(left window)", "GetDpiForWindow(right window)",
                        "AdjustWindowRectExForDpi(216)"}},
        // 10 1607: the same, and the frame scaled because the window asked at its creation.
        AwarenessCalls{DpiAwareness::PerMonitorV1,
                       216,
                       240,
                       {"EnableNonClientDpiScaling(left window)", "GetDpiForWindow(left window)",
                        "GetDpiForWindow(right window)", "AdjustWindowRectExForDpi(216)"}},
        // 8.1 to 10 1511: the user's scale of the window's own monitor; the system's frame.
        AwarenessCalls{
            DpiAwareness::Monitor,
            264,
            288,
            {"MonitorFromWindow(left window, nearest)", "GetDpiForMonitor(left monitor, effective)",
             "MonitorFromWindow(right window, nearest)", "GetDpiForMonitor(right monitor, effective)"}},
        // 7 and 8: the system's density for every window, none of the newer functions.
        AwarenessCalls{DpiAwareness::System, 0, 0, {}}),
    [](const ::testing::TestParamInfo<AwarenessCalls>& info) {
      return ::testing::PrintToString(info.param.awareness);
    });

// The newest awareness mode that a system's functions make whole: one function missing is the awareness mode
// before it.
struct MissingFunction {
  const char* what;
  DpiAwareness asked;
  std::function<void(DpiFunctions::Table&)> takeAway;
  DpiAwareness taken;
};

void PrintTo(const MissingFunction& c, std::ostream* out) {
  *out << c.what;
}

class MissingFunctionTest : public DpiAwarenessCallsTest,
                            public ::testing::WithParamInterface<MissingFunction> {};

TEST_P(MissingFunctionTest, TakesTheNewestOlderAwarenessThatTheSystemHas) {
  const MissingFunction& c = GetParam();
  DpiFunctions::Table table = fake_.Table();
  c.takeAway(table);
  const DpiFunctions functions = DpiFunctions::Of(c.asked, table);
  EXPECT_EQ(functions.Awareness(), c.taken) << c.what;
  // And the awareness mode taken asks only its own functions.
  functions.WindowCreating(kLeftWindow);
  const UINT expected = c.taken == DpiAwareness::Monitor  ? 264
                        : c.taken == DpiAwareness::System ? ScreenDpi()
                                                          : 216;
  EXPECT_EQ(functions.ForWindow(kLeftWindow), expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Systems, MissingFunctionTest,
    ::testing::Values(MissingFunction{"everything", DpiAwareness::PerMonitorV1, [](DpiFunctions::Table&) {},
                                      DpiAwareness::PerMonitorV1},
                      MissingFunction{"no EnableNonClientDpiScaling", DpiAwareness::PerMonitorV1,
                                      [](DpiFunctions::Table& t) { t.enableNonClientDpiScaling = nullptr; },
                                      DpiAwareness::Monitor},
                      MissingFunction{"no EnableNonClientDpiScaling, version 2", DpiAwareness::PerMonitorV2,
                                      [](DpiFunctions::Table& t) { t.enableNonClientDpiScaling = nullptr; },
                                      DpiAwareness::PerMonitorV2},
                      MissingFunction{"no GetDpiForWindow", DpiAwareness::PerMonitorV2,
                                      [](DpiFunctions::Table& t) { t.getDpiForWindow = nullptr; },
                                      DpiAwareness::Monitor},
                      MissingFunction{"no AdjustWindowRectExForDpi", DpiAwareness::PerMonitorV1,
                                      [](DpiFunctions::Table& t) { t.adjustWindowRectExForDpi = nullptr; },
                                      DpiAwareness::Monitor},
                      MissingFunction{"no GetDpiForMonitor", DpiAwareness::Monitor,
                                      [](DpiFunctions::Table& t) { t.getDpiForMonitor = nullptr; },
                                      DpiAwareness::System},
                      MissingFunction{"none of Windows 8.1's and 10's", DpiAwareness::PerMonitorV2,
                                      [](DpiFunctions::Table& t) {
                                        t.getDpiForWindow = nullptr;
                                        t.adjustWindowRectExForDpi = nullptr;
                                        t.enableNonClientDpiScaling = nullptr;
                                        t.getDpiForMonitor = nullptr;
                                      },
                                      DpiAwareness::System}),
    [](const ::testing::TestParamInfo<MissingFunction>& info) {
      std::string name;
      for (const char* c = info.param.what; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

// -----------------------------------------------------------------------------------------------------------
// The real window on each awareness mode

// The form's window on a display of another density than the system's: started there, it is laid out at
// that density, and on the awareness mode that must ask for its frame's scaling it asks with its own window
// at its creation.
class DpiAwarenessWindowAtEveryDensity : public ::testing::TestWithParam<DpiAwareness>,
                                         protected FakePlatform {
 protected:
  void TearDown() override { window_.Close(); }

  const HMONITOR kMonitor = FakeHandle<HMONITOR>(0x7C10);
  // Another density than the system's, one of an engineer's screens.
  const UINT kDpi = ScreenDpi() == 144 ? 120 : 144;
  FakeDensities fake_;
  WindowToolkit toolkit_;
  Ports windowPorts_ = ports.With(toolkit_);
  RealWindow window_{toolkit_, windowPorts_};
};

TEST_P(DpiAwarenessWindowAtEveryDensity, AWindowStartedOnADisplayOfAnotherDensityIsLaidOutAtItsDensity) {
  const DpiAwareness awareness = GetParam();
  fake_.AddMonitor(kMonitor, {"its monitor", kDpi, 101, 109});
  fake_.OtherWindows(kDpi, kMonitor);
  const DpiFunctions functions = DpiFunctions::Of(awareness, fake_.Table());
  ASSERT_EQ(functions.Awareness(), awareness);
  window_.Open(functions);
  fake_.Name(window_.Main(), "the form");

  RECT client{};
  ::GetClientRect(window_.Main(), &client);
  EXPECT_EQ(client.right, win32::Scale(564, kDpi));
  EXPECT_EQ(client.bottom, win32::Scale(319, kDpi));

  // Only the awareness mode's own functions, for the form's own window and monitor; on 10 1607 first of all
  // the frame's scaling, asked at the window's creation.
  std::vector<std::string> calls = fake_.Calls();
  if (awareness == DpiAwareness::PerMonitorV1) {
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "EnableNonClientDpiScaling(the form)");
    calls.erase(calls.begin());
  }
  const std::vector<std::string> ownCalls =
      awareness == DpiAwareness::Monitor
          ? std::vector<std::string>{"MonitorFromWindow(the form, nearest)",
                                     "GetDpiForMonitor(its monitor, effective)"}
          : std::vector<std::string>{"GetDpiForWindow(the form)",
                                     "AdjustWindowRectExForDpi(" + std::to_string(kDpi) + ")"};
  EXPECT_FALSE(calls.empty());
  for (const std::string& call : calls) {
    EXPECT_NE(std::find(ownCalls.begin(), ownCalls.end(), call), ownCalls.end()) << call;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, DpiAwarenessWindowAtEveryDensity,
                         ::testing::Values(DpiAwareness::PerMonitorV2, DpiAwareness::PerMonitorV1,
                                           DpiAwareness::Monitor),
                         [](const ::testing::TestParamInfo<DpiAwareness>& info) {
                           return ::testing::PrintToString(info.param);
                         });

}  // namespace
}  // namespace kavel::test
