// The stored password text: any text of the file reveals some password without fault; a text without the
// marker is the password itself; and whatever password comes out is protected and revealed again unchanged.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/settings/PasswordText.h"
#include "fakes/FakeSecretStore.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  using namespace kavel::fuzz;
  test::FakeSecretStore secrets;
  const std::wstring stored = WideText(data, size);
  const std::wstring password = RevealPassword(secrets, stored);
  if (stored.rfind(kProtectedPasswordMarker, 0) != 0)
    Require(password == stored, "a text without the marker is the password itself", {{"stored", stored}});

  const auto protectedText = ProtectPassword(secrets, password);
  Require(protectedText.has_value(), "the fake store always protects");
  const std::wstring revealed = RevealPassword(secrets, *protectedText);
  Require(
      revealed == password, "a protected password is revealed unchanged",
      {{"stored", stored}, {"password", password}, {"protected", *protectedText}, {"revealed", revealed}});
  return 0;
}
