// The page control: the tabs, with each page a sibling window above their display area; only the active page
// is shown. A tab picked by the user is the model's active page, and raises OnChange.
#include "Binders.h"

#include "ControlMessages.h"

namespace kavel::win32 {

namespace {

class PageControlBinder final : public ControlBinder {
 public:
  PageControlBinder(BinderHost& host, TPageControl& pages) : ControlBinder(host, pages), pages_(pages) {}

  // The pages take their place from the tabs' display area.
  void Placed() override {
    for (TTabSheet* page : pages_.Pages) Host().Place(*page);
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
    pages_.ActivePageIndex.SetQuietly(SelectedTab(Window()));
    ShowActivePage();
    if (pages_.OnChange) Host().Dispatch([&] { pages_.OnChange(&pages_); });
    return true;
  }

 protected:
  HWND Make() override {
    HWND window = MakeWindow(0, WC_TABCONTROLW, L"", WS_TABSTOP);
    if (window == nullptr) return nullptr;
    for (int i = 0; i < static_cast<int>(pages_.Pages.size()); ++i)
      InsertTab(window, i, pages_.Pages[i]->Caption);
    SelectTab(window, pages_.ActivePageIndex);
    return window;
  }

 private:
  void ShowActivePage() {
    if (SelectedTab(Window()) != pages_.ActivePageIndex) SelectTab(Window(), pages_.ActivePageIndex);
    const TTabSheet* active = pages_.ActivePage();
    for (TTabSheet* page : pages_.Pages) {
      if (page != active) ::ShowWindow(Host().WindowOf(*page), SW_HIDE);
    }
    if (active != nullptr) ::ShowWindow(Host().WindowOf(*active), SW_SHOWNA);
  }

  TPageControl& pages_;
};

// A page: a window of the binding's own class, a sibling of the tabs above their display area, so that it is
// shown and hidden by the page control alone.
class TabSheetBinder final : public ControlBinder {
 public:
  TabSheetBinder(BinderHost& host, TTabSheet& page) : ControlBinder(host, page), page_(page) {}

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
          if (pages[i] == &page_) SetTabCaption(Tabs(), i, page_.Caption);
        }
        MirrorCaption(page_.Caption);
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
    return MakeWindowStyled(0, kPageClass, page_.Caption, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            ParentWindow());
  }

 private:
  TPageControl& PageControl() const { return static_cast<TPageControl&>(*page_.Parent()); }
  HWND Tabs() const { return Host().WindowOf(PageControl()); }

  TTabSheet& page_;
};

}  // namespace

std::unique_ptr<ControlBinder> BindPageControl(BinderHost& host, TPageControl& pages) {
  return std::make_unique<PageControlBinder>(host, pages);
}

std::unique_ptr<ControlBinder> BindTabSheet(BinderHost& host, TTabSheet& page) {
  return std::make_unique<TabSheetBinder>(host, page);
}

}  // namespace kavel::win32
