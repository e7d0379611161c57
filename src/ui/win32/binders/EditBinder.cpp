// A one-line edit. What the user types is the model's text, written back quietly; a text that the model
// itself put into the control comes back as the model holds it and is no edit.
#include "Binders.h"

#include <utility>

#include "ControlMessages.h"

namespace kavel::win32 {

namespace {

class EditBinder final : public ControlBinder {
 public:
  EditBinder(BinderHost& host, TEdit& edit) : ControlBinder(host, edit), edit_(edit) {}

  void Mirror(PropId what) override {
    if (what != PropId::Text) return ControlBinder::Mirror(what);
    const std::wstring& text = edit_.Text;
    if (WindowText(Window()) != text) ::SetWindowTextW(Window(), text.c_str());
  }

  void Command(int code) override {
    if (code != EN_CHANGE) return;
    std::wstring text = WindowText(Window());
    if (text == edit_.Text.get()) return;
    edit_.Text.SetQuietly(std::move(text));
    edit_.Modified = true;
  }

  void FocusedInOrder() override { SelectAllText(Window()); }

 protected:
  HWND Make() override {
    HWND window = MakeWindow(WS_EX_CLIENTEDGE, L"EDIT", edit_.Text,
                             WS_TABSTOP | ES_AUTOHSCROLL | (edit_.PasswordChar != 0 ? ES_PASSWORD : 0u));
    if (window != nullptr && edit_.PasswordChar != 0) SetPasswordCharacter(window, edit_.PasswordChar);
    return window;
  }

 private:
  TEdit& edit_;
};

}  // namespace

std::unique_ptr<ControlBinder> BindEdit(BinderHost& host, TEdit& edit) {
  return std::make_unique<EditBinder>(host, edit);
}

}  // namespace kavel::win32
