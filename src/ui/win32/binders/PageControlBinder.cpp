// The page control: the tabs, with each page a sibling window above their display area; only the active page
// is shown. A tab picked by the user is the model's active page, and raises OnChange.
#include "Binders.h"

#include "ControlMessages.h"

namespace kavel::win32 {

namespace {

class PageControlBinder final : public BinderFor<TPageControl> {
 public:
  using BinderFor::BinderFor;

  // The pages take their place from the tabs' display area.
  void Placed() override {
    for (TTabSheet* page : model_.Pages) Host().Place(*page);
  }

  void Completed() override { ShowActivePage(); }

  void Mirror(PropId what) override {
    if (what != PropId::ActivePage) return ControlBinder::Mirror(what);
    ShowActivePage();
  }

  bool Notify(const NMHDR& header, LRESULT& result) override {
    if (header.code != TCN_SELCHANGE) return false;
    result = 0;
    if (!Host().Accepting()) return true;
    model_.ActivePageIndex.SetQuietly(SelectedTab(Window()));
    ShowActivePage();
    if (model_.OnChange) Host().Dispatch([&] { model_.OnChange(&model_); });
    return true;
  }

 protected:
  HWND Make() override {
    HWND window = MakeWindow(0, WC_TABCONTROLW, L"", WS_TABSTOP);
    if (window == nullptr) return nullptr;
    for (int i = 0; i < static_cast<int>(model_.Pages.size()); ++i)
      InsertTab(window, i, model_.Pages[i]->Caption);
    SelectTab(window, model_.ActivePageIndex);
    return window;
  }

 private:
  void ShowActivePage() {
    if (SelectedTab(Window()) != model_.ActivePageIndex) SelectTab(Window(), model_.ActivePageIndex);
    const TTabSheet* active = model_.ActivePage();
    for (TTabSheet* page : model_.Pages) {
      if (page != active) ::ShowWindow(Host().WindowOf(*page), SW_HIDE);
    }
    if (active != nullptr) ::ShowWindow(Host().WindowOf(*active), SW_SHOWNA);
  }
};

// A page: a window of the binding's own class, a sibling of the tabs above their display area, so that it is
// shown and hidden by the page control alone.
class TabSheetBinder final : public BinderFor<TTabSheet> {
 public:
  using BinderFor::BinderFor;

  RECT PlaceFrom(RECT /*scaled*/) override {
    HWND tabs = Tabs();
    RECT rect{};
    ::GetWindowRect(tabs, &rect);
    ::MapWindowPoints(nullptr, Host().FormWindow(), reinterpret_cast<POINT*>(&rect), 2);
    return TabDisplayArea(tabs, rect);
  }

  void Mirror(PropId what) override {
    switch (what) {
      case PropId::Caption: {
        const auto& pages = PageControl().Pages;
        for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
          if (pages[i] == &model_) SetTabCaption(Tabs(), i, model_.Caption);
        }
        ControlBinder::Mirror(what);
        break;
      }
      case PropId::Visible:
        break;  // the page control shows its active page
      default:
        ControlBinder::Mirror(what);
        break;
    }
  }

 protected:
  HWND ParentWindow() const override { return Host().FormWindow(); }
  HWND Make() override {
    return MakeWindowStyled(0, kPageClass, model_.Caption, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            ParentWindow());
  }

 private:
  TPageControl& PageControl() const { return static_cast<TPageControl&>(*model_.Parent()); }
  HWND Tabs() const { return Host().WindowOf(PageControl()); }
};

}  // namespace

std::unique_ptr<ControlBinder> BindPageControl(BinderHost& host, TPageControl& pages) {
  return std::make_unique<PageControlBinder>(host, pages);
}

std::unique_ptr<ControlBinder> BindTabSheet(BinderHost& host, TTabSheet& page) {
  return std::make_unique<TabSheetBinder>(host, page);
}

}  // namespace kavel::win32
