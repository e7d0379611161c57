// The profile grid: the binding's own grid control (StringGridControl), whose events are raised as the
// model's.
#include "ui/win32/binders/MakeBinder.h"

#include "ui/win32/grid/StringGridControl.h"

namespace kavel::win32 {

namespace {

class StringGridBinder final : public BinderFor<TStringGrid> {
 public:
  using BinderFor::BinderFor;

  void ApplyFont() override { StringGridControl::SetDpi(Window(), Host().Dpi(), Font()); }

  void ColoursChanged() override { StringGridControl::SetHighContrast(Window(), Host().HighContrast()); }

  void Mirror(PropId what) override {
    switch (what) {
      case PropId::GridSize:
        StringGridControl::Refresh(Window(), true);
        break;
      case PropId::Cells:
      case PropId::ColWidths:
      case PropId::CurrentCell:
      case PropId::Scroll:
      case PropId::Repaint:
        StringGridControl::Refresh(Window());
        break;
      default:
        ControlBinder::Mirror(what);
        break;
    }
  }

 protected:
  HWND Make(const RECT& place) override {
    StringGridControl::Register(Host().Instance());
    HWND window =
        StringGridControl::Create(ParentWindow(), Id(), model_, Events(), Font(), Host().Dpi(), place);
    if (window != nullptr) {
      StringGridControl::SetHighContrast(window, Host().HighContrast());
      // Assistive tools name the grid by the page it fills.
      if (const auto* page = dynamic_cast<const TCaptioned*>(model_.Parent()))
        ChildWindow(window).SetText(page->Caption);
      if (!model_.Visible) ::ShowWindow(window, SW_HIDE);
      if (!model_.Enabled) ::EnableWindow(window, FALSE);
    }
    return window;
  }

 private:
  StringGridEvents Events() {
    StringGridEvents events;
    BinderHost& host = Host();
    TStringGrid& grid = model_;
    events.drawCell = [&host, &grid](int col, int row, TRect rect, TGridDrawState state) {
      if (grid.OnDrawCell) host.Dispatch([&] { grid.OnDrawCell(&grid, col, row, rect, state); });
    };
    events.mouseUp = [&host, &grid](TMouseButton button, TShiftState shift, int x, int y) {
      if (grid.OnMouseUp) host.Dispatch([&] { grid.OnMouseUp(&grid, button, shift, x, y); });
    };
    events.mouseMove = [&host, &grid](TShiftState shift, int x, int y) {
      if (grid.OnMouseMove) host.Dispatch([&] { grid.OnMouseMove(&grid, shift, x, y); });
    };
    events.keyDown = [&host, &grid](TKey key, TShiftState shift) {
      if (!grid.OnKeyDown) return false;
      host.Dispatch([&] { grid.OnKeyDown(&grid, key, shift); });
      return key == 0;
    };
    events.escaped = [&host] { host.ShowEscaped(); };
    return events;
  }
};

}  // namespace

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TStringGrid& grid) {
  return std::make_unique<StringGridBinder>(host, grid);
}

}  // namespace kavel::win32
