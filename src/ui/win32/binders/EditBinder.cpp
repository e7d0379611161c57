// A one-line edit. What the user types is the model's text, written back quietly; a text that the model
// itself put into the control comes back as the model holds it and is no edit.
#include "ui/win32/binders/MakeBinder.h"

#include <utility>

#include "ui/win32/controls/EditControl.h"

namespace kavel::win32 {

namespace {

class EditBinder final : public BinderFor<TEdit, EditControl> {
 public:
  using BinderFor::BinderFor;

  void Mirror(PropId what) override {
    if (what != PropId::Text) return ControlBinder::Mirror(what);
    const std::wstring& text = model_.Text;
    if (Real().Text() != text) Real().SetText(text);
  }

  void Command(int code) override {
    if (code != EN_CHANGE) return;
    std::wstring text = Real().Text();
    if (text == model_.Text.get()) return;
    model_.Text.SetQuietly(std::move(text));
    model_.Modified = true;
  }

  void FocusedInOrder() override { Real().SelectAll(); }

 protected:
  HWND Make(const RECT& place) override {
    HWND window =
        MakeWindow(WS_EX_CLIENTEDGE, L"EDIT", model_.Text,
                   WS_TABSTOP | ES_AUTOHSCROLL | (model_.PasswordChar != 0 ? ES_PASSWORD : 0u), place);
    if (window != nullptr && model_.PasswordChar != 0)
      EditControl(window).SetPasswordChar(model_.PasswordChar);
    return window;
  }
};

}  // namespace

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TEdit& edit) {
  return std::make_unique<EditBinder>(host, edit);
}

}  // namespace kavel::win32
