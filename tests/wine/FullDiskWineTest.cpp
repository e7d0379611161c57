// The settings file on a full disk: Wine's profile functions report success for a write that the disk did
// not take and leave the file cut, so the close reads back what it wrote and puts the file in place only
// whole. The disk is a file system of a few pages that tools/wine-tests mounts on a folder of drive C: and
// names in KAVEL_FULL_DISK_DIR; each test fills it with a file of its own, and removes what it made.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/win32/Win32ProfileFile.h"
#include "platform/win32/Win32SecretStore.h"
#include "support/FormFixture.h"
#include "support/KavelExeSupport.h"

namespace kavel::test {
namespace {

constexpr DWORD kPage = 4096;

std::wstring FullDiskFolder() {
  return Environment(L"KAVEL_FULL_DISK_DIR");
}

std::string FileBytesOf(const std::wstring& path) {
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A file that fills the folder's file system, then gives back whole pages of it: `room` bytes free.
class Filler {
 public:
  Filler(const std::wstring& folder, DWORD room) : path_(folder + L"\\filler") {
    const HANDLE file = ::CreateFileW(path_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      ADD_FAILURE() << "cannot create the filler";
      return;
    }
    const std::vector<char> block(kPage, 'f');
    LONGLONG size = 0;
    DWORD written = 0;
    while (::WriteFile(file, block.data(), kPage, &written, nullptr) && written > 0) size += written;
    EXPECT_GT(size, 0) << "the disk was full before";
    LARGE_INTEGER end;
    end.QuadPart = size > room ? (size - room) / kPage * kPage : 0;
    ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
    ::SetEndOfFile(file);
    ::CloseHandle(file);
  }
  ~Filler() { Remove(); }
  Filler(const Filler&) = delete;
  Filler& operator=(const Filler&) = delete;
  void Remove() { ::DeleteFileW(path_.c_str()); }

 private:
  std::wstring path_;
};

class FullDiskWineTest : public ::testing::Test, protected FakePlatform {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.empty()) << "KAVEL_FULL_DISK_DIR is not set: run under tools/wine-tests";
    toolkit.exeName = folder_ + L"\\Kavel.exe";
  }
  void TearDown() override {
    for (const wchar_t* name : {L"\\data.ini", L"\\data.ini.new", L"\\control.ini", L"\\filler"})
      ::DeleteFileW((folder_ + name).c_str());
  }

  const std::wstring folder_ = FullDiskFolder();
  const std::wstring path_ = folder_ + L"\\data.ini";
  win32::Win32ProfileFile file;
  win32::Win32SecretStore store;
  Ports real = ports.With(file, store);
};

// The control: the smallest program that shows what the close must not trust.
TEST_F(FullDiskWineTest, WinesProfileWriteReportsSuccessOnAFullDiskAndCutsTheFile) {
  const std::wstring control = folder_ + L"\\control.ini";
  ASSERT_TRUE(::WritePrivateProfileStringW(L"general", L"Index", L"1", control.c_str()));
  Filler full(folder_, 0);
  const std::wstring value(3 * kPage, L'x');
  EXPECT_TRUE(::WritePrivateProfileStringW(L"general", L"Long", value.c_str(), control.c_str()));
  ::WritePrivateProfileStringW(nullptr, nullptr, nullptr, control.c_str());
  EXPECT_LT(FileBytesOf(control).size(), value.size());
}

TEST_F(FullDiskWineTest, TheCloseSaysSoAndLeavesTheFileThenWritesItWholeWithRoomAgain) {
  // All seven keys, another section, and a plain password that is longer once protected than a page.
  const std::string password(1500, 'p');
  const std::string original = "; kept\r\n[general]\r\nIndex=123456\r\nServer=db1\r\nPassSa=" + password +
                               "\r\nScaners=,Honeywell\r\nKKMs=,\xC0\xD2\xCE\xCB\r\nScaleVersion=1,2\r\n"
                               "Scales=,Mera\r\n[other]\r\nKeep=1\r\n";
  ASSERT_LT(original.size(), kPage);
  struct Case {
    const char* what;
    DWORD room;
  };
  // No room: the file's own page is all there is, as when the password was written over it in place. One
  // page: room for a copy of the file, not for the protected password.
  for (const Case& c : {Case{"no room", 0}, Case{"one page", kPage}}) {
    std::ofstream(std::filesystem::path(path_), std::ios::binary | std::ios::trunc) << original;
    TForm1 window{nullptr, real};
    window.FormCreate(&window);
    ASSERT_EQ(window.PassSaEdit.Text.get(), std::wstring(password.begin(), password.end())) << c.what;
    {
      Filler full(folder_, c.room);
      bool canClose = true;
      try {
        window.FormCloseQuery(&window, canClose);
        ADD_FAILURE() << "the close did not fail: " << c.what;
      } catch (const Error& e) {
        EXPECT_EQ(e.Message(), L"Unable to write to " + path_) << c.what;
      }
      EXPECT_EQ(FileBytesOf(path_), original) << c.what;
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path_ + L".new"))) << c.what;
    }

    bool canClose = true;
    window.FormCloseQuery(&window, canClose);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(path_ + L".new"))) << c.what;
    const std::string written = FileBytesOf(path_);
    EXPECT_EQ(written.rfind("; kept\r\n", 0), 0u) << c.what;
    EXPECT_NE(written.find("[other]\r\nKeep=1\r\n"), std::string::npos) << c.what;
    EXPECT_EQ(written.find(password), std::string::npos) << c.what;

    TForm1 next{nullptr, real};
    next.FormCreate(&next);
    EXPECT_EQ(next.IndexEdit.Text.get(), L"123456") << c.what;
    EXPECT_EQ(next.ServerEdit.Text.get(), L"db1") << c.what;
    EXPECT_EQ(next.PassSaEdit.Text.get(), std::wstring(password.begin(), password.end())) << c.what;
    EXPECT_EQ(next.ScanersList, L",Honeywell") << c.what;
    EXPECT_EQ(next.KKMsList, L",АТОЛ") << c.what;
    EXPECT_EQ(next.ScaleVersionList, L"1,2") << c.what;
    EXPECT_EQ(next.ScalesList, L",Mera") << c.what;
  }
}

}  // namespace
}  // namespace kavel::test
