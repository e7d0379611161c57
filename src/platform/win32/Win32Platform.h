#pragma once
// The system's own ports, as the program runs on them; the window toolkit comes from the user interface.
#include "platform/Ports.h"
#include "platform/odbc/OdbcConnection.h"
#include "platform/odbc/OdbcQuery.h"
#include "platform/win32/Win32Clock.h"
#include "platform/win32/Win32FileSystem.h"
#include "platform/win32/Win32Processes.h"
#include "platform/win32/Win32ProfileFile.h"
#include "platform/win32/Win32SecretStore.h"
#include "platform/win32/Win32Services.h"
#include "platform/win32/Win32Shell.h"

namespace kavel::win32 {

struct Win32Platform {
  explicit Win32Platform(Toolkit& windowToolkit) : toolkit(windowToolkit) {}
  Win32Platform(const Win32Platform&) = delete;
  Win32Platform& operator=(const Win32Platform&) = delete;

  Toolkit& toolkit;
  Win32ProfileFile profileFile;
  Win32SecretStore secrets;
  Win32FileSystem fileSystem;
  Win32Clock clock;
  Win32Services services;
  Win32Processes processes;
  Win32Shell shell;
  odbc::OdbcConnection connection;
  odbc::OdbcQuery query{connection};
  Ports ports = Ports::Of(*this);
};

}  // namespace kavel::win32
