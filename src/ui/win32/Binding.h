#pragma once
// The real window of Kavel: one window for the form, and for each control of the form's model a binder of its
// kind (binders/) that makes the real control, mirrors the model's changes onto it and raises its events as
// the model control's events, whose handlers the form's description assigns. The binding itself only walks
// the form's description, routes each message to the binder it belongs to, and runs every handler through
// one guarded dispatch that shows whatever escapes it in the application's error box.
#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "CloseProtocol.h"
#include "Contrast.h"
#include "Dpi.h"
#include "Glyphs.h"
#include "UiHandles.h"
#include "Win32Toolkit.h"
#include "app/Application.h"
#include "binders/ControlBinder.h"

namespace kavel::win32 {

class Binding : public ModelObserver, public MessageFilter, private BinderHost {
 public:
  static constexpr const wchar_t* kWindowClass = L"KavelWindow";

  // Builds the hidden window with every control of the form's model and sets the model's outer size to the
  // real frame's, so that the created event places the window by its true size.
  // The density functions are the system's; a test hands over those of another road (DpiFunctions::Of) to
  // take the road of an older Windows. So is the answer whether the system asks for high contrast, unless a
  // test gives its own.
  Binding(TApplication& application, TForm& form, Win32Toolkit& toolkit,
          DpiFunctions dpiFunctions = DpiFunctions::OfSystem(),
          ContrastSetting contrast = ContrastSetting::OfSystem());
  ~Binding() override;
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  HWND Window() const { return window_; }
  // The real control of a component of the model; null for components without one.
  HWND WindowOf(const TControl& control) const override;
  // True once the window has been destroyed (the close was agreed).
  bool Destroyed() const { return window_ == nullptr; }

  // Shows the window at the model's place, as the created event left it, with the focus cues on for good.
  void Show();

  void Changed(TControl& control, PropId what) override;
  bool PreTranslate(MSG& message) override;

 private:
  // What the binders ask of the binding.
  HINSTANCE Instance() const override { return instance_; }
  HWND FormWindow() const override { return window_; }
  UINT Dpi() const override { return dpi_; }
  HFONT TextFont() const override { return font_.Get(); }
  HFONT LinkFont() const override { return linkFont_.Get(); }
  const Glyph& GlyphOf(GlyphKind kind) const override { return glyphs_[static_cast<size_t>(kind)]; }
  bool HighContrast() const override { return highContrast_; }
  bool Accepting() const override { return window_ != nullptr && closing_.Accepting(); }
  bool Dispatch(const std::function<void()>& handler) override;
  void Place(TControl& control) override;
  void Subclass(HWND window) override;
  void Post(HWND window, int what) override;

  // Binding.cpp: the window's life and the lookups between the model's controls and their binders.
  ControlBinder* BinderOf(const TControl& control) const;
  ControlBinder* BinderOf(HWND window) const;
  // Shows what escaped a handler or a message in the application's error box; nothing may escape this.
  void ShowEscaped() noexcept;
  // Destroys the window without ending the message loop: a construction that failed, or the binding's end.
  void Abandon() noexcept;

  // BindingControls.cpp: the binders and their controls, the tooltips, the fonts and pictures.
  void CreateControls();
  void CreateTooltips();
  void MakeFontsAndGlyphs();
  void ApplyFonts();
  // The system's colours or its wish for high contrast changed: every control is told, and painted again.
  void ColoursChanged();

  // BindingLayout.cpp: places at the window's density, and again when it changes.
  SIZE OuterSize() const;
  void Layout();
  void OnDpiChanged(UINT dpi, const RECT& suggested);

  // BindingMessages.cpp: the window procedures, which send each message to the binder it belongs to.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
  LRESULT FormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ControlWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Notifications and colour requests of child controls, whichever real parent receives them.
  bool ChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // BindingEvents.cpp: the close, and the keyboard focus in the form's order.
  void Close(bool endingSession, LRESULT& answer);
  void AgreeClose();
  void Do(CloseProtocol::Step step);
  void MoveFocus(bool backwards);

  TApplication& application_;
  TForm& form_;
  Win32Toolkit& toolkit_;
  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  DpiFunctions dpiFunctions_;
  ContrastSetting contrast_;
  bool highContrast_ = false;
  UINT dpi_ = kDesignDpi;
  FontHandle font_;
  FontHandle linkFont_;
  std::vector<std::unique_ptr<ControlBinder>>
      binders_;  // parallel to the model's controls; none for the form
  std::unordered_map<const TControl*, int> index_;
  std::array<Glyph, 8> glyphs_;
  HWND lastFocus_ = nullptr;
  CloseProtocol closing_;
};

}  // namespace kavel::win32
