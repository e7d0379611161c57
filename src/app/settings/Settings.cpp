// The settings file data.ini beside the executable: read once by FormCreate, written once at every close.
#include <optional>
#include <string>

#include "app/FilePath.h"
#include "app/Unit1.h"
#include "app/settings/PasswordText.h"
#include "app/settings/ProfileValue.h"
#include "platform/Error.h"

namespace kavel {

namespace {
constexpr wchar_t kSection[] = L"general";
}  // namespace

std::wstring TForm1::SettingsPath() const {
  return FolderOf(ports_.toolkit.ExeName()) + L"data.ini";
}

void TForm1::ReadSettings() {
  const std::wstring path = SettingsPath();
  ProfileFile& file = ports_.profileFile;
  IndexEdit.Text = file.ReadString(path, kSection, L"Index", L"680011");
  ServerEdit.Text = file.ReadString(path, kSection, L"Server", L"localhost");
  PassSaEdit.Text =
      storedPassword_.Load(ports_.secrets, file.ReadWholeString(path, kSection, L"PassSa", L""));
  PassSaEdit.Modified = false;
  ScanersList = file.ReadString(path, kSection, L"Scaners", L",Honeywell,USBHHScanner,Zebra_Scanner");
  KKMsList = file.ReadString(path, kSection, L"KKMs", L",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих");
  ScaleVersionList = file.ReadString(path, kSection, L"ScaleVersion", L"Выкл,1,2");
  ScalesList = file.ReadString(path, kSection, L"Scales", L",\"МЕРА ВП 3-30\"");
}

void TForm1::WriteSettings() {
  const std::wstring path = SettingsPath();
  // Nothing for PassSa leaves the file's value as it is.
  const std::optional<std::wstring> password =
      storedPassword_.ToWrite(ports_.secrets, PassSaEdit.Text, PassSaEdit.Modified);
  const std::pair<const wchar_t*, const std::wstring*> entries[] = {
      {L"Index", &IndexEdit.Text.get()},
      {L"Server", &ServerEdit.Text.get()},
      {L"PassSa", password ? &*password : nullptr},
      {L"Scaners", &ScanersList},
      {L"KKMs", &KKMsList},
      {L"ScaleVersion", &ScaleVersionList},
      {L"Scales", &ScalesList},
  };
  for (const auto& [key, value] : entries) {
    if (value == nullptr) continue;
    if (!ports_.profileFile.WriteString(path, kSection, key, ProfileValue(*value)))
      throw Error(L"Unable to write to " + path);
  }
  ports_.profileFile.Flush(path);
}

}  // namespace kavel
