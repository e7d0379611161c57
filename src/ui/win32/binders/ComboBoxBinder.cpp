// The drop-down list. It is shown over the pages (its parent is the window itself), and its list opens once
// the event that showed it is over. A pick, by mouse or keyboard, is the model's item index and raises
// OnClick; a key pressed in it is first offered to OnKeyDown.
#include "ui/win32/binders/MakeBinder.h"

#include "ui/win32/controls/ComboBoxControl.h"
#include "ui/win32/display/Dpi.h"
#include "ui/win32/toolkit/ShiftState.h"

namespace kavel::win32 {

namespace {

constexpr int kListHeight = 160;  // the opened list below the field, in layout pixels

class ComboBoxBinder final : public BinderFor<TComboBox, ComboBoxControl> {
 public:
  using BinderFor::BinderFor;

  // The height of a drop-down list's window includes its opened list; the field keeps the font's height.
  RECT PlaceFrom(RECT rect) override {
    rect.bottom = rect.top + Scale(model_.Height + kListHeight, Host().Dpi());
    return rect;
  }

  void Mirror(PropId what) override {
    switch (what) {
      case PropId::Visible:
        MirrorVisible();
        break;
      case PropId::Items:
        Real().Clear();
        for (const std::wstring& item : model_.Items.get()) Real().Add(item);
        Real().Select(model_.ItemIndex);
        break;
      case PropId::ItemIndex:
        Real().Select(model_.ItemIndex);
        break;
      case PropId::DroppedDown:
        if (!model_.DroppedDown) {
          Real().ShowList(false);
        } else if (::IsWindowVisible(Window())) {
          DeferOpening();
        }
        break;
      default:
        ControlBinder::Mirror(what);
        break;
    }
  }

  void Command(int code) override {
    if (code == CBN_DROPDOWN) model_.DroppedDown.SetQuietly(true);
    if (code == CBN_CLOSEUP) model_.DroppedDown.SetQuietly(false);
    // A pick: an item taken from the opened list (also the one already selected, which changes no
    // selection), or chosen by the keyboard with the list closed. One user action may notify both ways; the
    // deferred pick makes it one.
    if (code == CBN_SELENDOK || (code == CBN_SELCHANGE && !Real().DroppedDown())) {
      if (!pickDue_) {
        pickDue_ = true;
        Host().Defer([this] { Pick(); });
      }
    }
  }

  bool Message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message != WM_KEYDOWN && message != WM_SYSKEYDOWN) return false;
    if (!model_.OnKeyDown) return false;
    VirtualKey key = static_cast<VirtualKey>(wParam);
    Host().Dispatch([&] { model_.OnKeyDown(&model_, key, KeyShiftOf(lParam)); });
    result = 0;
    return key == 0;
  }

 protected:
  HWND Make(const RECT& place) override {
    HWND window = MakeWindow(0, WC_COMBOBOXW, L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, place);
    if (window == nullptr) return nullptr;
    const ComboBoxControl combo(window);
    for (const std::wstring& item : model_.Items.get()) combo.Add(item);
    combo.Select(model_.ItemIndex);
    Subclass(window);
    return window;
  }

 private:
  void MirrorVisible() {
    HWND combo = Window();
    if (model_.Visible) {
      ::SetWindowPos(combo, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      if (model_.DroppedDown) DeferOpening();
      return;
    }
    if (Real().DroppedDown()) Real().ShowList(false);
    HWND focus = ::GetFocus();
    const bool hadFocus = focus == combo || ::IsChild(combo, focus);
    ::ShowWindow(combo, SW_HIDE);
    if (hadFocus && focusBeforeDrop_ != nullptr && ::IsWindow(focusBeforeDrop_)) ::SetFocus(focusBeforeDrop_);
  }

  void Pick() {
    pickDue_ = false;
    // Closing the list as the drop-down is hidden may change its selection: that is no pick.
    if (!model_.Visible) return;
    const int picked = Real().Selected();
    if (picked < 0) return;  // an empty list offers nothing to pick
    model_.ItemIndex.SetQuietly(picked);
    if (model_.OnClick) model_.OnClick(&model_);
  }

  // The list takes the mouse from the control that still holds it while the event that asked for it runs.
  void DeferOpening() {
    if (dropDue_) return;
    dropDue_ = true;
    Host().Defer([this] { OpenList(); });
  }

  void OpenList() {
    dropDue_ = false;
    HWND combo = Window();
    if (!model_.Visible || !model_.DroppedDown || !::IsWindowVisible(combo)) return;
    HWND focus = ::GetFocus();
    if (focus != combo && !::IsChild(combo, focus)) focusBeforeDrop_ = focus;
    ::SetFocus(combo);
    Real().ShowList(true);
  }

  HWND focusBeforeDrop_ = nullptr;  // where the focus goes back when the drop-down is hidden
  bool pickDue_ = false;            // a pick, or the list's opening, is deferred and not yet run
  bool dropDue_ = false;
};

}  // namespace

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TComboBox& combo) {
  return std::make_unique<ComboBoxBinder>(host, combo);
}

}  // namespace kavel::win32
