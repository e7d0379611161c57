#pragma once
// What a control's binder asks of the form window that holds it: the window and its density, the shared fonts
// and pictures, the other controls' windows, the guarded run of the form's handlers, and the deferred work.
#include <windows.h>

#include <functional>

#include "app/model/Controls.h"
#include "ui/win32/gdi/Glyphs.h"

namespace kavel::win32 {

class BinderHost {
 public:
  virtual HINSTANCE Instance() const = 0;
  // The main window, which is also the parent of controls whose model parent is the form.
  virtual HWND Window() const = 0;
  // The real window of a control of the model; the main window for the form itself.
  virtual HWND WindowOf(const TControl& control) const = 0;
  // The window's density, by which the model's 96-DPI lengths are scaled.
  virtual UINT Dpi() const = 0;
  virtual HFONT TextFont() const = 0;
  virtual HFONT LinkFont() const = 0;
  virtual const Glyph& GlyphOf(GlyphKind kind) const = 0;
  // The system asks for high contrast: texts, lines and faces are drawn in the system's colours alone.
  virtual bool HighContrast() const = 0;

  // The one way of every event to the form: runs a handler, or a binder's work that may lead to one, while
  // the window lives and no close has been agreed. Whatever escapes it goes to the application's error box.
  // False when it did not run, or something escaped.
  virtual bool Dispatch(const std::function<void()>& handler) = 0;
  // Runs the work through Dispatch once the messages already waiting are handled.
  virtual void Defer(std::function<void()> work) = 0;
  // Shows what escaped a message of a control's window in the application's error box.
  virtual void ShowEscaped() noexcept = 0;
  // Places a control again from its model place at the window's density.
  virtual void Place(TControl& control) = 0;
  // A child control's notification or colour request, whichever real parent received it: it goes to the
  // child's binder. True when handled, with the answer in result.
  virtual bool RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;

 protected:
  ~BinderHost() = default;
};

}  // namespace kavel::win32
