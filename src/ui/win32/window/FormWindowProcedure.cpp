// The main window's procedure: the close, the focus, the system's changes, the deferred work, and the
// notifications of the controls whose parent it is, each sent to the binder of the control it belongs to.
#include "ui/win32/toolkit/PrivateMessages.h"
#include "ui/win32/window/FormWindow.h"
#include "ui/win32/window/FormWindowStyle.h"

namespace kavel::win32 {

// The form window makes its one real window with itself as the creation data, before any control.
FormWindow* FormWindow::Adopt(HWND window, const CREATESTRUCTW& create) {
  auto* creator = static_cast<FormWindow*>(create.lpCreateParams);
  if (creator == nullptr || creator->window_ != nullptr) return nullptr;
  creator->window_ = window;
  return creator;
}

LRESULT FormWindow::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  switch (message) {
    case WM_NCCREATE:
      // Windows 10 1607 scales the frame with the window's density only when asked here.
      dpiFunctions_.WindowCreating(window);
      break;
    case WM_CLOSE:
      Close(false, result);
      return 0;
    case WM_QUERYENDSESSION:
      Close(true, result);
      return result;
    case WM_ENDSESSION:
      if (wParam) Do(closing_.Agree());
      return 0;
    case kDestroyMessage:
      Do(closing_.DestroyArrived());
      return 0;
    case kDeferredMessage:
      if (!deferred_.empty()) {
        const std::function<void()> work = std::move(deferred_.front());
        deferred_.pop_front();
        Dispatch(work);
      }
      return 0;
    case WM_SETCURSOR:
      // The mouse moved over the controls: their hints may be wanted from now on.
      if (LOWORD(lParam) == HTCLIENT && HIWORD(lParam) == WM_MOUSEMOVE)
        tooltips_.Ensure(window, instance_, resources_.Text());
      break;
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
      return ::DefWindowProcW(window, message, KeepingFocusCues(wParam), lParam);
    case WM_ACTIVATE:
      focus_.Activated(window, wParam);
      return 0;
    case WM_SYSCOLORCHANGE:
      ColorsChanged();
      break;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETHIGHCONTRAST || contrast_.High() != highContrast_) ColorsChanged();
      break;
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_DESTROY:
      toolkit_.SetMainWindow(nullptr, nullptr);
      if (closing_.Destroying()) ::PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      window_ = nullptr;
      binders_.ForEach([](ControlBinder& binder) { binder.Forget(); });
      tooltips_.Forget();
      deferred_.clear();
      break;
    default:
      if (RouteChildMessage(message, wParam, lParam, result)) return result;
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

bool FormWindow::RouteChildMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND: {
      // A control's own parts (the drop-down's list) tell the control, which must hear them.
      ControlBinder* binder = lParam == 0 ? nullptr : binders_.Of(reinterpret_cast<HWND>(lParam));
      if (binder == nullptr) return false;
      Dispatch([binder, code = HIWORD(wParam)] { binder->Command(code); });
      result = 0;
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      ControlBinder* binder = binders_.Of(header->hwndFrom);
      return binder != nullptr && binder->Notify(*header, result);
    }
    case WM_CTLCOLORSTATIC: {
      ControlBinder* binder = binders_.Of(reinterpret_cast<HWND>(lParam));
      return binder != nullptr && binder->ColorRequest(reinterpret_cast<HDC>(wParam), result);
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      ControlBinder* binder = binders_.Of(item->hwndItem);
      if (binder == nullptr || !binder->Draw(*item)) return false;
      result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

// Keyboard navigation, in the form's focus order.
bool FormWindow::PreTranslate(MSG& message) {
  return focus_.PreTranslate(message, window_);
}

// ---------------------------------------------------------------------------------------------------------
// The close and its deferral

void FormWindow::Close(bool endingSession, LRESULT& answer) {
  answer = TRUE;
  if (closing_.Agreed()) return;
  bool canClose = true;
  const bool written = !form_.OnCloseQuery || Dispatch([&] { form_.OnCloseQuery(&form_, canClose); });
  answer = written && canClose ? TRUE : FALSE;
  if (!answer || endingSession) return;
  Do(closing_.Agree());
}

void FormWindow::Do(CloseProtocol::Step step) {
  if (window_ == nullptr) return;
  if (step == CloseProtocol::Step::DestroyNow) ::DestroyWindow(window_);
  if (step == CloseProtocol::Step::PostDestroy) ::PostMessageW(window_, kDestroyMessage, 0, 0);
}

}  // namespace kavel::win32
