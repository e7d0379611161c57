// The settings file data.ini beside the executable: read once by FormCreate, written once at every close.
#include "PasswordText.h"
#include "app/Unit1.h"
#include "platform/Error.h"

namespace kavel {

namespace {
constexpr wchar_t kSection[] = L"general";
}  // namespace

std::wstring TForm1::SettingsPath() const {
  const std::wstring exe = ports_.toolkit.ExeName();
  const auto cut = exe.find_last_of(L"\\:");
  return (cut == std::wstring::npos ? std::wstring() : exe.substr(0, cut + 1)) + L"data.ini";
}

void TForm1::ReadSettings() {
  const std::wstring path = SettingsPath();
  ProfileFile& file = ports_.profileFile;
  IndexEdit.Text = file.ReadString(path, kSection, L"Index", L"680011");
  ServerEdit.Text = file.ReadString(path, kSection, L"Server", L"localhost");
  PassSaEdit.Text = RevealPassword(ports_.secrets, file.ReadString(path, kSection, L"PassSa", L""));
  ScanersList = file.ReadString(path, kSection, L"Scaners", L",Honeywell,USBHHScanner,Zebra_Scanner");
  KKMsList = file.ReadString(path, kSection, L"KKMs", L",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих");
  ScaleVersionList = file.ReadString(path, kSection, L"ScaleVersion", L"Выкл,1,2");
  ScalesList = file.ReadString(path, kSection, L"Scales", L",\"МЕРА ВП 3-30\"");
}

void TForm1::WriteSettings() {
  const std::wstring path = SettingsPath();
  // When the password cannot be protected, the file keeps no password at all rather than a readable one.
  const std::wstring password = ProtectPassword(ports_.secrets, PassSaEdit.Text).value_or(std::wstring());
  const std::pair<const wchar_t*, const std::wstring&> entries[] = {
      {L"Index", IndexEdit.Text}, {L"Server", ServerEdit.Text}, {L"PassSa", password},
      {L"Scaners", ScanersList},  {L"KKMs", KKMsList},          {L"ScaleVersion", ScaleVersionList},
      {L"Scales", ScalesList},
  };
  for (const auto& [key, value] : entries) {
    if (!ports_.profileFile.WriteString(path, kSection, key, value))
      throw Error(L"Unable to write to " + path);
  }
  ports_.profileFile.Flush(path);
}

}  // namespace kavel
