#pragma once
// A label that is a link, for assistive tools (MSAA): a link named by its text, whose default action
// ("Открыть") presses it as the left mouse button does.
#include <windows.h>

#include <oleacc.h>

#include <memory>

#include "ui/win32/accessibility/ComRef.h"

namespace kavel::win32 {

// What joins the link's accessible object, which may outlive the label, to it: the label's binder cuts it as
// it is destroyed.
// The default action reaches the label as kAccessibleAction (ActAfterAnswer, Accessible.h).
struct LinkAccessLink {
  HWND window = nullptr;
};

// The label's client object (OBJID_CLIENT).
ComRef<IAccessible> NewLinkAccessible(const std::shared_ptr<LinkAccessLink>& link);

}  // namespace kavel::win32
