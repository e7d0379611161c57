// When the main window is destroyed: the agreed close waits for the outermost handler, the posted destroy
// that a nested message loop meets is posted again, and only the form window's own end leaves the loop
// running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/win32/window/CloseProtocol.h"

namespace kavel::win32 {
namespace {

using Step = CloseProtocol::Step;

// What the form window is told after each event: '-' nothing, 'D' destroy now, 'P' post the destroy. The
// events:
// '(' a handler starts, ')' it ends, 'a' the close is agreed, 'm' the posted destroy arrives.
char Letter(Step step) {
  switch (step) {
    case Step::DestroyNow:
      return 'D';
    case Step::PostDestroy:
      return 'P';
    case Step::Nothing:
      break;
  }
  return '-';
}

std::string StepsAfter(CloseProtocol& closing, const std::string& events) {
  std::string steps;
  for (char event : events) {
    switch (event) {
      case '(':
        closing.HandlerStarts();
        steps += '-';
        break;
      case ')':
        steps += Letter(closing.HandlerEnded());
        break;
      case 'a':
        steps += Letter(closing.Agree());
        break;
      case 'm':
        steps += Letter(closing.DestroyArrived());
        break;
      default:
        ADD_FAILURE() << "unknown event " << event;
    }
  }
  return steps;
}

struct Sequence {
  const char* name;
  std::string events;
  std::string steps;
};

class CloseProtocolSequence : public testing::TestWithParam<Sequence> {};

TEST_P(CloseProtocolSequence, TellsTheBindingWhenTheWindowGoes) {
  CloseProtocol closing;
  EXPECT_EQ(StepsAfter(closing, GetParam().events), GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(
    Close, CloseProtocolSequence,
    testing::Values(
        // Agreed outside every handler: at once.
        Sequence{"OutsideHandlers", "a", "D"},
        // Agreed inside a handler: once it has returned, through a posted message.
        Sequence{"InsideAHandler", "(a)m", "--PD"},
        // Nested handlers: only the outermost's end posts, once.
        Sequence{"InsideNestedHandlers", "((a))m", "----PD"},
        // A nested pass meets the posted destroy while the outer handler runs: it waits, and is posted again.
        Sequence{"PostedDestroyMetByANestedPass", "(a)((m))m", "--P----PD"},
        // The session's end agrees again while the destroy is on its way: it goes at once.
        Sequence{"AgreedAgainWhileThePostedDestroyWaits", "(a)a", "--PD"},
        // Handlers that end with no close agreed ask for nothing.
        Sequence{"NoClose", "(())m", "-----"}),
    [](const testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

TEST(CloseProtocol, EventsReachHandlersOnlyUntilACloseIsAgreed) {
  CloseProtocol closing;
  EXPECT_TRUE(closing.Accepting());
  closing.HandlerStarts();
  closing.Agree();
  EXPECT_FALSE(closing.Accepting());
  EXPECT_TRUE(closing.Agreed());
}

// A second close request (another WM_CLOSE, the session's end) must not run the close handler again once a
// close is agreed, at every step of its way to the destroy: the form window asks Agreed() before it runs it.
TEST(CloseProtocol, ACloseAgreedInsideAHandlerStaysAgreedUntilTheWindowGoes) {
  CloseProtocol closing;
  std::string after;
  for (char event : std::string("(a)((m))")) {
    after += event;
    StepsAfter(closing, std::string(1, event));
    if (after.find('a') != std::string::npos) {
      EXPECT_TRUE(closing.Agreed()) << "after " << after;
    }
  }
}

TEST(CloseProtocol, OnlyTheBindingsOwnEndLeavesTheMessageLoopRunning) {
  CloseProtocol agreed;
  agreed.Agree();
  EXPECT_TRUE(agreed.Destroying());
  EXPECT_FALSE(agreed.Accepting());

  CloseProtocol discarded;
  discarded.Discard();
  EXPECT_FALSE(discarded.Destroying());
  EXPECT_FALSE(discarded.Accepting());
  // After the window has gone, nothing more is asked of it.
  EXPECT_EQ(discarded.Agree(), Step::Nothing);
}

}  // namespace
}  // namespace kavel::win32
