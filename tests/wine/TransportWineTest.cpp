// The Transport page against real Windows: files, times, links and processes of the prefix, and two demo
// services in its service control manager. The form gets the real file system, clock, services, processes
// and shell; the ports that the transport does not use stay fakes.
//
// Runs under tools/wine-tests: TZ=Europe/Moscow, and KAVEL_TOOLS_DIR names the folder of
// KavelDemoService.exe; KavelHoldFile.exe lies beside the test program.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Unit1.h"
#include "platform/LongPath.h"
#include "platform/win32/Win32Clock.h"
#include "transport/TransportFolders.h"
#include "wine/support/TransportWineSupport.h"

namespace kavel {

static void PrintTo(const TColor& color, std::ostream* out) {
  *out << "RGB(" << int{color.r} << ", " << int{color.g} << ", " << int{color.b} << ")";
}

namespace {

using namespace test;

class TransportWineTest : public ::testing::Test, protected WinePlatform {
 protected:
  TForm1 form{nullptr, ports};
};

// ---------------------------------------------------------------------------------------------------------
// The transport folders, fresh and empty in every test.

class TransportFoldersWineTest : public TransportFoldersStand {};

TEST_F(TransportFoldersWineTest, SurveysHiddenSystemAndDeepFilesAndCleansThemAllAway) {
  MakeFile(ImportDir + L"plain.txt", Utc(2025, 1, 10, 9, 0, 30));
  MakeFile(ImportDir + L"hidden.txt", Utc(2025, 1, 12, 17, 45), FILE_ATTRIBUTE_HIDDEN);
  MakeFile(ImportDir + L"system.sys", Utc(2024, 11, 2, 5, 0), FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN);
  MakeFile(ImportDir + L"a\\b\\c\\deep.txt", Utc(2025, 2, 1, 21, 30, 59));
  ASSERT_TRUE(std::filesystem::create_directories(ImportDir + L"a\\empty"));
  MakeFile(ExportDir + L"package.xml", Utc(2025, 6, 15, 12, 0));

  form.RefreshFolderSummary();

  EXPECT_TRUE(form.Button1.Enabled);
  EXPECT_TRUE(form.Button2.Enabled);
  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 4 в 4 папках\nСамый ранний файл от 02.11.2024 08:00\n"
            L"Самый поздний файл от 02.02.2025 00:30");
  EXPECT_EQ(form.Label5.Caption.get(),
            L"Всего файлов 1 в 0 папках\nСамый ранний файл от 15.06.2025 15:00\n"
            L"Самый поздний файл от 15.06.2025 15:00");

  form.Button1Click(nullptr);

  EXPECT_EQ(form.Label4.Caption.get(), L"Папка пуста");
  EXPECT_EQ(form.Label5.Caption.get(), L"Папка пуста");
  EXPECT_FALSE(Exists(ImportDir + L"a"));
  EXPECT_TRUE(Exists(ImportDir));
  EXPECT_TRUE(Exists(ExportDir));
}

TEST_F(TransportFoldersWineTest, FileTimesReadInTheZonesLocalTime) {
  struct Case {
    SYSTEMTIME utc;
    const wchar_t* text;
  };
  const Case cases[] = {
      {Utc(2017, 3, 3, 8, 5, 59), L"03.03.2017 11:05"},    // seconds dropped, never carried
      {Utc(2024, 7, 1, 12, 0), L"01.07.2024 15:00"},       // no daylight saving in summer
      {Utc(2024, 2, 29, 22, 10), L"01.03.2024 01:10"},     // past a leap day
      {Utc(2025, 12, 31, 21, 0), L"01.01.2026 00:00"},     // into the next year
      {Utc(2000, 1, 1, 20, 59, 30), L"01.01.2000 23:59"},  // the latest tracker's start
  };
  for (const Case& c : cases) {
    const std::wstring path = ImportDir + L"dated.txt";
    MakeFile(path, c.utc);
    EXPECT_EQ(form.FileTimeText(path), c.text);
  }
}

TEST_F(TransportFoldersWineTest, ATreeDeeperThan260CharactersIsCountedDatedAndCleaned) {
  // Made through the long form, as the programs that write such trees do.
  std::wstring folder = ImportDir;
  int levels = 0;
  while (folder.size() <= 400) {
    folder += L"уровень-" + std::to_wstring(++levels) + L"\\";
    ASSERT_TRUE(::CreateDirectoryW(ToLongPath(folder).c_str(), nullptr)) << levels;
  }
  const SYSTEMTIME deepUtc = Utc(2025, 5, 1, 9, 0);
  const SYSTEMTIME dottedUtc = Utc(2025, 5, 2, 9, 0);
  FILETIME deepTime{};
  FILETIME dottedTime{};
  ASSERT_TRUE(::SystemTimeToFileTime(&deepUtc, &deepTime));
  ASSERT_TRUE(::SystemTimeToFileTime(&dottedUtc, &dottedTime));
  ASSERT_TRUE(test::MakeFileWrittenAt(ToLongPath(folder + L"deep.txt"), deepTime, "deep"));
  // A name that ends in a dot: the ordinary form would drop the dot and name another file.
  ASSERT_TRUE(test::MakeFileWrittenAt(ToLongPath(folder + L"dotted."), dottedTime, "dotted"));
  ASSERT_GT(folder.size(), 260u);

  EXPECT_EQ(form.FileTimeText(folder + L"deep.txt"), L"01.05.2025 12:00");
  form.RefreshFolderSummary();
  EXPECT_EQ(form.Label4.Caption.get(), L"Всего файлов 2 в " + std::to_wstring(levels) +
                                           L" папках\nСамый ранний файл от 01.05.2025 12:00\n"
                                           L"Самый поздний файл от 02.05.2025 12:00");

  form.Button1Click(nullptr);

  EXPECT_EQ(form.Label4.Caption.get(), L"Папка пуста");
  EXPECT_FALSE(Exists(ImportDir + L"уровень-1"));
}

// A folder whose name ends in a dot can only be listed in the long form: Windows trims the dot from an
// ordinary path and looks into another folder.
TEST_F(TransportFoldersWineTest, AFolderNamedWithATrailingDotIsCountedAndCleaned) {
  const std::wstring dotted = ImportDir + L"dir.";
  const std::wstring inside = dotted + L"\\inside.txt";
  // Whatever the clean-up left goes here: the folders' own removal at the end of each test knows only the
  // ordinary form, in which this folder's name reads as another one.
  struct RemovedAtTheEnd {
    const std::wstring &file, &folder;
    ~RemovedAtTheEnd() {
      ::DeleteFileW(ToLongPath(file).c_str());
      ::RemoveDirectoryW(ToLongPath(folder).c_str());
    }
  } removed{inside, dotted};
  ASSERT_TRUE(::CreateDirectoryW(ToLongPath(dotted).c_str(), nullptr));
  FILETIME time{};
  const SYSTEMTIME utc = Utc(2025, 7, 1, 9, 0);
  ASSERT_TRUE(::SystemTimeToFileTime(&utc, &time));
  ASSERT_TRUE(test::MakeFileWrittenAt(ToLongPath(inside), time, "inside"));

  form.RefreshFolderSummary();
  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 1 в 1 папках\nСамый ранний файл от 01.07.2025 12:00\n"
            L"Самый поздний файл от 01.07.2025 12:00");

  form.Button1Click(nullptr);

  EXPECT_EQ(form.Label4.Caption.get(), L"Папка пуста");
  EXPECT_FALSE(Exists(ToLongPath(dotted)));
}

TEST_F(TransportFoldersWineTest, FilesThatResistStayWithTheirFoldersAndStillCount) {
  const std::wstring held = ImportDir + L"keep\\deeper\\held.dat";
  MakeFile(held, Utc(2025, 3, 1, 10, 0));
  MakeFile(ImportDir + L"free.txt", Utc(2025, 3, 2, 10, 0));
  MakeFile(ExportDir + L"ro\\readonly.txt", Utc(2025, 3, 3, 10, 0), FILE_ATTRIBUTE_READONLY);
  const HeldFile holder(held);
  ASSERT_TRUE(holder.Held());

  form.RefreshFolderSummary();
  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 2 в 2 папках\nСамый ранний файл от 0\nСамый поздний файл от 02.03.2025 13:00");

  form.Button1Click(nullptr);

  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 1 в 2 папках\nСамый ранний файл от 0\nСамый поздний файл от ");
  EXPECT_EQ(form.Label5.Caption.get(),
            L"Всего файлов 1 в 1 папках\nСамый ранний файл от 03.03.2025 13:00\n"
            L"Самый поздний файл от 03.03.2025 13:00");
  EXPECT_FALSE(Exists(ImportDir + L"free.txt"));
  EXPECT_TRUE(Exists(held));
  EXPECT_TRUE(Exists(ExportDir + L"ro\\readonly.txt"));
}

// A folder outside the transport folders that a Unix link inside Import names, made anew in every test of
// the clean-up's race, and the link taken away again before the stand's own removal, which would follow it.
class TransportLinkWineTest : public TransportFoldersWineTest {
 protected:
  void TearDown() override {
    for (const std::wstring& link : links_) EXPECT_TRUE(RemoveUnixLink(link)) << testing::PrintToString(link);
    TransportFoldersWineTest::TearDown();
  }
  bool Link(const std::wstring& link, const std::wstring& target) {
    links_.push_back(link);
    return MakeUnixLink(link, target);
  }
  // An entry opened as itself, not as what a link at its end names.
  static win32::FileHandle OpenAsItself(const std::wstring& path) {
    return win32::FileHandle{::CreateFileW(
        path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr)};
  }
  // Where it lies, as GetFinalPathNameByHandleW says it.
  static std::wstring FinalPathOf(const std::wstring& path) {
    const win32::FileHandle entry = OpenAsItself(path);
    wchar_t final[MAX_PATH];
    const DWORD length = entry ? ::GetFinalPathNameByHandleW(entry.Get(), final, MAX_PATH, 0) : 0;
    return length > 0 && length < MAX_PATH ? std::wstring(final, length) : std::wstring();
  }
  // Its path from its volume's root, as the file system names it (FileNameInfo), what the clean-up compares.
  static std::wstring NameOf(const std::wstring& path) {
    const win32::FileHandle entry = OpenAsItself(path);
    DWORD buffer[1024] = {};
    if (!entry || !::GetFileInformationByHandleEx(entry.Get(), FileNameInfo, buffer, sizeof buffer))
      return {};
    const auto* info = reinterpret_cast<const FILE_NAME_INFO*>(buffer);
    return std::wstring(info->FileName, info->FileNameLength / sizeof(wchar_t));
  }

  const std::wstring outside_ = kRoot + L"\\Outside";

 private:
  std::vector<std::wstring> links_;
};

// The control of the race below: what the clean-up meets when a folder it listed has become a Unix link.
// Wine's DeleteFileW and RemoveDirectoryW act through it on what it names, and the file system names an
// entry reached through it, even the link opened as itself, by the place it leads to: in
// GetFinalPathNameByHandleW (which Wine refuses past MAX_PATH characters) and in its FileNameInfo.
TEST_F(TransportLinkWineTest, WineActsThroughAUnixLinkAndSaysWhereItLeads) {
  MakeFile(outside_ + L"\\gone.txt", Utc(2025, 4, 1, 10, 0));
  MakeFile(outside_ + L"\\kept.txt", Utc(2025, 4, 1, 10, 0));
  ASSERT_TRUE(std::filesystem::create_directories(outside_ + L"\\hollow"));
  const std::wstring link = ImportDir + L"sub";
  ASSERT_TRUE(Link(link, outside_));

  EXPECT_TRUE(::DeleteFileW((link + L"\\gone.txt").c_str()));
  EXPECT_FALSE(Exists(outside_ + L"\\gone.txt"));
  EXPECT_TRUE(::RemoveDirectoryW((link + L"\\hollow").c_str()));
  EXPECT_FALSE(Exists(outside_ + L"\\hollow"));
  EXPECT_EQ(FinalPathOf(link + L"\\kept.txt"), L"\\\\?\\" + outside_ + L"\\kept.txt");
  EXPECT_EQ(FinalPathOf(link), L"\\\\?\\" + outside_);
  EXPECT_EQ(NameOf(link + L"\\kept.txt"), L"\\ZIZU\\Outside\\kept.txt");
  EXPECT_EQ(NameOf(link), L"\\ZIZU\\Outside");
  EXPECT_EQ(NameOf(ImportDir), L"\\ZIZU\\Import");
}

// Someone who may write into Import swaps a folder that the clean-up's walk listed for a link to a folder
// outside, between the walk and the deletes, with entries of the same names there: nothing there goes.
TEST_F(TransportLinkWineTest, AFolderSwappedForALinkAfterTheWalkLeadsNowhereOutside) {
  MakeFile(ImportDir + L"plain.txt", Utc(2025, 4, 1, 10, 0));
  MakeFile(ImportDir + L"sub\\a.txt", Utc(2025, 4, 1, 10, 0));
  MakeFile(ImportDir + L"sub\\deeper\\b.txt", Utc(2025, 4, 1, 10, 0));
  ASSERT_TRUE(std::filesystem::create_directories(ImportDir + L"sub\\inner"));
  MakeFile(outside_ + L"\\a.txt", Utc(2025, 4, 2, 10, 0));
  MakeFile(outside_ + L"\\deeper\\b.txt", Utc(2025, 4, 2, 10, 0));
  ASSERT_TRUE(std::filesystem::create_directories(outside_ + L"\\inner"));
  // The walk lets messages run once per folder, the last time after the export folder's own listing: the
  // import folder, sub, deeper, inner, then export.
  constexpr int kFoldersWalked = 5;
  bool swapped = false;
  std::function<void()> swapAtTheWalksEnd = [&] {
    if (toolkit.processMessagesCalls < kFoldersWalked) {
      toolkit.onProcessMessages = swapAtTheWalksEnd;
      return;
    }
    swapped = ::MoveFileW((ImportDir + L"sub").c_str(), (kRoot + L"\\Moved").c_str()) &&
              Link(ImportDir + L"sub", outside_);
  };
  toolkit.onProcessMessages = swapAtTheWalksEnd;

  form.Button1Click(nullptr);

  ASSERT_TRUE(swapped);
  EXPECT_TRUE(Exists(outside_ + L"\\a.txt"));
  EXPECT_TRUE(Exists(outside_ + L"\\deeper\\b.txt"));
  EXPECT_TRUE(Exists(outside_ + L"\\deeper"));
  EXPECT_TRUE(Exists(outside_ + L"\\inner"));
  EXPECT_FALSE(Exists(ImportDir + L"plain.txt"));
  // The link is counted as a folder and never entered, and nothing else is said.
  EXPECT_EQ(form.Label4.Caption.get(), L"1 папок без файлов");
  EXPECT_EQ(form.Label5.Caption.get(), L"Папка пуста");
  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"");
  EXPECT_TRUE(toolkit.messages.empty());
  EXPECT_TRUE(toolkit.errorBoxes.empty());
}

// A link that is there when the walk meets it: a Windows symbolic link where the system makes one, else the
// Unix link that Wine follows.
TEST_F(TransportLinkWineTest, FolderLinkIsCountedButNeverEntered) {
  MakeFile(outside_ + L"\\precious.txt", Utc(2025, 4, 1, 10, 0));
  const std::wstring link = ImportDir + L"link";
  ::CreateSymbolicLinkW(link.c_str(), outside_.c_str(),
                        SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
  // Wine 8 reports success for CreateSymbolicLinkW but creates nothing, and refuses junctions.
  if (!Exists(link)) {
    ASSERT_TRUE(Link(link, outside_));
  }
  ASSERT_NE(::GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0u);

  form.RefreshFolderSummary();
  EXPECT_EQ(form.Label4.Caption.get(), L"1 папок без файлов");

  form.Button1Click(nullptr);
  EXPECT_TRUE(Exists(outside_ + L"\\precious.txt"));
}

// A transport folder that is itself a link is followed, as the survey follows it: cleaned where it leads.
TEST_F(TransportLinkWineTest, ATransportFolderThatIsALinkIsCleanedWhereItLeads) {
  const std::wstring real = kRoot + L"\\RealImport";
  MakeFile(real + L"\\a.txt", Utc(2025, 4, 1, 10, 0));
  MakeFile(real + L"\\sub\\b.txt", Utc(2025, 4, 1, 10, 0));
  ASSERT_TRUE(::RemoveDirectoryW(ImportDir.c_str()));
  ASSERT_TRUE(Link(ImportDir.substr(0, ImportDir.size() - 1), real));

  form.Button1Click(nullptr);

  EXPECT_FALSE(Exists(real + L"\\a.txt"));
  EXPECT_FALSE(Exists(real + L"\\sub"));
  EXPECT_EQ(form.Label4.Caption.get(), L"Папка пуста");
}

TEST_F(TransportFoldersWineTest, MissingExportFolderDisablesTheButtons) {
  form.Button1.Enabled = true;
  ASSERT_TRUE(::RemoveDirectoryW(ExportDir.c_str()));

  form.RefreshFolderSummary();

  EXPECT_FALSE(form.Button1.Enabled);
  EXPECT_FALSE(form.Button2.Enabled);
  EXPECT_EQ(form.Label4.Caption.get(), L"Папка Import не найдена");
  EXPECT_EQ(form.Label5.Caption.get(), L"Папка Export не найдена");
}

// ---------------------------------------------------------------------------------------------------------
// The clock: the zone's rules, its daylight saving switch, and years past 9999.

// Central Europe as GetDynamicTimeZoneInformation describes it: UTC+1, daylight saving from the last Sunday
// of March to the last Sunday of October.
DYNAMIC_TIME_ZONE_INFORMATION CentralEurope(bool automaticDaylightSaving) {
  DYNAMIC_TIME_ZONE_INFORMATION zone{};
  zone.Bias = -60;
  zone.DaylightBias = -60;
  zone.StandardDate.wMonth = 10;
  zone.StandardDate.wDay = 5;
  zone.StandardDate.wHour = 3;
  zone.DaylightDate.wMonth = 3;
  zone.DaylightDate.wDay = 5;
  zone.DaylightDate.wHour = 2;
  wcscpy_s(zone.TimeZoneKeyName, L"W. Europe Standard Time");
  zone.DynamicDaylightTimeDisabled = automaticDaylightSaving ? FALSE : TRUE;
  return zone;
}

TEST(Win32ClockWineTest, AutomaticDaylightSavingSwitchedOffLeavesTheStandardBiasAlone) {
  struct Case {
    bool automatic;
    CalendarTime utc;
    CalendarTime local;
  };
  const Case cases[] = {
      {true, {2024, 7, 1, 12, 0, 0, 0}, {2024, 7, 1, 14, 0, 0, 0}},
      {false, {2024, 7, 1, 12, 0, 0, 0}, {2024, 7, 1, 13, 0, 0, 0}},
      {true, {2024, 1, 15, 12, 0, 0, 0}, {2024, 1, 15, 13, 0, 0, 0}},
      {false, {2024, 1, 15, 12, 0, 0, 0}, {2024, 1, 15, 13, 0, 0, 0}},
      // Switching it on again in the same run takes the rules back.
      {true, {2023, 8, 31, 22, 30, 0, 0}, {2023, 9, 1, 0, 30, 0, 0}},
  };
  win32::Win32Clock clock;
  for (const Case& c : cases) {
    const CalendarTime local = clock.UtcToLocalIn(CentralEurope(c.automatic), c.utc);
    EXPECT_EQ(local, c.local) << c.automatic << " " << c.utc.month << " -> " << local.day << "."
                              << local.month << " " << local.hour << ":" << local.minute;
  }
}

TEST(Win32ClockWineTest, YearsPast9999AreShiftedLikeAnyOther) {
  TIME_ZONE_INFORMATION zone{};
  ::GetTimeZoneInformation(&zone);
  if (zone.Bias != -180) GTEST_SKIP() << "the expected times are Moscow time: run with TZ=Europe/Moscow";
  win32::Win32Clock clock;
  EXPECT_EQ(clock.UtcToLocal({10000, 1, 1, 0, 0, 0, 0}), (CalendarTime{10000, 1, 1, 3, 0, 0, 0}));
  EXPECT_EQ(clock.UtcToLocal({9999, 12, 31, 22, 15, 0, 0}), (CalendarTime{10000, 1, 1, 1, 15, 0, 0}));
  EXPECT_EQ(clock.UtcToLocal({30827, 12, 31, 20, 0, 0, 0}), (CalendarTime{30827, 12, 31, 23, 0, 0, 0}));
}

// ---------------------------------------------------------------------------------------------------------
// Commands and the two transport services, registered from KavelDemoService.exe in this prefix's manager.

class TransportServicesWineTest : public TransportWineTest, protected DemoServices {
 protected:
  using DemoServices::Run;  // not the test's own
  void TearDown() override {
    Uninstall(kZizu);
    Uninstall(kScheduler);
    Uninstall(L"KavelProbe");
  }
};

enum class Arrange { Absent, Stopped, Running, Paused };

TEST_F(TransportServicesWineTest, LabelsShowTheStatesThatTheManagerReports) {
  struct Side {
    Arrange arrange;
    const wchar_t* text;
    TColor color;
  };
  struct Case {
    Side zizu, scheduler;
  };
  const Case cases[] = {
      {{Arrange::Running, L"Служба запущена.", clGreen}, {Arrange::Stopped, L"Служба не запущена.", clBlue}},
      {{Arrange::Paused, L"Служба приостановлена.", clRed}, {Arrange::Absent, L"Служба не найдена", clRed}},
      {{Arrange::Absent, L"Служба не найдена", clRed}, {Arrange::Running, L"Служба запущена.", clGreen}},
  };
  for (const Case& c : cases) {
    for (const auto& [name, side] : {std::pair{kZizu, c.zizu}, std::pair{kScheduler, c.scheduler}}) {
      if (side.arrange != Arrange::Absent) Install(name, L"--pausable");
      if (side.arrange == Arrange::Running) Run(name);
      if (side.arrange == Arrange::Paused) Pause(name);
    }

    form.RefreshServiceLabels();

    EXPECT_EQ(form.Label9.Caption.get(), c.zizu.text);
    EXPECT_EQ(form.Label9.Font.Color.get(), c.zizu.color);
    EXPECT_EQ(form.Label7.Caption.get(), c.scheduler.text);
    EXPECT_EQ(form.Label7.Font.Color.get(), c.scheduler.color);
    Uninstall(kZizu);
    Uninstall(kScheduler);
  }
}

TEST_F(TransportServicesWineTest, RestartStopsAndStartsBothServicesThroughNet) {
  Install(kZizu);
  Install(kScheduler);
  Run(kZizu);
  Run(kScheduler);
  const DWORD zizuBefore = Status(kZizu).dwProcessId;
  const DWORD schedulerBefore = Status(kScheduler).dwProcessId;

  form.Button2Click(nullptr);

  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"Ok");
  EXPECT_FALSE(form.Panel1.Visible);
  EXPECT_EQ(Status(kZizu).dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
  EXPECT_EQ(Status(kScheduler).dwCurrentState, static_cast<DWORD>(SERVICE_RUNNING));
  // New processes: both services really went down and came up again.
  EXPECT_NE(Status(kZizu).dwProcessId, zizuBefore);
  EXPECT_NE(Status(kScheduler).dwProcessId, schedulerBefore);
  EXPECT_EQ(form.Label9.Caption.get(), L"Служба запущена.");
  EXPECT_EQ(form.Label7.Caption.get(), L"Служба запущена.");
  EXPECT_TRUE(toolkit.messages.empty());
}

TEST_F(TransportServicesWineTest, RestartReportsAServiceThatRefusesToStart) {
  Install(kZizu);
  Install(kScheduler, L"--refuse-start");

  form.Button2Click(nullptr);

  EXPECT_EQ(form.StatusBar1.SimpleText.get(), L"Не удалось перезапустить службы");
  EXPECT_EQ(form.Label9.Caption.get(), L"Служба запущена.");
  EXPECT_EQ(form.Label7.Caption.get(), L"Служба не запущена.");
  EXPECT_EQ(form.Label7.Font.Color.get(), clBlue);
}

TEST_F(TransportServicesWineTest, RunHiddenWaitsForTheCommandAndReportsOneThatCannotStart) {
  form.RunHidden(Tool(L"KavelDemoService.exe"), L"install KavelProbe");
  // Registered by the time RunHidden returns: it waited for the command's end.
  EXPECT_EQ(services.CurrentState(L"KavelProbe"), std::optional<std::uint32_t>{SERVICE_STOPPED});
  EXPECT_TRUE(toolkit.messages.empty());

  form.RunHidden(L"C:\\nowhere\\missing.exe", L"stop ZIZU");
  EXPECT_EQ(toolkit.messages, std::vector<std::wstring>{L"Чета гдето не так!!!"});

  EXPECT_TRUE(Exists(processes.SystemFolder() + L"\\net.exe"));
}

}  // namespace
}  // namespace kavel
