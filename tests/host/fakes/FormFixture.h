#pragma once
// A TForm1 wired to fakes of every port, for tests that drive handlers and read the model.
#include <gtest/gtest.h>

#include "CallLog.h"
#include "FakeDatabase.h"
#include "FakeFileSystem.h"
#include "FakeProfileFile.h"
#include "FakeSecretStore.h"
#include "FakeSystem.h"
#include "FakeToolkit.h"
#include "app/Unit1.h"

namespace kavel::test {

struct FakePlatform {
  CallLog log;
  FakeToolkit toolkit{log};
  FakeProfileFile profileFile{log};
  FakeSecretStore secrets;
  FakeFileSystem fileSystem{log};
  FakeClock clock;
  FakeServices services{log};
  FakeProcesses processes{log};
  FakeShell shell{log};
  FakeConnection connection{log};
  FakeQuery query{log, connection};
  Ports ports{toolkit,  profileFile, secrets, fileSystem, clock,
              services, processes,   shell,   connection, query};
};

// The platform is a base so that it is built before the form that refers to it.
class FormTest : public ::testing::Test, protected FakePlatform {
 protected:
  TForm1 form{nullptr, ports};
};

}  // namespace kavel::test
