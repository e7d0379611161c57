#pragma once
// Fakes of every port, wired into the ports a TForm1 is built on. A test that wants another object behind a
// port keeps it beside the platform and builds its window on ports.With(thatObject).
#include "fakes/CallLog.h"
#include "fakes/FakeDatabase.h"
#include "fakes/FakeFileSystem.h"
#include "fakes/FakeProfileFile.h"
#include "fakes/FakeSecretStore.h"
#include "fakes/FakeSystem.h"
#include "fakes/FakeToolkit.h"
#include "platform/Ports.h"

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
  Ports ports = Ports::Of(*this);

  // The same ports with another toolkit: the real window's.
  Ports PortsWith(Toolkit& other) { return ports.With(other); }
};

}  // namespace kavel::test
