// A library or a function that this Windows lacks, loaded at the first call into it: the call throws an Error
// that names what is missing and why, in the system's words, where the call was made, and the program goes on
// (cmake/DelayLoad.cmake, the loader's failure hook in src/platform/win32/DelayLoadFailure.cpp). The test's
// own delay-loaded library (delayload/kavelmissing.def) exists on no Windows; the function of version.dll
// (delayload/version.def) exists in no version.dll.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/Error.h"
#include "support/SystemSupport.h"

extern "C" int WINAPI KavelMissingFunction(int first, int second, int third);
extern "C" int WINAPI KavelAbsentFunction(int first, int second);

namespace kavel::test {
namespace {

// The message of the Error that the call threw.
template <typename Call>
std::wstring ErrorOf(Call call) {
  try {
    call();
  } catch (const Error& error) {
    return error.Message();
  } catch (...) {
    return L"<another exception>";
  }
  return L"<the call returned>";
}

TEST(DelayLoadWineTest, ACallOfWhatThisWindowsLacksThrowsAnErrorNamingIt) {
  struct Case {
    std::wstring (*call)();
    std::wstring text;
  };
  ASSERT_FALSE(SystemWords(ERROR_MOD_NOT_FOUND).empty());
  ASSERT_NE(SystemWords(ERROR_MOD_NOT_FOUND), SystemWords(ERROR_PROC_NOT_FOUND));
  const Case missingLibrary{[] { return ErrorOf([] { KavelMissingFunction(1, 2, 3); }); },
                            L"Cannot load kavelmissing.dll: " + SystemWords(ERROR_MOD_NOT_FOUND)};
  const Case missingFunction{
      [] { return ErrorOf([] { KavelAbsentFunction(1, 2); }); },
      L"Cannot find the function KavelAbsentFunction in version.dll: " + SystemWords(ERROR_PROC_NOT_FOUND)};
  // Each again after the other: every call meets its own failure, not the one before it.
  for (const Case& c : {missingLibrary, missingFunction, missingLibrary, missingFunction}) {
    // The calling frame is whole after the call, whose callee, on 32-bit Windows, would have taken its
    // arguments off the stack.
    volatile int guard = 0x4b61;
    EXPECT_EQ(c.call(), c.text);
    EXPECT_EQ(guard, 0x4b61);
  }
}

}  // namespace
}  // namespace kavel::test
