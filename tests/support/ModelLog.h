#pragma once
// Writes changes of chosen controls into the shared CallLog, so that a test can check one interleaved
// sequence of what the window showed and what the ports were asked.
#include <algorithm>
#include <string>
#include <vector>

#include "app/model/Controls.h"
#include "app/model/Form.h"
#include "fakes/CallLog.h"

namespace kavel::test {

class ModelLog : public ModelObserver {
 public:
  // Logs "status <text>" for a status bar, "<name> <caption>" for a caption, "<name> shown|hidden" for
  // Visible.
  ModelLog(TForm& form, CallLog& log, std::vector<const TControl*> watched)
      : form_(form), log_(log), watched_(std::move(watched)) {
    form_.Model().observer = this;
  }
  ~ModelLog() override { form_.Model().observer = nullptr; }

  void Changed(TControl& control, PropId what) override {
    if (std::find(watched_.begin(), watched_.end(), &control) == watched_.end()) return;
    if (what == PropId::Text && control.Kind() == ControlKind::StatusBar) {
      log_.Add(L"status " + static_cast<TStatusBar&>(control).SimpleText.get());
    } else if (what == PropId::Caption) {
      if (const auto* captioned = dynamic_cast<const Captioned*>(&control)) {
        log_.Add(control.Name() + L" " + captioned->Caption.get());
      }
    } else if (what == PropId::Visible) {
      log_.Add(control.Name() + (control.Visible ? L" shown" : L" hidden"));
    }
  }

 private:
  TForm& form_;
  CallLog& log_;
  std::vector<const TControl*> watched_;
};

}  // namespace kavel::test
