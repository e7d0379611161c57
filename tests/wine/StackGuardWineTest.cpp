// A frame whose stack cookie was overwritten, and a fortified copy that would overrun its buffer, end the
// process at once with the code of a stack-buffer overrun (src/platform/win32/StackGuard.cpp): no handler of
// the program runs, not even one that would end it otherwise.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

namespace kavel::test {
namespace {

// Were a handler to run, the process would end with this code instead.
constexpr int kHandlerRan = 77;

LONG WINAPI EndFromHandler(EXCEPTION_POINTERS*) {
  ::ExitProcess(kHandlerRan);
}

void InstallHandlers() {
  ::AddVectoredExceptionHandler(1, &EndFromHandler);
  ::SetUnhandledExceptionFilter(&EndFromHandler);
}

// Writes past the end of its own array, over the cookie that guards its frame.
[[gnu::noinline]] void OverrunOwnFrame(std::size_t count) {
  char buffer[8];
  volatile char* write = buffer;
  for (std::size_t i = 0; i < count; ++i) write[i] = 'x';
}

// A copy of more bytes than its target holds, whose size the compiler knows.
[[gnu::noinline]] void CopyPastTheEnd(const char* text) {
  char target[4];
  // Known only when it runs.
  const volatile std::size_t size = std::strlen(text) + 1;
  std::memcpy(target, text, size);
  const volatile char* read = target;
  EXPECT_EQ(read[0], text[0]);
}

bool EndedByOverrun(int status) {
  return static_cast<DWORD>(status) == static_cast<DWORD>(STATUS_STACK_BUFFER_OVERRUN);
}

TEST(StackGuardWineDeathTest, AnOverrunEndsTheProcessAtOnceWithNoHandlerRun) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        InstallHandlers();
        OverrunOwnFrame(24);
        ::ExitProcess(0);
      },
      EndedByOverrun, "");
  EXPECT_EXIT(
      {
        InstallHandlers();
        CopyPastTheEnd("more than four");
        ::ExitProcess(0);
      },
      EndedByOverrun, "");
}

}  // namespace
}  // namespace kavel::test
