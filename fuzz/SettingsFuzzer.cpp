// The settings file as the fuzzer writes it: a window reads it at start and writes it at close; a window
// started after reads it again and closes again. Nothing that the first window read may be lost on the way
// (the second window reads the same seven values), and a run that changes nothing changes nothing in the
// file (the second close leaves the text the first one wrote). A protected password that does not open for
// the file's server stays in the file as it was, and so does one bound to it, since nobody edited the field;
// one protected without a binding is bound at the close and opens as before.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "app/settings/PasswordText.h"
#include "fakes/FakePlatform.h"
#include "fakes/TextProfileFile.h"
#include "support/FuzzSupport.h"

namespace kavel::fuzz {
namespace {

using test::FakePlatform;
using test::TextProfileFile;

const wchar_t* const kKeys[] = {L"Index", L"Server",       L"PassSa", L"Scaners",
                                L"KKMs",  L"ScaleVersion", L"Scales"};

struct Window {
  explicit Window(FakePlatform& fakes, TextProfileFile& file)
      : ports(fakes.ports.With(file)), form(nullptr, ports) {
    form.FormCreate(&form);
  }
  std::vector<std::wstring> Values() const {
    return {form.IndexEdit.Text.get(),
            form.ServerEdit.Text.get(),
            form.PassSaEdit.Text.get(),
            form.ScanersList,
            form.KKMsList,
            form.ScaleVersionList,
            form.ScalesList};
  }
  void Close() {
    bool canClose = true;
    form.FormCloseQuery(&form, canClose);
    Require(canClose, "the window closes");
  }
  Ports ports;
  TForm1 form;
};

}  // namespace
}  // namespace kavel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavel;
  using namespace kavel::fuzz;
  const std::wstring original = WideText(data, size);
  test::FakePlatform fakes;
  test::TextProfileFile file(original);

  const auto storedPassword = [&file] {
    return file.ReadWholeString(L"data.ini", L"general", L"PassSa", L"");
  };
  const std::wstring passwordBefore = storedPassword();
  const std::wstring server = file.ReadString(L"data.ini", L"general", L"Server", L"localhost");
  const PasswordForm formBefore = OpenPassword(fakes.secrets, passwordBefore, server).form;

  Window first(fakes, file);
  const std::vector<std::wstring> read = first.Values();
  first.Close();
  const std::wstring written = file.text;
  if (formBefore == PasswordForm::Bound || formBefore == PasswordForm::Unreadable) {
    Require(storedPassword() == passwordBefore, "a protected password is kept when the field is not edited",
            {{"stored", passwordBefore}, {"after the close", storedPassword()}, {"file", original}});
  }
  Require(OpenPassword(fakes.secrets, storedPassword(), server).form ==
              (formBefore == PasswordForm::Unreadable ? PasswordForm::Unreadable : PasswordForm::Bound),
          "the close leaves the password bound to the server, or as it was when it does not open",
          {{"stored", passwordBefore}, {"after the close", storedPassword()}, {"file", original}});

  Window second(fakes, file);
  const std::vector<std::wstring> readAgain = second.Values();
  for (std::size_t k = 0; k < read.size(); ++k) {
    Require(readAgain[k] == read[k], "a value read at start is read again after a close",
            {{"key", kKeys[k]},
             {"first read", read[k]},
             {"read again", readAgain[k]},
             {"file", original},
             {"file after the close", written}});
  }
  second.Close();
  Require(file.text == written, "a close that changes nothing leaves the file as the last close wrote it",
          {{"file", original}, {"after one close", written}, {"after two closes", file.text}});
  return 0;
}
