#pragma once
// Everything the logic reaches outside the window model, handed to the window at construction.
#include "Clock.h"
#include "Database.h"
#include "FileSystem.h"
#include "Processes.h"
#include "ProfileFile.h"
#include "SecretStore.h"
#include "Services.h"
#include "Shell.h"
#include "Toolkit.h"

namespace kavel {

struct Ports {
  Toolkit& toolkit;
  ProfileFile& profileFile;
  SecretStore& secrets;
  FileSystem& fileSystem;
  Clock& clock;
  Services& services;
  Processes& processes;
  Shell& shell;
  DbConnection& connection;
  DbQuery& query;
};

}  // namespace kavel
