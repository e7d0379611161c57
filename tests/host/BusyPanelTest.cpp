// The busy panel goes on every way out of the two handlers that show it, whatever leaves them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "support/FormFixture.h"
#include "support/ModelLog.h"
#include "transport/TransportFolders.h"

namespace kavel::test {
namespace {

struct EscapeCase {
  // The generated tests are called only case0, case1 and so on, so this text, put into the trace,
  // tells which case failed.
  const char* name;
  // Makes one port fail with an exception that the handler does not catch.
  std::function<void(FakePlatform&)> arrange;
  void (TForm1::*handler)(TObject*);
};

class BusyPanelTest : public ::testing::TestWithParam<EscapeCase>, protected FakePlatform {
 protected:
  // The FakePlatform base is built before form, and this body runs after both, so the folders,
  // services and open connection are in place for the handler but not yet while the form is
  // constructed.
  BusyPanelTest() {
    fileSystem.AddFolder(ImportDir);
    fileSystem.AddFolder(ExportDir);
    services.states[L"ZIZU"] = 4;  // running
    services.states[L"DA_DevidederUvi"] = 4;
    connection.open = true;
  }
  TForm1 form{nullptr, ports};
};

TEST_P(BusyPanelTest, AnExceptionOfAnyTypeLeavesThePanelHidden) {
  SCOPED_TRACE(GetParam().name);
  GetParam().arrange(*this);
  ModelLog modelLog(form, log, {&form.Panel1});

  // Accepts a thrown value of any type, which the case that throws the int 7 needs. A handler that
  // swallowed the failure would fail here.
  EXPECT_ANY_THROW((form.*GetParam().handler)(nullptr));

  EXPECT_FALSE(form.Panel1.Visible.get());
  // Reading front() or back() of an empty log is undefined, so the test stops here first. The
  // entries matter because a panel that was never shown would also pass the Visible check above.
  ASSERT_FALSE(log.entries.empty());
  EXPECT_EQ(log.entries.front(), L"Panel1 shown");
  EXPECT_EQ(log.entries.back(), L"Panel1 hidden");
}

// Cases 0 to 2 drive Button2Click, 3 and 4 Button3Click. The hooks that take an argument ignore
// it, so the first call throws.
INSTANTIATE_TEST_SUITE_P(
    BothHandlers, BusyPanelTest,
    ::testing::Values(
        EscapeCase{"restart, net.exe run fails with a standard exception",
                   [](FakePlatform& p) {
                     p.processes.onRun = [](const std::wstring&) { throw std::runtime_error("no memory"); };
                   },
                   &TForm1::Button2Click},
        EscapeCase{"restart, a handler nested in the panel's paint fails",
                   [](FakePlatform& p) { p.toolkit.onProcessMessages = [] { throw std::bad_alloc(); }; },
                   &TForm1::Button2Click},
        EscapeCase{"restart, something that is no exception class",
                   [](FakePlatform& p) { p.processes.onRun = [](const std::wstring&) { throw 7; }; },
                   &TForm1::Button2Click},
        EscapeCase{"export, the folder survey after it fails with a standard exception",
                   [](FakePlatform& p) {
                     p.fileSystem.onList = [](const std::wstring&) { throw std::length_error("path"); };
                   },
                   &TForm1::Button3Click},
        EscapeCase{"export, a handler nested in the panel's paint fails",
                   [](FakePlatform& p) { p.toolkit.onProcessMessages = [] { throw std::bad_alloc(); }; },
                   &TForm1::Button3Click}),
    [](const ::testing::TestParamInfo<EscapeCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace kavel::test
