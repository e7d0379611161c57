#pragma once
#include <functional>
#include <string>
#include <vector>

#include "fakes/CallLog.h"
#include "platform/Toolkit.h"

namespace kavel::test {

class FakeToolkit : public Toolkit {
 public:
  explicit FakeToolkit(CallLog& log) : log_(log) {}

  void ProcessMessages() override {
    ++processMessagesCalls;
    log_.Add(L"messages");
    if (onProcessMessages) {
      // A handler that runs nested must not run again inside itself.
      auto pending = std::move(onProcessMessages);
      onProcessMessages = nullptr;
      pending();
    }
  }
  void ShowErrorBox(const std::wstring& title, const std::wstring& text) override {
    errorBoxes.push_back({title, text});
    log_.Add(L"error box: " + text);
  }
  void ShowMessage(const std::wstring& title, const std::wstring& text) override {
    messages.push_back(text);
    messageTitles.push_back(title);
    log_.Add(L"message: " + text);
  }
  std::wstring ExeName() override { return exeName; }
  ScreenSize PrimaryScreenSize() override { return screen; }
  void Sleep(unsigned milliseconds) override { log_.Add(L"sleep " + std::to_wstring(milliseconds)); }

  struct ErrorBox {
    std::wstring title, text;
  };
  int processMessagesCalls = 0;
  // Runs once, inside the next ProcessMessages: a handler that the user starts meanwhile.
  std::function<void()> onProcessMessages;
  std::vector<ErrorBox> errorBoxes;
  std::vector<std::wstring> messages;
  std::vector<std::wstring> messageTitles;
  std::wstring exeName = L"C:\\Tools\\Kavel\\Kavel.exe";
  ScreenSize screen{1920, 1080};

 private:
  CallLog& log_;
};

}  // namespace kavel::test
