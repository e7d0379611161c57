#pragma once
// The real window of Kavel: one window for the form, and for each control of the form's model a binder of its
// kind (binders/) that makes the real control, mirrors the model's changes onto it and raises its events as
// the model control's events, whose handlers the form's description assigns. The form window itself makes the
// window and its controls, routes each message to the binder it belongs to, and runs every event through one
// guarded dispatch that shows whatever escapes it in the application's error box. Its parts are objects of
// their own: the binders, the layout, the tooltips, the focus order, the fonts and pictures of the density,
// the geometry the model asks.
#include <windows.h>

#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "app/Application.h"
#include "ui/win32/display/Contrast.h"
#include "ui/win32/display/DensityResources.h"
#include "ui/win32/display/Dpi.h"
#include "ui/win32/toolkit/Win32Toolkit.h"
#include "ui/win32/toolkit/WindowClass.h"
#include "ui/win32/window/BinderSet.h"
#include "ui/win32/window/CloseProtocol.h"
#include "ui/win32/window/FocusOrder.h"
#include "ui/win32/window/FormLayout.h"
#include "ui/win32/window/Tooltips.h"
#include "ui/win32/window/WindowGeometry.h"

namespace kavel::win32 {

class FormWindow : public ModelObserver, public MessageFilter, private BinderHost {
 public:
  static constexpr const wchar_t* kWindowClass = L"KavelWindow";

  // Builds the hidden window with every control of the form's model and sets the model's outer size to the
  // real frame's, so that the created event places the window by its true size.
  // The density functions are the system's; a test hands over those of another awareness mode
  // (DpiFunctions::Of) to take the awareness mode of an older Windows. So is the answer whether the system
  // asks for high contrast, unless a test gives its own.
  FormWindow(TApplication& application, TForm& form, Win32Toolkit& toolkit,
             DpiFunctions dpiFunctions = DpiFunctions::OfSystem(),
             ContrastSetting contrast = ContrastSetting::OfSystem());
  ~FormWindow() override;
  FormWindow(const FormWindow&) = delete;
  FormWindow& operator=(const FormWindow&) = delete;

  HWND Window() const override { return window_; }
  // The real control of a component of the model; null for components without one.
  HWND WindowOf(const TControl& control) const override;
  // True once the window has been destroyed (the close was agreed).
  bool Destroyed() const { return window_ == nullptr; }

  // Shows the window at the model's place, as the created event left it, with the focus cues on for good.
  void Show();

  void Changed(TControl& control, PropId what) override;
  bool PreTranslate(MSG& message) override;

 private:
  // What the binders ask of the form window.
  HINSTANCE Instance() const override { return instance_; }
  UINT Dpi() const override { return dpi_; }
  HFONT TextFont() const override { return resources_.Text(); }
  HFONT LinkFont() const override { return resources_.Link(); }
  const Glyph& GlyphOf(GlyphKind kind) const override { return resources_.GlyphOf(kind); }
  bool HighContrast() const override { return highContrast_; }
  bool Dispatch(const std::function<void()>& handler) override;
  void Defer(std::function<void()> work) override;
  void ShowEscaped() noexcept override;
  void Place(TControl& control) override;
  bool RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  // Events reach the form while the window lives and no close has been agreed.
  bool Accepting() const { return window_ != nullptr && closing_.Accepting(); }
  // Each control made once, at its place, in the model's order, so that a parent is there before its
  // children.
  void CreateControls();
  // The binders of each real parent's children, in the model's order.
  using Children = std::unordered_map<const TControl*, std::vector<ControlBinder*>>;
  // The control whose window is the binder's parent: the form for the controls that lie on it.
  const TControl* ParentOf(const ControlBinder& binder) const;
  // The binder's control, after the control it is placed from and before its own children, in its place
  // among its siblings' windows.
  void CreateControl(ControlBinder& binder, Children& children);
  // The system's colours or its wish for high contrast changed: every control is told, and painted again.
  void ColorsChanged();
  void DpiChanged(UINT dpi, const RECT& suggested);
  // Destroys the window without ending the message loop: a construction that failed, or this object's end.
  void Abandon() noexcept;

  // FormWindowProcedure.cpp: the main window's messages (through OwnedWindow<FormWindow>), and its close.
  friend OwnedWindow<FormWindow>;
  static FormWindow* Adopt(HWND window, const CREATESTRUCTW& create);
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Close(bool endingSession, LRESULT& answer);
  void Do(CloseProtocol::Step step);

  TApplication& application_;
  TForm& form_;
  Win32Toolkit& toolkit_;
  HINSTANCE instance_;
  HWND window_ = nullptr;
  DpiFunctions dpiFunctions_;
  ContrastSetting contrast_;
  bool highContrast_ = false;
  UINT dpi_ = kDesignDpi;
  DensityResources resources_;
  BinderSet binders_;
  FormLayout layout_;
  Tooltips tooltips_;
  FocusOrder focus_;
  WindowGeometry geometry_;
  bool controlsMade_ = false;                   // once the window is first shown
  std::deque<std::function<void()>> deferred_;  // due in this order, one per posted message
  CloseProtocol closing_;
};

}  // namespace kavel::win32
