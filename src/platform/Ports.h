#pragma once
// Everything the logic reaches outside the window model, handed to the window at construction.
#include <type_traits>

#include "platform/Clock.h"
#include "platform/Database.h"
#include "platform/FileSystem.h"
#include "platform/Processes.h"
#include "platform/ProfileFile.h"
#include "platform/SecretStore.h"
#include "platform/Services.h"
#include "platform/Shell.h"
#include "platform/Toolkit.h"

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

  // The ports of an object that holds one member per port, named as here: the system's own at the entry,
  // the fakes in the tests.
  template <class Owner>
  static Ports Of(Owner& owner) {
    return {owner.toolkit,  owner.profileFile, owner.secrets, owner.fileSystem, owner.clock,
            owner.services, owner.processes,   owner.shell,   owner.connection, owner.query};
  }

  // The same ports with each given object serving the port it implements, so that a test names only the
  // port it replaces.
  template <class... Replacement>
  Ports With(Replacement&... replacement) const {
    static_assert((ServesAPort<Replacement> && ...), "each replacement implements one of the ports");
    return {Chosen(toolkit, replacement...),    Chosen(profileFile, replacement...),
            Chosen(secrets, replacement...),    Chosen(fileSystem, replacement...),
            Chosen(clock, replacement...),      Chosen(services, replacement...),
            Chosen(processes, replacement...),  Chosen(shell, replacement...),
            Chosen(connection, replacement...), Chosen(query, replacement...)};
  }

 private:
  template <class T>
  static constexpr bool ServesAPort =
      std::is_base_of_v<Toolkit, T> || std::is_base_of_v<ProfileFile, T> ||
      std::is_base_of_v<SecretStore, T> || std::is_base_of_v<FileSystem, T> || std::is_base_of_v<Clock, T> ||
      std::is_base_of_v<Services, T> || std::is_base_of_v<Processes, T> || std::is_base_of_v<Shell, T> ||
      std::is_base_of_v<DbConnection, T> || std::is_base_of_v<DbQuery, T>;

  // The last replacement that implements the port, or the present one.
  template <class Port, class... Replacement>
  static Port& Chosen(Port& present, Replacement&... replacement) {
    Port* chosen = &present;
    ((chosen = Serving(chosen, replacement)), ...);
    return *chosen;
  }
  template <class Port, class Replacement>
  static Port* Serving(Port* present, Replacement& replacement) {
    if constexpr (std::is_base_of_v<Port, Replacement>) {
      return &replacement;
    } else {
      return present;
    }
  }
};

}  // namespace kavel
