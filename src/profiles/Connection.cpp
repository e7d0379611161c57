// The connect button: opens the site database and loads the profiles, or closes it again.
#include "app/Unit1.h"
#include "platform/Error.h"
#include "profiles/ConnectionString.h"
#include "profiles/ProfileGrid.h"

namespace kavel {

namespace {
// While connected, the connection bar's fields are locked and the buttons that need the database work.
void LockToConnection(TForm1& form, bool connected) {
  form.IndexEdit.Enabled = !connected;
  form.ServerEdit.Enabled = !connected;
  form.PassSaEdit.Enabled = !connected;
  form.BitBtn2.Enabled = connected;
  form.BitBtn5.Enabled = connected;
  form.Button3.Enabled = connected;
}
}  // namespace

void TForm1::BitBtn1Click(TObject* /*Sender*/) {
  StatusBar1.SimpleText = L"";
  // The branch follows the connection itself, never the caption.
  const bool connecting = !ADOConnection1.Connected();
  try {
    if (!connecting) {
      profiles::HideChoiceDropDown(cbx1);
      ADOConnection1.Close();
      BitBtn1.Font.Color = clBlack;
      BitBtn1.Caption = L"Соеденить";
      StatusBar1.SimpleText = L"";
      profiles::ClearProfileGrid(StringGrid1);
      LockToConnection(*this, false);
    } else {
      ADOConnection1.SetConnectionString(
          ComposeConnectionString(IndexEdit.Text.get(), ServerEdit.Text.get(), PassSaEdit.Text.get()));
      ADOConnection1.Open();
      BitBtn1.Font.Color = clGreen;
      BitBtn1.Caption = L"Отключить";
      StatusBar1.SimpleText = L"";
      LoadProfiles();
      LockToConnection(*this, true);
    }
  } catch (const Error& error) {
    // A connection that opened but could not load is closed, so that the caption tells the truth and the
    // next click connects again. The load's failure is the one to report: a close that fails as well still
    // leaves the connection closed.
    if (connecting && ADOConnection1.Connected()) {
      try {
        ADOConnection1.Close();
      } catch (const Error&) {
        // The load's error is the one shown.
      }
    }
    BitBtn1.Font.Color = clRed;
    BitBtn1.Caption = L"Соеденить";
    StatusBar1.Font.Color = clRed;
    StatusBar1.SimpleText = error.Message();
    LockToConnection(*this, false);
  }
}

}  // namespace kavel
