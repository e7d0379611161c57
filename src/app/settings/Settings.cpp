// The settings file data.ini beside the executable: read once by FormCreate, written once at every close, and
// then replaced whole or not at all: the profile functions rewrite the file at each call and may report
// success for a write that the disk did not take.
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
  PassSaEdit.Text = storedPassword_.Load(ports_.secrets, file.ReadWholeString(path, kSection, L"PassSa", L""),
                                         ServerEdit.Text);
  PassSaEdit.Modified = false;
  ScanersList = file.ReadString(path, kSection, L"Scaners", L",Honeywell,USBHHScanner,Zebra_Scanner");
  KKMsList = file.ReadString(path, kSection, L"KKMs", L",АТОЛ,ОФДАТОЛ,ИСКРА,Штрих");
  ScaleVersionList = file.ReadString(path, kSection, L"ScaleVersion", L"Выкл,1,2");
  ScalesList = file.ReadString(path, kSection, L"Scales", L",\"МЕРА ВП 3-30\"");
}

void TForm1::WriteSettings() {
  const std::wstring path = SettingsPath();
  // Beside the file, on its volume, so that it takes the file's place in one step; one left by a close
  // that never ended is replaced.
  const std::wstring draft = path + L".new";
  ProfileFile& file = ports_.profileFile;
  // Nothing for PassSa leaves the file's value as it is.
  const std::optional<std::wstring> password =
      storedPassword_.ToWrite(ports_.secrets, PassSaEdit.Text, PassSaEdit.Modified, ServerEdit.Text);
  const std::pair<const wchar_t*, const std::wstring*> entries[] = {
      {L"Index", &IndexEdit.Text.get()},
      {L"Server", &ServerEdit.Text.get()},
      {L"PassSa", password ? &*password : nullptr},
      {L"Scaners", &ScanersList},
      {L"KKMs", &KKMsList},
      {L"ScaleVersion", &ScaleVersionList},
      {L"Scales", &ScalesList},
  };
  const auto writtenWhole = [&] {
    if (!file.CopyToDraft(path, draft)) return false;
    for (const auto& [key, value] : entries) {
      if (value != nullptr && !file.WriteString(draft, kSection, key, ProfileValue(*value))) return false;
    }
    file.Flush(draft);
    // Read from the disk: a key that is missing gives its default, which no value equals. A character that
    // the file's code page lacks was never kept and comes back as the file holds it; a value is taken
    // as written then, or the close would fail at every try.
    for (const auto& [key, value] : entries) {
      if (value == nullptr) continue;
      const std::wstring read = file.ReadWholeString(draft, kSection, key, *value + L'.');
      if (read != *value && read != file.AsStored(draft, *value)) return false;
    }
    return true;
  };
  if (writtenWhole() && file.ReplaceWithDraft(path, draft)) return;
  file.RemoveDraft(draft);
  throw Error(L"Unable to write to " + path);
}

}  // namespace kavel
