#pragma once
// One control of the model on the screen: its binder makes the real control, mirrors the model's changes onto
// it, and turns what the user does with it into the model's events. Each kind of control has its own binder
// (binders/MakeBinder.h); the form window creates one per control and routes every message of it here.
#include <windows.h>

#include <memory>
#include <string>

#include "app/model/Prop.h"
#include "ui/win32/binders/BinderHost.h"
#include "ui/win32/controls/ChildWindow.h"
#include "ui/win32/toolkit/WindowClass.h"

namespace kavel::win32 {

class ControlBinder {
 public:
  ControlBinder(BinderHost& host, TControl& control) : host_(host), control_(control) {}
  virtual ~ControlBinder() = default;
  ControlBinder(const ControlBinder&) = delete;
  ControlBinder& operator=(const ControlBinder&) = delete;

  TControl& Control() const { return control_; }
  // The control whose window holds this one's window: its model parent, unless its kind says otherwise; the
  // form itself for the form's own controls.
  virtual const TControl* RealParent() const { return control_.Parent(); }
  // The control whose window this one's place is taken from, which must be made first; null for none.
  virtual const TControl* PlacedFrom() const { return nullptr; }
  // Null until created, and again once the window is gone.
  HWND Window() const { return window_; }

  // Makes the real control at its place, with the control id given and its font; null when the system
  // refuses it.
  HWND Create(int id, const RECT& place);
  void Forget() { window_ = nullptr; }

  // The font the control shows its text in.
  virtual HFONT Font() const { return host_.TextFont(); }
  // Gives the control the fonts of the window's new density.
  virtual void ApplyFont();
  // The control's rectangle on its parent, from its model place already scaled to the window's density. Asked
  // also before the control's window exists.
  virtual RECT PlaceFrom(RECT scaled) { return scaled; }
  // After the control has been placed again.
  virtual void Placed() {}
  // Once every control has been made.
  virtual void Completed() {}
  // After the keyboard focus came to the control by the form's focus order.
  virtual void FocusedInOrder() {}
  // The system's colours or its wish for high contrast changed; the window is repainted afterwards.
  virtual void ColorsChanged() {}

  // One property of the model changed. What every control has (enabled, visible, colour, place, and the
  // caption of a captioned one) is mirrored here; a binder mirrors its own kind's properties and leaves the
  // rest to this one.
  virtual void Mirror(PropId what);

  // The control's notifications to its parent. True when handled, with the answer in result. A command
  // comes through the host's Dispatch.
  virtual void Command(int /*code*/) {}
  virtual bool Notify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  virtual bool ColorRequest(HDC /*dc*/, LRESULT& /*result*/) { return false; }
  virtual bool Draw(const DRAWITEMSTRUCT& /*item*/) { return false; }
  // A message of the control's own window (its class is ours, or it is subclassed).
  virtual bool Message(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
    return false;
  }

 protected:
  BinderHost& Host() const { return host_; }
  // The window of the control's real parent.
  HWND ParentWindow() const;
  virtual HWND Make(const RECT& place) = 0;
  // A child window of the control's parent at its place with the control's id and font, shown and enabled as
  // the model says. A window of a class of ours gets its binder as its creation data.
  HWND MakeWindow(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style,
                  const RECT& place, ControlBinder* creator = nullptr) const;
  // A window of the same id with exactly the style given.
  HWND MakeWindowStyled(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style,
                        HWND parent, const RECT& place, ControlBinder* creator = nullptr) const;
  int Id() const { return id_; }

  // A window class of ours, registered by the binder of its kind before its first window; its
  // procedure is OwnedWindow<Binder>::Procedure (WindowClass.h).
  static void RegisterOwnClass(HINSTANCE instance, const wchar_t* name, WNDPROC procedure, UINT style);
  // The binder that made a window of its own class, given by the creation data: the owner that
  // OwnedWindow<Binder> keeps with the window; null for a window made by anything else.
  template <class Binder>
  static Binder* CreatorOf(const CREATESTRUCTW& create) {
    return dynamic_cast<Binder*>(static_cast<ControlBinder*>(create.lpCreateParams));
  }
  // Shows what escaped the handling of a message of the control's window in the application's error box.
  void ShowEscaped() const noexcept { host_.ShowEscaped(); }
  // The messages of a window of a class of ours that its binder leaves: the children's go to their
  // binders, the rest to the system.
  LRESULT OwnClassDefault(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  // Sends a standard control's messages to Message, and its children's notifications to their binders,
  // before the control's own procedure.
  void Subclass(HWND window);

 private:
  static LRESULT CALLBACK SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR id, DWORD_PTR binder);

  BinderHost& host_;
  TControl& control_;
  HWND window_ = nullptr;
  int id_ = 0;
};

// The binder of one kind of control, which holds its control as that kind and speaks to its window through
// the kind's own typed handle.
template <class Kind, class Handle = ChildWindow>
class BinderFor : public ControlBinder {
 public:
  BinderFor(BinderHost& host, Kind& control) : ControlBinder(host, control), model_(control) {}

 protected:
  Handle Real() const { return Handle(Window()); }

  Kind& model_;
};

}  // namespace kavel::win32
