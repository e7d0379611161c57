// The connect button: opens the site database and loads the profiles, or closes it again.
#include "../app/Unit1.h"
#include "../platform/Error.h"
#include "ConnectionString.h"
#include "ProfileGrid.h"

namespace kavel {

void TForm1::BitBtn1Click(TObject* /*Sender*/) {
  StatusBar1.SimpleText = L"";
  // The branch follows the connection itself, never the caption.
  const bool connecting = !ADOConnection1.Connected();
  try {
    if (!connecting) {
      ADOConnection1.Close();
      BitBtn1.Font.Color = clBlack;
      BitBtn1.Caption = L"Соеденить";
      StatusBar1.SimpleText = L"";
      profiles::ClearProfileGrid(StringGrid1);
      IndexEdit.Enabled = true;
      ServerEdit.Enabled = true;
      PassSaEdit.Enabled = true;
      BitBtn2.Enabled = false;
      BitBtn5.Enabled = false;
      Button3.Enabled = false;
    } else {
      ADOConnection1.SetConnectionString(
          ComposeConnectionString(IndexEdit.Text.get(), ServerEdit.Text.get(), PassSaEdit.Text.get()));
      ADOConnection1.Open();
      BitBtn1.Font.Color = clGreen;
      BitBtn1.Caption = L"Отключить";
      StatusBar1.SimpleText = L"";
      LoadProfiles();
      IndexEdit.Enabled = false;
      ServerEdit.Enabled = false;
      PassSaEdit.Enabled = false;
      BitBtn2.Enabled = true;
      BitBtn5.Enabled = true;
      Button3.Enabled = true;
    }
  } catch (const Error& error) {
    // A connection that opened but could not load stays closed, so that the caption tells the truth
    // and the next click connects again.
    if (connecting && ADOConnection1.Connected()) ADOConnection1.Close();
    BitBtn1.Font.Color = clRed;
    BitBtn1.Caption = L"Соеденить";
    StatusBar1.Font.Color = clRed;
    StatusBar1.SimpleText = error.Message();
    IndexEdit.Enabled = true;
    ServerEdit.Enabled = true;
    PassSaEdit.Enabled = true;
    BitBtn2.Enabled = false;
    BitBtn5.Enabled = false;
    Button3.Enabled = false;
  }
}

}  // namespace kavel
