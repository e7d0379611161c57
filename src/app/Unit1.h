#pragma once
// TForm1: the one window of Kavel. Its handlers are defined in the folder of their subsystem,
// one source file per concern; this header is the whole surface the binding and the tests see.
#include <string>
#include <vector>

#include "app/model/Controls.h"
#include "app/model/DataComponents.h"
#include "app/model/Form.h"
#include "app/model/StringGrid.h"
#include "app/settings/PasswordText.h"
#include "platform/Ports.h"

namespace kavel {

// The tool's code for a transport service's state, which ServiceState returns; the transport defines its
// values (transport/ServiceCode.h), where they are read.
enum ServiceCode : int;

class TForm1 : public TForm {
 public:
  TForm1(TComponent* Owner, const Ports& ports);
  ~TForm1() override;

  // The 36 components, in declaration order.
  TADOConnection ADOConnection1;
  TDataSource DataSource1;
  TLabel Label1;
  TEdit IndexEdit;
  TLabel Label2;
  TEdit PassSaEdit;
  TButton BitBtn1;
  TEdit ServerEdit;
  TLabel Label3;
  TADOQuery ADOQuery1;
  TStatusBar StatusBar1;
  TComboBox cbx1;
  TPageControl PageControl1;
  TTabSheet TabSheet1;
  TTabSheet TabSheet2;
  TStringGrid StringGrid1;
  TButton BitBtn5;
  TButton BitBtn4;
  TButton BitBtn2;
  TButton BitBtn3;
  TGroupBox GroupBox1;
  TGroupBox GroupBox2;
  TButton Button1;
  TButton Button2;
  TButton Button3;
  TLabel Label4;
  TLabel Label5;
  TLabel Label10;
  TLabel Label11;
  TImageList ImageList1;
  TGroupBox GroupBox3;
  TLabel Label8;
  TLabel Label9;
  TLabel Label7;
  TLabel Label6;
  TPanel Panel1;

  // The choice lists, as the raw text read from the settings file.
  std::wstring ScanersList;
  std::wstring KKMsList;
  std::wstring ScaleVersionList;
  std::wstring ScalesList;

  // Event handlers.
  void FormCreate(TObject* Sender);
  void FormCloseQuery(TObject* Sender, bool& CanClose);
  void BitBtn1Click(TObject* Sender);
  void cbx1Click(TObject* Sender);
  void PageControl1Change(TObject* Sender);
  void Label10MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Label11MouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void StringGrid1DrawCell(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State);
  void StringGrid1MouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void StringGrid1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void StringGrid1KeyDown(TObject* Sender, VirtualKey& Key, TShiftState Shift);
  void cbx1KeyDown(TObject* Sender, VirtualKey& Key, TShiftState Shift);
  void BitBtn5Click(TObject* Sender);
  void BitBtn2Click(TObject* Sender);

  // Other operations.
  void CollectTree(const std::wstring& Path, std::vector<std::wstring>& Files,
                   std::vector<std::wstring>& Folders);
  std::wstring FileTimeText(const std::wstring& Path);
  void RefreshFolderSummary();
  void LoadProfiles();
  void RunHidden(const std::wstring& Program, const std::wstring& Arguments);
  ServiceCode ServiceState(const std::wstring& ServiceName);
  void RefreshServiceLabels();

  // The busy panel: shown and painted before long work, hidden on every way out of it.
  void ShowBusyPanel();
  void HideBusyPanel();

  const Ports& Platform() const { return ports_; }

 private:
  void ReadSettings();
  void WriteSettings();
  std::wstring SettingsPath() const;

  Ports ports_;
  StoredPassword storedPassword_;
};

// The one window, set by the application object when it creates it.
extern TForm1* Form1;

}  // namespace kavel
