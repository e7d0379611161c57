// Places: the tables' places at 96 dots per inch, scaled by the window's density and again when it changes;
// the pages over the page control's display area; the grid's origin, which the drop-down is placed from.
#include "Binding.h"

#include <utility>

#include "BindingSupport.h"

namespace kavel::win32 {

namespace {

constexpr int kComboListHeight = 160;  // the opened list below the drop-down's field, in layout pixels

}  // namespace

// The frame's outer size around the model's client size at the window's density.
SIZE Binding::OuterSize() const {
  RECT outer{0, 0, Scale(form_.ClientWidth, dpi_), Scale(form_.ClientHeight, dpi_)};
  dpiFunctions_.AdjustWindowRect(outer, kFormStyle, kFormExStyle, dpi_);
  return {outer.right - outer.left, outer.bottom - outer.top};
}

RECT Binding::PageRect() const {
  RECT rect{};
  HWND tabs = WindowOf(form_.PageControl1);
  ::GetWindowRect(tabs, &rect);
  ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
  ::SendMessageW(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

void Binding::Layout() {
  const auto& controls = form_.Model().controls;
  // The page control first: the pages take their place from its display area.
  Place(form_.PageControl1);
  for (TControl* control : controls) {
    if (control != &form_ && control != &form_.PageControl1) Place(*control);
  }
}

void Binding::Place(TControl& control) {
  HWND window = WindowOf(control);
  if (window == nullptr || window == window_) return;
  RECT rect{Scale(control.Left, dpi_), Scale(control.Top, dpi_), 0, 0};
  rect.right = rect.left + Scale(control.Width, dpi_);
  rect.bottom = rect.top + Scale(control.Height, dpi_);
  switch (control.Kind()) {
    case ControlKind::TabSheet:
      rect = PageRect();
      break;
    case ControlKind::ComboBox:
      // The height of a drop-down list's window includes its opened list; the field keeps the font's height.
      rect.bottom = rect.top + Scale(control.Height + kComboListHeight, dpi_);
      break;
    case ControlKind::Label: {
      // A one-line label grows with its text, as far as the text needs, away from its aligned edge.
      const auto& label = static_cast<const TLabel&>(control);
      if (label.WordWrap) break;
      const int grow = TextWidth(label, window) - (rect.right - rect.left);
      if (grow <= 0) break;
      if (label.Alignment == TAlignment::taRightJustify) {
        rect.left -= grow;
      } else {
        rect.right += grow;
      }
      break;
    }
    default:
      break;
  }
  ::SetWindowPos(window, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  if (control.Kind() == ControlKind::StringGrid) UpdateGridOrigin();
  if (control.Kind() == ControlKind::PageControl) {
    for (TTabSheet* page : form_.PageControl1.Pages) Place(*page);
  }
  if (tooltip_ != nullptr && !control.Hint.empty()) {
    TTTOOLINFOW tool = ToolOverPlace(window, IndexOf(control));
    ::SendMessageW(tooltip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

// The drop-down is placed over a cell from the grid's client origin in the window, in layout pixels.
void Binding::UpdateGridOrigin() {
  HWND grid = WindowOf(form_.StringGrid1);
  if (grid == nullptr) return;
  POINT origin{0, 0};
  ::MapWindowPoints(grid, window_, &origin, 1);
  form_.StringGrid1.View.ClientOriginInForm = {Unscale(origin.x, dpi_), Unscale(origin.y, dpi_)};
}

void Binding::ShowActivePage() {
  const TPageControl& pages = form_.PageControl1;
  HWND tabs = WindowOf(pages);
  if (static_cast<int>(::SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) != pages.ActivePageIndex)
    ::SendMessageW(tabs, TCM_SETCURSEL, pages.ActivePageIndex, 0);
  const TTabSheet* active = pages.ActivePage();
  for (TTabSheet* page : pages.Pages) {
    if (page != active) ::ShowWindow(WindowOf(*page), SW_HIDE);
  }
  if (active != nullptr) ::ShowWindow(WindowOf(*active), SW_SHOWNA);
}

void Binding::OnDpiChanged(UINT dpi, const RECT& suggested) {
  dpi_ = dpi;
  // The old fonts go only after no control uses them any more: at the end of this function.
  const FontHandle oldFont = std::move(font_);
  const FontHandle oldLinkFont = std::move(linkFont_);
  MakeFontsAndGlyphs();
  SetFonts();
  const SIZE outer = OuterSize();
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  form_.Width.SetQuietly(outer.cx);
  form_.Height.SetQuietly(outer.cy);
  Layout();
  ::InvalidateRect(window_, nullptr, TRUE);
}

}  // namespace kavel::win32
