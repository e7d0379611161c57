// Start-up: the application object creates the window, FormCreate fills it, and what the window looks like
// then.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/Application.h"
#include "platform/Error.h"
#include "support/FormFixture.h"
#include "transport/TransportFolders.h"

namespace kavel::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

// FakePlatform is a base and not a member, so it is built before app, which takes its toolkit, and
// destroyed after it.
class StartUpTest : public ::testing::Test, protected FakePlatform {
 protected:
  // Call this after filling the fakes, because CreateForm already runs FormCreate, which reads the
  // settings and probes the services.
  TForm1& Start(const std::function<void(TForm1&)>& bind = nullptr) { return app.CreateForm(ports, bind); }
  TApplication app{toolkit};
};

TEST_F(StartUpTest, TheWindowOpensInItsStartingState) {
  profileFile.Set(L"general", L"Index", L"123456");
  profileFile.Set(L"general", L"Server", L"SITE-SQL");
  profileFile.Set(L"general", L"PassSa", L"Secret 1");
  TForm1& form = Start();

  EXPECT_EQ(Form1, &form);
  EXPECT_EQ(app.MainForm(), &form);
  EXPECT_EQ(form.Caption.get(), L"Kavel");
  EXPECT_EQ(form.PageControl1.ActivePage(), &form.TabSheet1);
  EXPECT_EQ(form.IndexEdit.Text.get(), L"123456");
  EXPECT_EQ(form.ServerEdit.Text.get(), L"SITE-SQL");
  EXPECT_EQ(form.PassSaEdit.Text.get(), L"Secret 1");
  // Scales is not in the file, so the list holds its default.
  EXPECT_EQ(form.ScalesList, L",\"МЕРА ВП 3-30\"");
  for (const TEdit* edit : {&form.IndexEdit, &form.ServerEdit, &form.PassSaEdit}) {
    EXPECT_TRUE(edit->Enabled) << edit->Name();
  }
  EXPECT_TRUE(form.BitBtn1.Enabled);
  EXPECT_EQ(form.BitBtn1.Caption.get(), L"Соединение");
  EXPECT_EQ(form.BitBtn1.Font.Color.get(), clBlack);
  // Button1 and Button2 are disabled here because the platform has neither transport folder; with
  // both folders present they are enabled.
  for (const TButton* button : {&form.Button1, &form.Button2, &form.Button3, &form.BitBtn2, &form.BitBtn3,
                                &form.BitBtn4, &form.BitBtn5}) {
    EXPECT_FALSE(button->Enabled) << button->Name();
  }
  EXPECT_EQ(form.Label4.Caption.get(), L"Папка Import не найдена");
  EXPECT_EQ(form.Label5.Caption.get(), L"Папка Export не найдена");
  EXPECT_EQ(form.Label7.Caption.get(), L"Служба не найдена");
  EXPECT_EQ(form.Label9.Caption.get(), L"Служба не найдена");
  EXPECT_FALSE(form.Panel1.Visible);
  EXPECT_FALSE(form.cbx1.Visible);
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"");
  EXPECT_FALSE(form.ADOConnection1.Connected());
  EXPECT_TRUE(toolkit.errorBoxes.empty());
}

TEST_F(StartUpTest, TheProfileGridShowsItsHeaderRowAndOneEmptyRow) {
  TForm1& form = Start();
  // Asserted and not just expected, because the loop below indexes seven columns and two rows.
  ASSERT_EQ(form.StringGrid1.ColCount, 7);
  ASSERT_EQ(form.StringGrid1.RowCount, 2);
  struct Column {
    const wchar_t* header;
    int width;
  };
  // Column 1 is 68 wide until FormCreate sets it to 18, as the failed start further down shows.
  const Column columns[] = {{L"Номер окна", 68},   {L"Вкл/Выкл Сканер", 18}, {L"Сканер Имя", 94},
                            {L"Вкл/Выкл ККМ", 18}, {L"ККМ Имя", 64},         {L"Версия прошивки весов", 54},
                            {L"Весы Имя", 114}};
  for (int col = 0; col < 7; ++col) {
    EXPECT_EQ(form.StringGrid1.Cells[col][0].get(), columns[col].header);
    EXPECT_EQ(form.StringGrid1.ColWidths[col], columns[col].width) << col;
    EXPECT_EQ(form.StringGrid1.Cells[col][1].get(), L"") << col;
  }
  EXPECT_EQ(form.StringGrid1.RowHeight(0), 18);
  EXPECT_EQ(form.StringGrid1.RowHeight(1), 18);
}

TEST_F(StartUpTest, TheClearAndRestartButtonsNeedBothTransportFolders) {
  struct Case {
    bool import, exportFolder, enabled;
  };
  // All four combinations, each with its own platform and application so that nothing carries
  // over; one folder alone is not enough.
  for (const Case& c : {Case{false, false, false}, Case{true, false, false}, Case{false, true, false},
                        Case{true, true, true}}) {
    FakePlatform platform;
    if (c.import) platform.fileSystem.AddFolder(ImportDir);
    if (c.exportFolder) platform.fileSystem.AddFolder(ExportDir);
    TApplication application{platform.toolkit};
    TForm1& form = application.CreateForm(platform.ports, nullptr);
    EXPECT_EQ(form.Button1.Enabled.get(), c.enabled) << c.import << c.exportFolder;
    EXPECT_EQ(form.Button2.Enabled.get(), c.enabled) << c.import << c.exportFolder;
    EXPECT_FALSE(form.Button3.Enabled);
  }
}

TEST_F(StartUpTest, TheWindowIsPlacedByThePrimaryDisplaysSize) {
  struct Case {
    int screenWidth, screenHeight, width, height, left, top;
  };
  // Left is screenWidth / 2 - width / 2 and Top is screenHeight / 3 - height / 2, with each
  // division cut to a whole number by itself. For 1366 x 768 and 581 x 359 that is 683 - 290 = 393
  // and 256 - 179 = 77; halving the difference of 785 instead would give 392. Top may go negative
  // on a low screen and is kept so: 500 / 3 - 358 / 2 = 166 - 179 = -13.
  for (const Case& c : {Case{1920, 1080, 580, 358, 670, 181}, Case{1366, 768, 581, 359, 393, 77},
                        Case{800, 500, 580, 358, 110, -13}, Case{640, 480, 581, 359, 30, -19},
                        Case{1920, 1080, 725, 448, 598, 136}}) {
    FakePlatform platform;
    platform.toolkit.screen = {c.screenWidth, c.screenHeight};
    TApplication application{platform.toolkit};
    // The binding measures the real frame before the created event.
    TForm1& form = application.CreateForm(platform.ports, [&](TForm1& window) {
      window.Width.SetQuietly(c.width);
      window.Height.SetQuietly(c.height);
    });
    EXPECT_EQ(form.Left.get(), c.left) << c.screenWidth << 'x' << c.screenHeight;
    EXPECT_EQ(form.Top.get(), c.top) << c.screenWidth << 'x' << c.screenHeight;
    // Placing moves the window but must leave the size that the binding measured.
    EXPECT_EQ(form.Width.get(), c.width);
    EXPECT_EQ(form.Height.get(), c.height);
  }
}

// A settings file that cannot be read through to its end.
class UnreadableProfileFile : public FakeProfileFile {
 public:
  using FakeProfileFile::FakeProfileFile;
  std::wstring ReadString(const std::wstring& path, const std::wstring& section, const std::wstring& key,
                          const std::wstring& defaultValue) override {
    // Compared in lower case because key names match whatever their case. Other keys are read as
    // usual, so the window is left partly filled.
    if (Lower(key) == L"scaners") throw Error(message);
    return FakeProfileFile::ReadString(path, section, key, defaultValue);
  }
  std::wstring message;
};

TEST_F(StartUpTest, AnErrorInsideFormCreateIsShownAndTheWindowOpensWithTheRestNotDone) {
  struct Case {
    const wchar_t* message;
    const wchar_t* shown;
  };
  // A full stop is added only when the message does not end in one: "code 5" is shown as "code
  // 5.", while "Access denied." stays as it is.
  for (const Case& c : {Case{L"Отказано в доступе", L"Отказано в доступе."},
                        Case{L"Access denied.", L"Access denied."}, Case{L"code 5", L"code 5."}}) {
    FakePlatform platform;
    platform.fileSystem.AddFolder(ImportDir);
    platform.fileSystem.AddFolder(ExportDir);
    // Declared before the application, so it outlives the window that reads through it.
    UnreadableProfileFile file{platform.log};
    file.message = c.message;
    file.Set(L"general", L"Server", L"SITE-SQL");
    const Ports withFile = platform.ports.With(file);
    TApplication application{platform.toolkit};
    TForm1& form = application.CreateForm(withFile, nullptr);

    // Asserted because element 0 is read next. The exception is turned into this one box and does
    // not leave CreateForm.
    ASSERT_EQ(platform.toolkit.errorBoxes.size(), 1u);
    EXPECT_EQ(platform.toolkit.errorBoxes[0].title, L"Kavel");
    EXPECT_EQ(platform.toolkit.errorBoxes[0].text, c.shown);
    EXPECT_EQ(Form1, &form);
    // The window becomes the main form even though its FormCreate failed.
    EXPECT_EQ(application.MainForm(), &form);
    // Done before the failing read:
    EXPECT_EQ(form.BitBtn1.Font.Color.get(), clBlack);
    EXPECT_EQ(form.ServerEdit.Text.get(), L"SITE-SQL");
    // Not done after it: no lists, no headers, no placing, no disabling, no refreshes.
    EXPECT_EQ(form.ScanersList, L"");
    EXPECT_EQ(form.ScalesList, L"");
    EXPECT_EQ(form.StringGrid1.Cells[0][0].get(), L"");
    // Still the width from before FormCreate; a full start gives 18.
    EXPECT_EQ(form.StringGrid1.ColWidths[1], 68);
    EXPECT_EQ(form.Left.get(), 0);
    EXPECT_EQ(form.Top.get(), 0);
    EXPECT_TRUE(form.Button1.Enabled);
    EXPECT_TRUE(form.Button2.Enabled);
    // Label4 and Label9 keep the texts they had before FormCreate, and the log has no list or
    // probe entry, so neither the folders nor the services were looked at.
    EXPECT_EQ(form.Label4.Caption.get(), L"Label4");
    EXPECT_EQ(form.Label9.Caption.get(), L"Служба в работе");
    EXPECT_THAT(platform.log.entries, Not(Contains(HasSubstr(L"list "))));
    EXPECT_THAT(platform.log.entries, Not(Contains(HasSubstr(L"probe "))));
  }
}

}  // namespace
}  // namespace kavel::test
