// The stored password text: any text of the file reveals some password without fault; a text without the
// marker is the password itself; and whatever password comes out is protected and revealed again unchanged
// for the server it was bound to, and for no other.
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
  const std::wstring server = L"db1";
  const std::wstring password = RevealPassword(secrets, stored, server);
  if (stored.rfind(kProtectedPasswordMarker, 0) != 0)
    Require(password == stored, "a text without the marker is the password itself", {{"stored", stored}});

  const auto protectedText = ProtectPassword(secrets, password, server);
  Require(protectedText.has_value(), "the fake store always protects");
  const std::wstring revealed = RevealPassword(secrets, *protectedText, server);
  Require(
      revealed == password, "a protected password is revealed unchanged",
      {{"stored", stored}, {"password", password}, {"protected", *protectedText}, {"revealed", revealed}});
  const OpenedPassword elsewhere = OpenPassword(secrets, *protectedText, L"db2");
  Require(elsewhere.form == PasswordForm::Unreadable && elsewhere.password.empty(),
          "a bound password does not open for another server", {{"password", password}});
  return 0;
}
