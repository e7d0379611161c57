#pragma once
// One ordered record of what the fakes were asked, shared by all of them, so that tests can check the
// order of probes, commands, pauses and status texts across ports.
#include <string>
#include <vector>

namespace kavel::test {

struct CallLog {
  std::vector<std::wstring> entries;
  void Add(std::wstring entry) { entries.push_back(std::move(entry)); }
};

}  // namespace kavel::test
