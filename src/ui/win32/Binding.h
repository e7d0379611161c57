#pragma once
// The real window of Kavel: mirrors the window model onto Win32 controls and raises each event of those
// controls as the model control's event, whose handler the form's description assigns, through one guarded
// dispatch that shows whatever escapes a handler in the application's error box.
#include <windows.h>

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "Dpi.h"
#include "Glyphs.h"
#include "UiHandles.h"
#include "Win32Toolkit.h"
#include "app/Application.h"

namespace kavel::win32 {

struct StringGridEvents;

class Binding : public ModelObserver, public MessageFilter {
 public:
  static constexpr const wchar_t* kWindowClass = L"KavelWindow";

  // Builds the hidden window with every control of the form's model and sets the model's outer size to the
  // real frame's, so that the created event places the window by its true size.
  // The density functions are the system's; a test hands over DpiFunctions::None() to take the road of
  // Windows 7.
  Binding(TApplication& application, TForm1& form, Win32Toolkit& toolkit,
          DpiFunctions dpiFunctions = DpiFunctions::OfSystem());
  ~Binding() override;
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

  HWND Window() const { return window_; }
  // The real control of a component of the model; null for components without one.
  HWND WindowOf(const TControl& control) const;
  // True once the window has been destroyed (the close was agreed).
  bool Destroyed() const { return window_ == nullptr; }

  // Shows the window at the model's place, as the created event left it.
  void Show();

  void Changed(TControl& control, PropId what) override;
  bool PreTranslate(MSG& message) override;

 private:
  // Binding.cpp: the window's life and the lookups between the model's controls and the real ones.
  int IndexOf(const TControl& control) const;
  TControl* ControlOf(HWND window) const;
  // Shows what escaped a handler or a message in the application's error box; nothing may escape this.
  void ShowEscaped() noexcept;
  // Destroys the window of a construction that failed, without ending the message loop.
  void Abandon() noexcept;

  // BindingControls.cpp: the real controls, their tooltips, fonts and pictures.
  void CreateControls();
  HWND CreateControl(TControl& control, int id);
  void Subclass(HWND window);
  void CreateTooltips();
  void MakeFontsAndGlyphs();
  void SetFonts();
  HFONT FontOf(const TControl& control) const;

  // BindingLayout.cpp: places at the window's density, the pages, the grid's origin.
  SIZE OuterSize() const;
  void Layout();
  void Place(TControl& control);
  RECT PageRect() const;
  void ShowActivePage();
  void UpdateGridOrigin();
  void OnDpiChanged(UINT dpi, const RECT& suggested);

  // BindingMirror.cpp: the model's changes onto the controls.
  void MirrorStatusText(HWND bar);
  void ApplyComboVisible();
  void ApplyComboItems();
  void PostDrop();
  void OpenDropDown();

  // BindingMessages.cpp: the window procedures, which send each message where it belongs.
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                       DWORD_PTR self);
  LRESULT FormMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT ContainerMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT SubclassMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // Notifications and colour requests of child controls, whichever real parent receives them.
  bool ChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // BindingEvents.cpp: the user's actions raised as the model's events, the close, the focus order.
  // Runs one handler; anything that escapes it goes to the application's error box. False when one did.
  // Defined in BindingSupport.h.
  template <class Handler>
  bool Dispatch(Handler&& handler);
  // Events reach the handlers while the window lives and no close has been agreed.
  bool Accepting() const { return window_ != nullptr && !closeAgreed_; }
  void Close(bool endingSession, LRESULT& answer);
  void AgreeClose();
  void FinishClose();
  void OnCommand(HWND control, int code);
  void OnComboPick(HWND combo);
  void OnPageChanged(TPageControl& pages);
  void OnLinkMouseDown(TLabel& link, UINT message, WPARAM wParam, LPARAM lParam);
  StringGridEvents GridEvents(TStringGrid& grid);
  void MoveFocus(bool backwards);

  // BindingPaint.cpp: what the binding draws itself, in the model's colours.
  void DrawButton(const TControl& control, const DRAWITEMSTRUCT& item);
  void DrawLabel(const TControl& control, const DRAWITEMSTRUCT& item);
  void PaintPanel(HWND panel, HDC dc);
  void PaintStatusBar(HWND bar, HDC dc);
  int TextWidth(const TLabel& label, HWND window) const;
  COLORREF TextColour(const TControl& control, int systemDefault) const;
  const Glyph* GlyphOf(const TControl& control) const;

  TApplication& application_;
  TForm1& form_;
  Win32Toolkit& toolkit_;
  HINSTANCE instance_;
  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  DpiFunctions dpiFunctions_;
  UINT dpi_ = kDesignDpi;
  FontHandle font_;
  FontHandle linkFont_;
  std::vector<HWND> windows_;  // parallel to the model's controls
  std::unordered_map<const TControl*, int> index_;
  std::array<Glyph, 8> glyphs_;
  std::wstring statusText_;
  HWND focusBeforeDrop_ = nullptr;
  HWND lastFocus_ = nullptr;
  int depth_ = 0;             // handlers running, nested ones included
  bool closeAgreed_ = false;  // destroy the window once the outermost handler has returned
  bool destroyPosted_ = false;
  bool quitOnDestroy_ = true;
  bool pickPosted_ = false;
  bool dropPosted_ = false;
};

}  // namespace kavel::win32
