// Running the site database's replication export by hand.
#include "app/BusyPanel.h"
#include "app/Unit1.h"
#include "platform/Error.h"

namespace kavel {

void TForm1::Button3Click(TObject* /*Sender*/) {
  const BusyPanel busy(*this);
  try {
    StatusBar1.SimpleText = L"Скрипт выполняется.";
    ADOQuery1.Close();
    ADOQuery1.SetSQL(L"replicaexport 0");
    ADOQuery1.ExecSQL();
    StatusBar1.SimpleText = L"Скрипт успешно выполнен.";
    RefreshFolderSummary();
  } catch (const Error& error) {
    StatusBar1.SimpleText = error.Message();
  }
}

}  // namespace kavel
