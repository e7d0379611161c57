// The program's start (ui/win32/Start.h) when the window cannot be built: a window the system refuses to
// create. What was built goes before the error box runs its message loop, and the box says which step failed
// and why, in the system's words.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ErrorBox.h"
#include "support/FormFixture.h"
#include "ui/win32/Start.h"
#include "ui/win32/grid/StringGridControl.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

// The system refuses to create the nth window of one class on this thread, with the error code given: the
// computer-based-training hook that Windows offers for vetoing a window's creation.
class RefusedCreation {
 public:
  RefusedCreation(std::wstring className, int occurrence, DWORD error)
      : className_(std::move(className)), left_(occurrence), error_(error) {
    active_ = this;
    hook_ = ::SetWindowsHookExW(WH_CBT, &RefusedCreation::Hook, nullptr, ::GetCurrentThreadId());
  }
  RefusedCreation(const RefusedCreation&) = delete;
  RefusedCreation& operator=(const RefusedCreation&) = delete;
  ~RefusedCreation() {
    ::UnhookWindowsHookEx(hook_);
    active_ = nullptr;
  }
  bool Hooked() const { return hook_ != nullptr; }
  bool Refused() const { return left_ == 0; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND && active_ != nullptr && active_->left_ > 0) {
      wchar_t name[64] = {};
      ::GetClassNameW(reinterpret_cast<HWND>(wParam), name, 64);
      if (::lstrcmpiW(name, active_->className_.c_str()) == 0 && --active_->left_ == 0) {
        ::SetLastError(active_->error_);
        return 1;
      }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }

  // The hook procedure has no context of its own: the one refusal in force on this thread.
  static inline RefusedCreation* active_ = nullptr;
  std::wstring className_;
  int left_;
  DWORD error_;
  HHOOK hook_ = nullptr;
};

// Adds a window of our own classes to the list.
BOOL CALLBACK AddKavelWindow(HWND window, LPARAM list) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  if (std::wstring(name).starts_with(L"Kavel")) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The windows of our own classes that this thread still has.
std::vector<HWND> KavelWindows() {
  std::vector<HWND> found;
  ::EnumThreadWindows(::GetCurrentThreadId(), &AddKavelWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The error box, recorded with what it would find when its message loop begins: the windows still there,
// and the messages still waiting, which it dispatches.
class StartToolkit : public WindowToolkit {
 public:
  void ShowErrorBox(const std::wstring& title, const std::wstring& text) override {
    windowsAtBox = KavelWindows();
    RunPendingMessages();
    WindowToolkit::ShowErrorBox(title, text);
  }
  std::vector<HWND> windowsAtBox;
};

std::wstring SystemWords(DWORD code) {
  wchar_t words[512] = {};
  DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                                  0, words, 512, nullptr);
  while (length > 0 && (words[length - 1] == L'\r' || words[length - 1] == L'\n')) --length;
  return std::wstring(words, length);
}

struct RefusalCase {
  const wchar_t* className;
  int occurrence;
  DWORD error;
  const wchar_t* step;
};

class StartFailureWineTest : public ::testing::TestWithParam<RefusalCase>, protected FakePlatform {};

TEST_P(StartFailureWineTest, TheHalfBuiltWindowGoesBeforeTheErrorBoxThatNamesTheStepAndTheReason) {
  const RefusalCase& c = GetParam();
  StartToolkit toolkit;
  const Ports windowPorts = ports.With(toolkit);
  {
    const RefusedCreation refusal(c.className, c.occurrence, c.error);
    ASSERT_TRUE(refusal.Hooked());
    TApplication application(toolkit);
    // The program's own start (ui/win32/Start.h).
    const std::unique_ptr<win32::FormWindow> window = win32::StartWindow(application, windowPorts, toolkit);
    EXPECT_EQ(window, nullptr) << "the window was built";
    EXPECT_TRUE(refusal.Refused());
  }

  ASSERT_EQ(toolkit.errorBoxes.size(), 1u);
  const std::wstring words = SystemWords(c.error);
  ASSERT_FALSE(words.empty());
  EXPECT_EQ(toolkit.errorBoxes[0].text, ErrorBoxText(std::wstring(c.step) + L": " + words));
  EXPECT_TRUE(toolkit.windowsAtBox.empty()) << toolkit.windowsAtBox.size() << " windows left";
  EXPECT_FALSE(TakeQuit());  // the loop that follows is not ended by the window's end
}

INSTANTIATE_TEST_SUITE_P(
    Steps, StartFailureWineTest,
    ::testing::Values(
        RefusalCase{L"KavelWindow", 1, ERROR_NOT_ENOUGH_MEMORY, L"Cannot create the main window"},
        // Each parent's controls are made from the last described to the first.
        RefusalCase{L"Static", 11, ERROR_NOT_ENOUGH_MEMORY, L"Cannot create the control Label1"},
        RefusalCase{L"Button", 2, ERROR_ACCESS_DENIED, L"Cannot create the control BitBtn2"},
        RefusalCase{win32::StringGridControl::kClassName, 1, ERROR_NO_SYSTEM_RESOURCES,
                    L"Cannot create the control StringGrid1"}));

}  // namespace
}  // namespace kavel::test
