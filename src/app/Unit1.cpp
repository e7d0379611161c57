/*
 * Holds the window's life from construction to close. The constructor only builds the component
 * model and ties events to handlers; FormCreate, run later, loads the settings, labels the grid,
 * places the window and refreshes what the first page shows. The settings are written back when
 * the window is asked to close. The busy panel's two methods work as a pair, which the BusyPanel
 * guard calls around long work.
 */
#include "app/Unit1.h"

#include <functional>

namespace kavel {

// Does not own the form: CreateForm sets it, and the form's destructor clears it.
TForm1* Form1 = nullptr;

namespace {
// The layout below fills this area: the page control spans rows 24 to 299, and the status bar
// takes 19 more from 300, which ends at 319.
constexpr int kClientWidth = 564;
constexpr int kClientHeight = 319;
// The outer size that a single fixed border and a title bar give at 96 DPI; the binding
// replaces it with what the real frame measures before the created event.
constexpr int kOuterWidth = 580;
constexpr int kOuterHeight = 358;
}  // namespace

// Builds every component from the window's description: places at 96 DPI, texts and initial states.
TForm1::TForm1(TComponent* /*Owner*/, const Ports& ports)
    : TForm(L"Form1", L"Kavel", kClientWidth, kClientHeight, kOuterWidth, kOuterHeight),
      ADOConnection1(ports.connection),
      Label1(Model(), L"Label1", this, Place(4, 5, 41, 13), L"Индекс:"),
      IndexEdit(Model(), L"IndexEdit", this, Place(48, 2, 48, 21)),
      Label2(Model(), L"Label2", this, Place(245, 5, 66, 13), L"Пароль к SA:"),
      PassSaEdit(Model(), L"PassSaEdit", this, Place(314, 2, 81, 21)),
      BitBtn1(Model(), ControlKind::BitBtn, L"BitBtn1", this, Place(396, 0, 93, 25), L"Соединение"),
      ServerEdit(Model(), L"ServerEdit", this, Place(143, 2, 101, 21)),
      Label3(Model(), L"Label3", this, Place(98, 5, 41, 13), L"Сервер:"),
      ADOQuery1(ports.query),
      StatusBar1(Model(), L"StatusBar1", this, Place(0, 300, 564, 19)),
      cbx1(Model(), L"cbx1", this, Place(344, 216, 88, 21)),
      PageControl1(Model(), L"PageControl1", this, Place(0, 24, 564, 275)),
      TabSheet1(Model(), L"TabSheet1", &PageControl1, L"Транспорт"),
      TabSheet2(Model(), L"TabSheet2", &PageControl1, L"Переферия"),
      StringGrid1(Model(), L"StringGrid1", &TabSheet2, Place(-6, -2, 481, 246), 7, 2),
      BitBtn5(Model(), ControlKind::BitBtn, L"BitBtn5", &TabSheet2, Place(478, 220, 75, 25), L"Обновить"),
      BitBtn4(Model(), ControlKind::BitBtn, L"BitBtn4", &TabSheet2, Place(481, 130, 75, 25), L"Из файла"),
      BitBtn2(Model(), ControlKind::BitBtn, L"BitBtn2", &TabSheet2, Place(481, 40, 75, 25), L"В БД"),
      BitBtn3(Model(), ControlKind::BitBtn, L"BitBtn3", &TabSheet2, Place(481, 104, 75, 25), L"В файл"),
      GroupBox1(Model(), L"GroupBox1", &TabSheet1, Place(3, 0, 190, 153), L"Папка Import"),
      GroupBox2(Model(), L"GroupBox2", &TabSheet1, Place(195, 0, 190, 153), L"Папка Export"),
      Button1(Model(), ControlKind::Button, L"Button1", &TabSheet1, Place(389, 6, 167, 25),
              L"Очистить папки"),
      Button2(Model(), ControlKind::Button, L"Button2", &TabSheet1, Place(389, 37, 167, 25),
              L"Перезапустить службы"),
      Button3(Model(), ControlKind::Button, L"Button3", &TabSheet1, Place(389, 68, 167, 25),
              L"Выполнить replicaexpost 0"),
      Label4(Model(), L"Label4", &GroupBox1, Place(6, 19, 178, 128), L"Label4"),
      Label5(Model(), L"Label5", &GroupBox2, Place(6, 19, 178, 128), L"Label5"),
      Label10(Model(), L"Label10", &GroupBox1, Place(54, 137, 79, 13), L"Открыть папку"),
      Label11(Model(), L"Label11", &GroupBox2, Place(62, 137, 79, 13), L"Открыть папку"),
      GroupBox3(Model(), L"GroupBox3", &TabSheet1, Place(3, 154, 382, 90), L"Службы транспорта"),
      Label8(Model(), L"Label8", &GroupBox3, Place(61, 52, 77, 13), L"Служба ZIZU:"),
      Label9(Model(), L"Label9", &GroupBox3, Place(142, 52, 87, 13), L"Служба в работе"),
      Label7(Model(), L"Label7", &GroupBox3, Place(142, 30, 87, 13), L"Служба в работе"),
      Label6(Model(), L"Label6", &GroupBox3, Place(7, 30, 131, 13), L"Служба DA_DevidederUvi:"),
      Panel1(Model(), L"Panel1", &TabSheet1, Place(84, 93, 223, 38), L"Ждите..."),
      ports_(ports) {
  PassSaEdit.PasswordChar = L'*';
  cbx1.Visible.SetQuietly(false);
  // The order here is the order of the pages: the transport page comes first, the one with the
  // grid second.
  PageControl1.Pages = {&TabSheet1, &TabSheet2};
  Label4.WordWrap = true;
  Label5.WordWrap = true;
  // Both labels act as links; their clicks arrive through the OnMouseDown handlers tied below.
  for (TLabel* link : {&Label10, &Label11}) {
    link->IsLink = true;
    link->Font.Color.SetQuietly(clBlue);
  }
  // Label6 and Label8 both end at x = 138 (7 + 131 and 61 + 77), so right alignment sets each
  // caption against its state label, which starts at 142.
  Label6.Alignment = TAlignment::taRightJustify;
  Label8.Alignment = TAlignment::taRightJustify;
  Button1.ImageIndex = 0;
  Button2.ImageIndex = 1;
  Button3.ImageIndex = 2;
  // Button1 and Button2 are left alone here; FormCreate switches off all three.
  Button3.Enabled.SetQuietly(false);
  BitBtn2.Hint = L"Внсти изменения в БД";
  BitBtn3.Hint = L"задел на будущее";
  BitBtn4.Hint = L"задел на будущее";
  BitBtn5.Hint = L"Загрузить данные из БД";
  BitBtn1.Glyph = ButtonGlyph::Connect;
  BitBtn2.Glyph = ButtonGlyph::ToDatabase;
  BitBtn3.Glyph = ButtonGlyph::ToFile;
  BitBtn4.Glyph = ButtonGlyph::FromFile;
  BitBtn5.Glyph = ButtonGlyph::Reload;
  BitBtn2.Margin = 2;
  BitBtn3.Margin = 2;
  // BitBtn1 is not in this list, so the connection button is not switched off with the grid page's
  // four buttons.
  for (TButton* button : {&BitBtn2, &BitBtn3, &BitBtn4, &BitBtn5}) button->Enabled.SetQuietly(false);
  Panel1.Visible.SetQuietly(false);

  // The events that have handlers; every other event of the window does nothing.
  OnCloseQuery = std::bind_front(&TForm1::FormCloseQuery, this);
  // Each handler keeps a bare pointer to this form, so the form must stay at one address for as
  // long as its components can raise events.
  BitBtn1.OnClick = std::bind_front(&TForm1::BitBtn1Click, this);
  cbx1.OnClick = std::bind_front(&TForm1::cbx1Click, this);
  PageControl1.OnChange = std::bind_front(&TForm1::PageControl1Change, this);
  Label10.OnMouseDown = std::bind_front(&TForm1::Label10MouseDown, this);
  Label11.OnMouseDown = std::bind_front(&TForm1::Label11MouseDown, this);
  Button1.OnClick = std::bind_front(&TForm1::Button1Click, this);
  Button2.OnClick = std::bind_front(&TForm1::Button2Click, this);
  Button3.OnClick = std::bind_front(&TForm1::Button3Click, this);
  StringGrid1.OnDrawCell = std::bind_front(&TForm1::StringGrid1DrawCell, this);
  StringGrid1.OnMouseUp = std::bind_front(&TForm1::StringGrid1MouseUp, this);
  StringGrid1.OnMouseMove = std::bind_front(&TForm1::StringGrid1MouseMove, this);
  StringGrid1.OnKeyDown = std::bind_front(&TForm1::StringGrid1KeyDown, this);
  cbx1.OnKeyDown = std::bind_front(&TForm1::cbx1KeyDown, this);
  BitBtn5.OnClick = std::bind_front(&TForm1::BitBtn5Click, this);
  BitBtn2.OnClick = std::bind_front(&TForm1::BitBtn2Click, this);

  // cbx1 takes the focus only while it is shown, the buttons of a page only while that page is active.
  TabOrder = {&IndexEdit, &PassSaEdit, &BitBtn1,     &ServerEdit, &cbx1,    &PageControl1, &Button1,
              &Button2,   &Button3,    &StringGrid1, &BitBtn5,    &BitBtn4, &BitBtn2,      &BitBtn3};
}

TForm1::~TForm1() {
  // Another form may be the current one by now; its pointer must survive the end of this form.
  if (Form1 == this) Form1 = nullptr;
}

// Needs the binding to have run first, since the placing below uses the real Width and Height. An
// exception from one step skips all later ones.
void TForm1::FormCreate(TObject* /*Sender*/) {
  BitBtn1.Font.Color = clBlack;
  ReadSettings();

  // Cells are addressed as [column][row]; row 0 holds the headers.
  StringGrid1.Cells[0][0] = L"Номер окна";
  struct Column {
    const wchar_t* header;
    int width;
  };
  // Entry 0 describes grid column 1, because column 0 gets its header above and keeps its width. A
  // new column needs an entry here, a higher loop bound and a larger column count in the
  // constructor.
  static constexpr Column kColumns[] = {
      {L"Вкл/Выкл Сканер", 18},       {L"Сканер Имя", 94}, {L"Вкл/Выкл ККМ", 18}, {L"ККМ Имя", 64},
      {L"Версия прошивки весов", 54}, {L"Весы Имя", 114},
  };
  for (int col = 1; col <= 6; ++col) {
    StringGrid1.Cells[col][0] = kColumns[col - 1].header;
    StringGrid1.ColWidths[col] = kColumns[col - 1].width;
  }

  const ScreenSize screen = ports_.toolkit.PrimaryScreenSize();
  // Centred across, with the window's middle a third of the way down. A 1920 by 1080 screen and a
  // 580 by 358 window give Left = 960 - 290 = 670 and Top = 360 - 179 = 181. A screen narrower
  // than the window gives a negative Left.
  Left = screen.width / 2 - Width / 2;
  Top = screen.height / 3 - Height / 2;

  Button1.Enabled = false;
  Button2.Enabled = false;
  Button3.Enabled = false;
  RefreshFolderSummary();
  RefreshServiceLabels();
}

// CanClose is left as the caller set it, so this handler does not refuse a close by itself. An
// exception from the writing goes on to the caller.
void TForm1::FormCloseQuery(TObject* /*Sender*/, bool& /*CanClose*/) {
  WriteSettings();
}

void TForm1::ShowBusyPanel() {
  // Must come before the messages are processed: that pass lets the panel be painted before the
  // work holds up the thread. Other handlers may run inside it, and what they throw passes through
  // here to BusyPanel's constructor, which hides the panel again.
  Panel1.Visible = true;
  ports_.toolkit.ProcessMessages();
}

void TForm1::HideBusyPanel() {
  // Processes no messages, unlike the showing, so BusyPanel's destructor does not start nested
  // handlers through ProcessMessages.
  Panel1.Visible = false;
}

}  // namespace kavel
