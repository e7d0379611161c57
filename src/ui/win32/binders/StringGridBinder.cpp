// The profile grid: our own grid control (StringGridControl), whose events are raised as the
// model's.
#include "ui/win32/binders/MakeBinder.h"

#include "ui/win32/grid/StringGridControl.h"

namespace kavel::win32 {

namespace {

class StringGridBinder final : public BinderFor<TStringGrid, StringGridControl> {
 public:
  using BinderFor::BinderFor;

  void ApplyFont() override { Real().SetDpi(Host().Dpi(), Font()); }

  void ColorsChanged() override { Real().SetHighContrast(Host().HighContrast()); }

  void Mirror(PropId what) override {
    switch (what) {
      case PropId::GridSize:
        Real().Refresh(true);
        break;
      case PropId::Cells:
      case PropId::ColWidths:
      case PropId::CurrentCell:
      case PropId::Scroll:
      case PropId::Repaint:
        Real().Refresh();
        break;
      default:
        ControlBinder::Mirror(what);
        break;
    }
  }

 protected:
  HWND Make(const RECT& place) override {
    StringGridControl::Register(Host().Instance());
    const StringGridControl grid =
        StringGridControl::Create(ParentWindow(), Id(), model_, Events(), Font(), Host().Dpi(), place);
    if (grid) {
      grid.SetHighContrast(Host().HighContrast());
      // Assistive tools name the grid by the page it fills.
      if (const auto* page = dynamic_cast<const Captioned*>(model_.Parent())) grid.SetText(page->Caption);
      if (!model_.Visible) ::ShowWindow(grid.Get(), SW_HIDE);
      if (!model_.Enabled) ::EnableWindow(grid.Get(), FALSE);
    }
    return grid.Get();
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
    events.keyDown = [&host, &grid](VirtualKey key, TShiftState shift) {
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
