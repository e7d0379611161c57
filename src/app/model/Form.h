#pragma once
// The form: the window itself, the owner of the model hub that all its controls share.
#include <string>

#include "Controls.h"

namespace kavel {

class TComponent : public TObject {};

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
};

}  // namespace kavel
