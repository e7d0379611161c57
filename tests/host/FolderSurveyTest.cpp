#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/FormFixture.h"
#include "support/ModelLog.h"
#include "transport/TimeText.h"
#include "transport/TransportFolders.h"

namespace kavel::test {
namespace {

// Both paths end in a backslash, so the tests append names to them directly.
const std::wstring kIn = ImportDir;
const std::wstring kOut = ExportDir;

class FolderSurveyTest : public FormTest {
 protected:
  // A summary walks nothing unless both folders exist, so tests that fill just one of them still
  // add the other.
  void BothFolders() {
    fileSystem.AddFolder(kIn);
    fileSystem.AddFolder(kOut);
  }
  // The path must end in a backslash, as the log writes it; without one the answer would be false
  // even for a folder that was listed.
  bool Listed(const std::wstring& path) const {
    for (const auto& entry : log.entries) {
      if (entry == L"list " + path) return true;
    }
    return false;
  }
};

TEST_F(FolderSurveyTest, LabelsFollowTheThreeFormsAtTheZoneOfTheClock) {
  struct Case {
    const char* name;
    // Called after both transport folders are in place, so it adds just the content.
    std::function<void(FakeFileSystem&)> fill;
    std::wstring label4, label5;
  };
  // The search for the earliest time starts at 31.12.2050 23:59 and that for the latest at
  // 01.01.2000 23:59. A file takes a place when its minute equals or passes the start value,
  // otherwise that place stays empty in the label. A file at 20:58 UTC on 01.01.2000 is 23:58
  // local time, one minute short, so it becomes the earliest but not the latest.
  const Case cases[] = {
      {"both empty", [](FakeFileSystem&) {}, L"Папка пуста", L"Папка пуста"},
      {"nested empty folders",
       [](FakeFileSystem& fs) {
         fs.AddFolder(kIn + L"a");
         fs.AddFolder(kIn + L"a\\b");
       },
       L"2 папок без файлов", L"Папка пуста"},
      {"one empty folder", [](FakeFileSystem& fs) { fs.AddFolder(kOut + L"x"); }, L"Папка пуста",
       L"1 папок без файлов"},
      {"one file at 07:15 UTC", [](FakeFileSystem& fs) { fs.AddFile(kIn + L"f.dat", At(2017, 3, 3, 7, 15)); },
       L"Всего файлов 1 в 0 папках\nСамый ранний файл от 03.03.2017 10:15\nСамый поздний файл от 03.03.2017 "
       L"10:15",
       L"Папка пуста"},
      {"hidden and system files at every depth",
       [](FakeFileSystem& fs) {
         fs.AddFile(kOut + L"top.dat", At(2021, 6, 1, 9, 0), 0x02);
         fs.AddFolder(kOut + L"d1");
         fs.AddFolder(kOut + L"d1\\d2");
         // Three hours carry 22:30 over midnight into 01.01.2020 01:30, and the seconds are cut
         // off, not rounded. It is still the earliest of the three files.
         fs.AddFile(kOut + L"d1\\d2\\deep.dat", At(2019, 12, 31, 22, 30, 59), 0x04);
         fs.AddFile(kOut + L"d1\\mid.dat", At(2024, 2, 29, 20, 59));
       },
       L"Папка пуста",
       L"Всего файлов 3 в 2 папках\nСамый ранний файл от 01.01.2020 01:30\nСамый поздний файл от 29.02.2024 "
       L"23:59"},
      {"a held file dates as 0",
       [](FakeFileSystem& fs) {
         // A file without a readable time is written as "0", which ranks before all real dates
         // here. It therefore becomes the earliest, while the latest comes from the other file.
         fs.AddFile(kIn + L"busy.dat", std::nullopt);
         fs.AddFile(kIn + L"done.dat", At(2022, 1, 2, 3, 4));
       },
       L"Всего файлов 2 в 0 папках\nСамый ранний файл от 0\nСамый поздний файл от 02.01.2022 06:04",
       L"Папка пуста"},
      {"every file held",
       [](FakeFileSystem& fs) {
         // The zero time lies below the start value of the latest, so with no other file that
         // place stays empty.
         fs.AddFile(kIn + L"a.dat", std::nullopt);
         fs.AddFile(kIn + L"b.dat", std::nullopt);
       },
       L"Всего файлов 2 в 0 папках\nСамый ранний файл от 0\nСамый поздний файл от ", L"Папка пуста"},
      {"exactly the latest start value becomes the latest, seconds not carried",
       [](FakeFileSystem& fs) { fs.AddFile(kIn + L"a.dat", At(2000, 1, 1, 20, 59, 59)); },
       L"Всего файлов 1 в 0 папках\nСамый ранний файл от 01.01.2000 23:59\nСамый поздний файл от 01.01.2000 "
       L"23:59",
       L"Папка пуста"},
      {"a minute before the latest start value leaves the latest empty",
       [](FakeFileSystem& fs) { fs.AddFile(kIn + L"a.dat", At(2000, 1, 1, 20, 58)); },
       L"Всего файлов 1 в 0 папках\nСамый ранний файл от 01.01.2000 23:58\nСамый поздний файл от ",
       L"Папка пуста"},
      {"exactly the earliest start value becomes the earliest",
       [](FakeFileSystem& fs) { fs.AddFile(kOut + L"z.dat", At(2050, 12, 31, 20, 59)); }, L"Папка пуста",
       L"Всего файлов 1 в 0 папках\nСамый ранний файл от 31.12.2050 23:59\nСамый поздний файл от 31.12.2050 "
       L"23:59"},
      {"a minute after the earliest start value leaves the earliest empty",
       [](FakeFileSystem& fs) { fs.AddFile(kOut + L"z.dat", At(2050, 12, 31, 21, 0)); }, L"Папка пуста",
       L"Всего файлов 1 в 0 папках\nСамый ранний файл от \nСамый поздний файл от 01.01.2051 00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so the tree of the case before has to go first.
    fileSystem.nodes.clear();
    BothFolders();
    c.fill(fileSystem);
    // Switched off beforehand, so that the checks below prove that the refresh itself enables
    // them.
    form.Button1.Enabled = false;
    form.Button2.Enabled = false;
    form.RefreshFolderSummary();
    EXPECT_EQ(form.Label4.Caption.get(), c.label4);
    EXPECT_EQ(form.Label5.Caption.get(), c.label5);
    EXPECT_TRUE(form.Button1.Enabled.get());
    EXPECT_TRUE(form.Button2.Enabled.get());
  }
}

TEST_F(FolderSurveyTest, AMissingFolderDisablesBothButtonsAndWalksNothing) {
  struct Case {
    const char* name;
    std::function<void(FakeFileSystem&)> arrange;
  };
  const Case cases[] = {
      {"only Import", [](FakeFileSystem& fs) { fs.AddFolder(kIn); }},
      {"only Export", [](FakeFileSystem& fs) { fs.AddFolder(kOut); }},
      {"neither", [](FakeFileSystem&) {}},
      // A link whose target is gone names no folder.
      {"Import links to a removed folder",
       [](FakeFileSystem& fs) {
         // The link exists but its target was not added, which must count as a missing folder.
         fs.AddLink(kIn, L"D:\\Transport\\Import");
         fs.AddFolder(kOut);
       }},
      {"Export links to a removed folder",
       [](FakeFileSystem& fs) {
         fs.AddFolder(kIn);
         fs.AddLink(kOut, L"D:\\Transport\\Export");
       }},
      {"Import links to a link whose target is gone",
       [](FakeFileSystem& fs) {
         fs.AddLink(kIn, L"D:\\Transport\\Moved");
         // The first link leads to something that exists, but that is a link to nothing. Looking
         // one step ahead would not be enough to tell.
         fs.AddLink(L"D:\\Transport\\Moved", L"E:\\Gone");
         fs.AddFolder(kOut);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fileSystem.nodes.clear();
    log.entries.clear();
    c.arrange(fileSystem);
    // Gives a walk something to find: if one began in spite of the missing folder, a listing would
    // show up in the log.
    fileSystem.AddFile(kIn + L"f.dat", At(2020, 1, 1, 0, 0));
    form.Button1.Enabled = true;
    form.Button2.Enabled = true;
    form.RefreshFolderSummary();
    // Both labels report a missing folder even when just one is gone, because the two are judged
    // together.
    EXPECT_EQ(form.Label4.Caption.get(), L"Папка Import не найдена");
    EXPECT_EQ(form.Label5.Caption.get(), L"Папка Export не найдена");
    EXPECT_FALSE(form.Button1.Enabled.get());
    EXPECT_FALSE(form.Button2.Enabled.get());
    EXPECT_TRUE(log.entries.empty());
  }
}

TEST_F(FolderSurveyTest, TheWalkAppendsDepthFirstAndRunsMessagesOncePerFolder) {
  fileSystem.AddFolder(kIn);
  fileSystem.AddFile(kIn + L"1.dat", At(2020, 1, 1, 0, 0));
  fileSystem.AddFolder(kIn + L"a");
  fileSystem.AddFolder(kIn + L"a\\deep");
  fileSystem.AddFile(kIn + L"a\\deep\\2.dat", At(2020, 1, 1, 0, 0));
  fileSystem.AddFolder(kIn + L"b");
  // This folder exists but cannot be listed. It still counts as a folder, messages still run for
  // it, and the walk goes on to c.dat.
  fileSystem.nodes[FakeFileSystem::Strip(kIn + L"b")].unlistable = true;
  fileSystem.AddFile(kIn + L"c.dat", At(2020, 1, 1, 0, 0));

  // Filled beforehand to show that CollectTree appends to the lists and does not clear them.
  std::vector<std::wstring> files{L"kept"};
  std::vector<std::wstring> folders{L"kept"};
  form.CollectTree(kIn, files, folders);

  EXPECT_EQ(files,
            (std::vector<std::wstring>{L"kept", kIn + L"1.dat", kIn + L"a\\deep\\2.dat", kIn + L"c.dat"}));
  EXPECT_EQ(folders, (std::vector<std::wstring>{L"kept", kIn + L"a", kIn + L"a\\deep", kIn + L"b"}));
  // Messages run when a folder is finished, not when it is entered. The first pair belongs to
  // a\deep and then a; after b has had its own, the last one belongs to the import folder. Four
  // listings thus give four messages.
  EXPECT_EQ(log.entries, (std::vector<std::wstring>{L"list " + kIn, L"list " + kIn + L"a\\",
                                                    L"list " + kIn + L"a\\deep\\", L"messages", L"messages",
                                                    L"list " + kIn + L"b\\", L"messages", L"messages"}));
}

TEST_F(FolderSurveyTest, AFolderLinkIsCountedButNeverEntered) {
  BothFolders();
  // The link is counted with "real" as one of 2 folders, but the file behind it is missing from
  // the count of files.
  fileSystem.AddFolder(kIn + L"link", kAttributeReparsePoint);
  fileSystem.AddFile(kIn + L"link\\outside.dat", At(2020, 1, 1, 0, 0));
  fileSystem.AddFolder(kIn + L"real");
  fileSystem.AddFile(kIn + L"real\\inside.dat", At(2020, 1, 1, 0, 0));

  form.RefreshFolderSummary();

  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 1 в 2 папках\nСамый ранний файл от 01.01.2020 03:00\nСамый поздний файл от "
            L"01.01.2020 03:00");
  EXPECT_FALSE(Listed(kIn + L"link\\"));
  EXPECT_TRUE(Listed(kIn + L"real\\"));
}

TEST_F(FolderSurveyTest, ATreeThousandsOfLevelsDeepIsWalkedInOrderWithoutGrowingTheStack) {
  // Deeper than a walk by one call per level could go on a Windows thread's stack; the paths grow to 6,000
  // characters, which the long path form reaches.
  constexpr int kDepth = 3000;
  BothFolders();
  fileSystem.AddFile(kIn + L"top.dat", At(2020, 1, 1, 0, 0));
  std::wstring deepest = kIn;
  for (int level = 0; level < kDepth; ++level) {
    // Adds two characters per level, so 3,000 levels make the path 6,000 characters longer.
    deepest += L"d\\";
    fileSystem.AddFolder(deepest);
  }
  fileSystem.AddFile(deepest + L"deep.dat", At(2030, 6, 1, 12, 0));
  // Where each listing is asked from: one frame per level would put the deepest ones far below the first.
  std::uintptr_t lowest = std::numeric_limits<std::uintptr_t>::max();
  std::uintptr_t highest = 0;
  // Runs inside the listing calls and records how far down the stack they come from. The distance
  // between the highest and the lowest address shows whether the walk uses more stack as it goes
  // deeper.
  fileSystem.onList = [&](const std::wstring&) {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    lowest = std::min(lowest, frame);
    highest = std::max(highest, frame);
  };

  std::vector<std::wstring> files;
  std::vector<std::wstring> folders;
  form.CollectTree(kIn, files, folders);

  // A call per level would show clearly: even 16 bytes for each of 3,000 levels make 48,000, far
  // above this limit.
  EXPECT_LT(highest - lowest, 4096u);
  // Depth first: every level before the file beside the first folder; each folder before those inside it.
  EXPECT_EQ(files, (std::vector<std::wstring>{deepest + L"deep.dat", kIn + L"top.dat"}));
  // Stops here if the count is wrong, because the loop below reads the list by index.
  ASSERT_EQ(folders.size(), static_cast<std::size_t>(kDepth));
  for (int level = 0; level < kDepth; ++level) {
    // Folder paths are collected without a closing backslash. Level 0 adds "d", one character, and
    // level 1 adds "d\d", three, hence 2 * level + 1.
    ASSERT_EQ(folders[level].size(), kIn.size() + 2 * level + 1) << level;
  }
  EXPECT_EQ(folders.back() + L"\\", deepest);
  // Every folder listed on the way down, then the messages run once per folder on the way up.
  ASSERT_EQ(log.entries.size(), 2u * (kDepth + 1));
  std::wstring listed = kIn;
  // Runs up to and including kDepth, because the import folder itself is level 0. That makes 3,001
  // listings in entries 0 to 3000 and the messages in entries 3001 to 6001.
  for (int level = 0; level <= kDepth; ++level, listed += L"d\\") {
    ASSERT_EQ(log.entries[level], L"list " + listed) << level;
    ASSERT_EQ(log.entries[kDepth + 1 + level], L"messages") << level;
  }

  // The callback refers to local variables of this test, so it must not stay in place beyond them;
  // the refresh that follows walks the same tree without measuring.
  fileSystem.onList = nullptr;
  form.RefreshFolderSummary();
  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 2 в 3000 папках\nСамый ранний файл от 01.01.2020 03:00\nСамый поздний файл от "
            L"01.06.2030 15:00");
}

TEST_F(FolderSurveyTest, ATransportFolderThatLinksToALiveFolderIsSurveyedThere) {
  fileSystem.AddFolder(L"D:\\Transport\\Import");
  fileSystem.AddFile(L"D:\\Transport\\Import\\f.dat", At(2024, 5, 6, 7, 8));
  // The transport folder itself may be a link and is followed to its target. Links found further
  // down in a tree are counted but not entered.
  fileSystem.AddLink(kIn, L"D:\\Transport\\Import");
  fileSystem.AddFolder(kOut);

  form.RefreshFolderSummary();

  EXPECT_TRUE(form.Button1.Enabled.get());
  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 1 в 0 папках\nСамый ранний файл от 06.05.2024 10:08\nСамый поздний файл от "
            L"06.05.2024 10:08");
}

TEST_F(FolderSurveyTest, FilesPastTheYear9999AreRankedByTheirTime) {
  BothFolders();
  fileSystem.AddFile(kIn + L"a.dat", At(2024, 1, 1, 0, 0));
  // Comparing the texts would go wrong here: "01.01.10000" sorts before "01.01.2024". Ranked by
  // time it is the latest.
  fileSystem.AddFile(kIn + L"b.dat", At(10000, 1, 1, 0, 0));
  // Three hours later this is 01.01.2024 00:00, just before a.dat at 03:00 local time, so the zone
  // is applied before the earliest is shown.
  fileSystem.AddFile(kIn + L"c.dat", At(2023, 12, 31, 21, 0));
  fileSystem.AddFile(kOut + L"x.dat", At(30828, 9, 14, 2, 48, 5));
  // Becomes 01.01.10000 00:00 in local time. Both export files lie after 2050, the start value of
  // the earliest, so that place stays empty.
  fileSystem.AddFile(kOut + L"y.dat", At(9999, 12, 31, 21, 0));

  form.RefreshFolderSummary();

  EXPECT_EQ(form.Label4.Caption.get(),
            L"Всего файлов 3 в 0 папках\nСамый ранний файл от 01.01.2024 00:00\nСамый поздний файл от "
            L"01.01.10000 03:00");
  EXPECT_EQ(form.Label5.Caption.get(),
            L"Всего файлов 2 в 0 папках\nСамый ранний файл от \nСамый поздний файл от 14.09.30828 05:48");
}

TEST_F(FolderSurveyTest, FileTimeTextTakesTheZoneRulesOfTheClock) {
  struct Case {
    int hours, minutes;
    CalendarTime utc;
    const wchar_t* text;
  };
  // Hours and minutes carry the same sign: -3 and -30 take 01:00 on New Year's Day back to 21:30
  // of the year before, while 5 and 30 push 20:45 into the next day.
  const Case cases[] = {
      {3, 0, At(2017, 3, 3, 8, 5, 59), L"03.03.2017 11:05"},
      {5, 30, At(2017, 3, 3, 20, 45), L"04.03.2017 02:15"},  // a half-hour zone keeps its half hour
      {-3, -30, At(2017, 1, 1, 1, 0), L"31.12.2016 21:30"},
      {14, 0, At(1999, 12, 31, 12, 0), L"01.01.2000 02:00"},
  };
  fileSystem.AddFolder(kIn);
  for (const Case& c : cases) {
    clock.offsetHours = c.hours;
    clock.offsetMinutes = c.minutes;
    // Reuses one path, so each case replaces the time set by the case before.
    fileSystem.AddFile(kIn + L"f.dat", c.utc);
    EXPECT_EQ(form.FileTimeText(kIn + L"f.dat"), c.text);
  }
  // A held file and a missing one give the same "0", so a caller cannot tell them apart by the
  // text.
  fileSystem.AddFile(kIn + L"held.dat", std::nullopt);
  EXPECT_EQ(form.FileTimeText(kIn + L"held.dat"), L"0");
  EXPECT_EQ(form.FileTimeText(kIn + L"missing.dat"), L"0");
}

TEST(TimeText, IsAlwaysTheFixedFormAndReadsBackToTheMinute) {
  struct Case {
    CalendarTime time;
    const wchar_t* text;
    TimeValue value;  // minutes since 30.12.1899 00:00
  };
  // Days count from 30.12.1899 as day 0, with 1440 minutes each. 01.01.1900 is day 2, and 31 days
  // of January and 28 of February lead to day 61 for 01.03.1900. Seconds are dropped: 00:01:59 on
  // day 1 gives 1441.
  const Case cases[] = {
      {At(1899, 12, 30, 0, 0), L"30.12.1899 00:00", 0},
      {At(1899, 12, 31, 0, 1, 59), L"31.12.1899 00:01", 1441},
      {At(1900, 3, 1, 0, 0), L"01.03.1900 00:00", 61 * 1440},  // 1900 is no leap year
      {At(2000, 1, 1, 23, 59), L"01.01.2000 23:59", 36526LL * 1440 + 23 * 60 + 59},
      {At(2050, 12, 31, 23, 59), L"31.12.2050 23:59", 55153LL * 1440 + 23 * 60 + 59},
      // Past 9999 the year is written in full and still read back as its time.
      {At(9999, 12, 31, 23, 59), L"31.12.9999 23:59", 2958465LL * 1440 + 23 * 60 + 59},
      {At(10000, 1, 1, 0, 0), L"01.01.10000 00:00", 2958466LL * 1440},
      {At(30828, 9, 14, 2, 48, 5), L"14.09.30828 02:48", 10565994LL * 1440 + 2 * 60 + 48},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatTimeText(c.time), c.text);
    EXPECT_EQ(TimeValueOf(c.time), c.value) << c.text;
    // Written and read back, each time has to give the same minute; the survey relies on that when
    // it ranks files by their texts.
    EXPECT_EQ(ReadTimeText(c.text), c.value) << c.text;
  }
  EXPECT_EQ(ReadTimeText(L"0"), 0);
  // This order is what makes a file without a readable time the earliest one in the labels.
  EXPECT_LT(ReadTimeText(L"0"), ReadTimeText(L"01.01.1900 00:00"));
  // Not the form written: the zero point.
  for (const wchar_t* other : {L"01.01.09999 00:00", L"01.01.999 00:00", L"01.01.2000 0:00",
                               L"01-01-2000 00:00", L"01.01.2000 00:00 ", L"01.01.2000a00:00"}) {
    // In turn: a year of five digits with a leading zero, a year of three digits, an hour of one
    // digit, other separators, a blank at the end, and a letter between date and time. They give 0
    // instead of an error, the same value as "0" itself.
    EXPECT_EQ(ReadTimeText(other), 0) << testing::PrintToString(std::wstring(other));
  }
}

TEST_F(FolderSurveyTest, APageChangeInsideTheWalkRunsAWholeSummaryAndTheOuterRunWritesLast) {
  BothFolders();
  fileSystem.AddFolder(kIn + L"sub");
  fileSystem.AddFile(kIn + L"sub\\f.dat", At(2020, 5, 5, 5, 5));
  const std::wstring summary =
      L"Всего файлов 1 в 1 папках\nСамый ранний файл от 05.05.2020 08:05\nСамый поздний файл от 05.05.2020 "
      L"08:05";
  ModelLog modelLog(form, log, {&form.Label4, &form.Label5});
  // Stands for the user changing the page while messages are handled in the middle of the walk. In
  // the expected log only the first "messages" starts a nested refresh; the later ones are merely
  // recorded.
  toolkit.onProcessMessages = [&] { form.PageControl1Change(&form.PageControl1); };

  form.RefreshFolderSummary();

  // The nested run starts after "sub" is finished, while the outer walk is still inside the import
  // folder. Both runs report 1 file in 1 folder, which shows that the outer lists took nothing
  // from the nested run. The outer run writes both labels last, so its result is the one that
  // stays.
  const std::vector<std::wstring> expected = {
      L"list " + kIn, L"list " + kIn + L"sub\\", L"messages",
      // the nested refresh, whole
      L"list " + kIn, L"list " + kIn + L"sub\\", L"messages", L"messages", L"Label4 " + summary,
      L"list " + kOut, L"messages", L"Label5 Папка пуста",
      // the outer refresh goes on with its own lists
      L"messages", L"Label4 " + summary, L"list " + kOut, L"messages", L"Label5 Папка пуста"};
  EXPECT_EQ(log.entries, expected);
}

}  // namespace
}  // namespace kavel::test
