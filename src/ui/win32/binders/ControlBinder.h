#pragma once
// One control of the model on the screen: its binder makes the real control, mirrors the model's changes onto
// it, and turns what the user does with it into the model's events. Each kind of control has its own binder
// (binders/Binders.h); the binding creates one per control and routes every message of it here.
#include <windows.h>

#include <memory>
#include <string>

#include "BinderHost.h"
#include "app/model/Prop.h"

namespace kavel::win32 {

class ControlBinder {
 public:
  ControlBinder(BinderHost& host, TControl& control) : host_(host), control_(control) {}
  virtual ~ControlBinder() = default;
  ControlBinder(const ControlBinder&) = delete;
  ControlBinder& operator=(const ControlBinder&) = delete;

  TControl& Control() const { return control_; }
  // Null until created, and again once the window is gone.
  HWND Window() const { return window_; }

  // Makes the real control with the control id given; null when the system refuses it.
  HWND Create(int id);
  void Forget() { window_ = nullptr; }

  // The font the control shows its text in.
  virtual HFONT Font() const { return host_.TextFont(); }
  // Gives the control the fonts of the window's density.
  virtual void ApplyFont();
  // The control's rectangle on its parent, from its model place already scaled to the window's density.
  virtual RECT PlaceFrom(RECT scaled) { return scaled; }
  // After the control has been placed.
  virtual void Placed() {}
  // Once every control has been made and placed.
  virtual void Completed() {}
  // After the keyboard focus came to the control by the form's focus order.
  virtual void FocusedInOrder() {}
  // The system's colours or its wish for high contrast changed; the window is repainted afterwards.
  virtual void ColoursChanged() {}

  // One property of the model changed. What every control has (enabled, visible, colour, place, and the
  // caption of a captioned one) is mirrored here; a binder mirrors its own kind's properties and leaves the
  // rest to this one.
  virtual void Mirror(PropId what);

  // The control's notifications to its parent. True when handled, with the answer in result.
  virtual void Command(int /*code*/) {}
  virtual bool Notify(const NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
  virtual bool ColourRequest(HDC /*dc*/, LRESULT& /*result*/) { return false; }
  virtual bool Draw(const DRAWITEMSTRUCT& /*item*/) { return false; }
  // A message of the control's own window (its class is the binding's, or it is subclassed).
  virtual bool Message(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
    return false;
  }
  // What the binder posted (BinderHost::Post) is due.
  virtual void Posted(int /*what*/) {}

 protected:
  BinderHost& Host() const { return host_; }
  // The parent window: the one of the control's model parent.
  virtual HWND ParentWindow() const;
  virtual HWND Make() = 0;
  // A child window of the control's parent with the control's id, shown and enabled as the model says.
  HWND MakeWindow(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style) const;
  // A window of the same id with exactly the style given. Windows of the binding's own classes find the
  // binding through their creation data.
  HWND MakeWindowStyled(DWORD exStyle, const wchar_t* className, const std::wstring& text, DWORD style,
                        HWND parent) const;
  int Id() const { return id_; }

 private:
  BinderHost& host_;
  TControl& control_;
  HWND window_ = nullptr;
  int id_ = 0;
};

// The binder of one kind of control, which holds its control as that kind.
template <class Kind>
class BinderFor : public ControlBinder {
 public:
  BinderFor(BinderHost& host, Kind& control) : ControlBinder(host, control), model_(control) {}

 protected:
  Kind& model_;
};

// One binder per control kind; null for the form, which is the binding's own window.
std::unique_ptr<ControlBinder> MakeBinder(BinderHost& host, TControl& control);

}  // namespace kavel::win32
