// The connection bar's texts on their way to the driver: composed into the provider's string, read back and
// translated into the ODBC string. Whatever the index, server and password hold, the driver gets exactly one
// server, database, login and password, each holding its intended value (the host tests' round-trip check).
// The input is the three texts separated by NUL bytes, a character that no edit field can hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "support/ConnectionStringRoundTrip.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  using namespace kavel::fuzz;
  std::wstring texts[3];
  std::size_t begin = 0;
  for (std::wstring& text : texts) {
    std::size_t end = begin;
    while (end < size && data[end] != 0) ++end;
    text = WideText(data + begin, end - begin);
    begin = end < size ? end + 1 : size;
  }
  const auto& [index, server, password] = texts;
  const auto failure = test::CheckConnectionStringRoundTrip(index, server, password);
  Require(!failure, "the driver gets the intended server, database, login and password and nothing else",
          {{"index", index},
           {"server", server},
           {"password", password},
           {"composed", ComposeConnectionString(index, server, password)},
           {"failure", failure.value_or(L"")}});
  return 0;
}
