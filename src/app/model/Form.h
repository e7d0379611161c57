#pragma once
// The form: the window itself, the owner of the model hub that all its controls share.
#include <functional>
#include <string>
#include <vector>

#include "app/model/Controls.h"

namespace kavel {

class TComponent : public TObject {};

using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

namespace detail {
struct ModelHubHolder {
  ModelHub hub;
};
}  // namespace detail

class TForm : private detail::ModelHubHolder, public TControl {
 public:
  TForm(std::wstring name, std::wstring caption, int clientWidth, int clientHeight, int outerWidth,
        int outerHeight)
      : TControl(hub, ControlKind::Form, std::move(name), nullptr, {0, 0, outerWidth, outerHeight}),
        Caption(*this, PropId::Caption, std::move(caption)),
        ClientWidth(clientWidth),
        ClientHeight(clientHeight) {}

  ModelHub& Model() { return hub; }

  Prop<std::wstring> Caption;
  // Left, Top, Width and Height are the outer place, frame and title bar included; the binding sets the
  // outer size that the real frame gives before the window is created.
  const int ClientWidth;
  const int ClientHeight;

  // Asked before the window closes; CanClose comes in true, and the window closes only if it stays so.
  TCloseQueryEvent OnCloseQuery;
  // The order in which the keyboard moves the focus; a hidden or disabled control is passed over.
  std::vector<TControl*> TabOrder;
};

}  // namespace kavel
