// The page control: the tabs, with each page a sibling window above their display area; only the active page
// is shown. A tab picked by the user is the model's active page, and raises OnChange.
#include "ui/win32/binders/MakeBinder.h"

#include "ui/win32/controls/TabControl.h"

namespace kavel::win32 {

namespace {

constexpr wchar_t kPageClass[] = L"KavelPage";

class PageControlBinder final : public BinderFor<TPageControl, TabControl> {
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
    Host().Dispatch([this] {
      model_.ActivePageIndex.SetQuietly(Real().Selected());
      ShowActivePage();
      if (model_.OnChange) model_.OnChange(&model_);
    });
    return true;
  }

 protected:
  HWND Make(const RECT& place) override {
    HWND window = MakeWindow(0, WC_TABCONTROLW, L"", WS_TABSTOP, place);
    if (window == nullptr) return nullptr;
    const TabControl tabs(window);
    for (int i = 0; i < static_cast<int>(model_.Pages.size()); ++i) tabs.Insert(i, model_.Pages[i]->Caption);
    tabs.Select(model_.ActivePageIndex);
    return window;
  }

 private:
  void ShowActivePage() {
    if (Real().Selected() != model_.ActivePageIndex) Real().Select(model_.ActivePageIndex);
    const TTabSheet* active = model_.ActivePage();
    for (TTabSheet* page : model_.Pages) {
      if (page != active) ::ShowWindow(Host().WindowOf(*page), SW_HIDE);
    }
    if (active != nullptr) ::ShowWindow(Host().WindowOf(*active), SW_SHOWNA);
  }
};

// A page: a window of a class of ours, a sibling of the tabs above their display area, so that it is
// shown and hidden by the page control alone.
class TabSheetBinder final : public BinderFor<TTabSheet> {
 public:
  using BinderFor::BinderFor;

  // Beside the tabs, not inside them, and over their display area.
  const TControl* RealParent() const override { return PageControl().Parent(); }
  const TControl* PlacedFrom() const override { return &PageControl(); }

  RECT PlaceFrom(RECT /*scaled*/) override {
    const TabControl tabs = Tabs();
    RECT rect{};
    ::GetWindowRect(tabs.Get(), &rect);
    ::MapWindowPoints(nullptr, Host().Window(), reinterpret_cast<POINT*>(&rect), 2);
    return tabs.DisplayArea(rect);
  }

  void Mirror(PropId what) override {
    switch (what) {
      case PropId::Caption: {
        const auto& pages = PageControl().Pages;
        for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
          if (pages[i] == &model_) Tabs().SetCaption(i, model_.Caption);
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
  // Hidden until the page control shows it.
  HWND Make(const RECT& place) override {
    RegisterOwnClass(Host().Instance(), kPageClass, &OwnedWindow<TabSheetBinder>::Procedure, 0);
    return MakeWindowStyled(0, kPageClass, model_.Caption, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                            ParentWindow(), place, this);
  }

 private:
  // Every message of a page's window comes here first; nothing but a page's binder makes one. The page's
  // controls tell it of their clicks and ask it for their colours: their binders answer.
  friend OwnedWindow<TabSheetBinder>;
  static TabSheetBinder* Adopt(HWND, const CREATESTRUCTW& create) {
    return CreatorOf<TabSheetBinder>(create);
  }
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return OwnClassDefault(window, message, wParam, lParam);
  }

  TPageControl& PageControl() const { return static_cast<TPageControl&>(*model_.Parent()); }
  TabControl Tabs() const { return TabControl(Host().WindowOf(PageControl())); }
};

}  // namespace

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TPageControl& pages) {
  return std::make_unique<PageControlBinder>(host, pages);
}

std::unique_ptr<ControlBinder> Bind(BinderHost& host, TTabSheet& page) {
  return std::make_unique<TabSheetBinder>(host, page);
}

}  // namespace kavel::win32
