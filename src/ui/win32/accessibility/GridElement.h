#pragma once
// What the string grid's accessible objects share: the table (GridTableAccessible.cpp), a row
// (GridRowAccessible.cpp) and a cell (GridCellAccessible.cpp) each answer IAccessible for themselves, and
// this base turns every call into a question to the element that the child id names. Each element holds the
// link to the control, never the control: once the control is gone every call answers RPC_E_DISCONNECTED, and
// a row or cell that the grid no longer has answers E_FAIL.
#include <windows.h>

#include <oleacc.h>

#include <memory>
#include <optional>
#include <string>

#include "ui/win32/accessibility/Accessible.h"
#include "ui/win32/accessibility/GridAccessible.h"

namespace kavel::win32 {

class GridElement : public AccessibleObject {
 public:
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) final;
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) final;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) final;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) final;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) final;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) final;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) final;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) final;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) final;
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) final;
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) final;
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) final;
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* found) final;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) final;

 protected:
  explicit GridElement(std::shared_ptr<GridAccessLink> link) : link_(std::move(link)) {}

  const std::shared_ptr<GridAccessLink>& Link() const { return link_; }

  // The element is still in the grid.
  virtual bool Exists(const TStringGrid& grid) const = 0;
  // The child that a child id other than CHILDID_SELF names; null for an id the element does not know.
  virtual ComRef<GridElement> Child(const TStringGrid& grid, LONG id) const = 0;
  virtual HRESULT Parent(GridAccessSource& source, IDispatch** parent) const = 0;
  virtual long ChildCount(const TStringGrid& grid) const = 0;
  virtual HRESULT Name(GridAccessSource& source, BSTR* name) const = 0;
  virtual HRESULT Value(GridAccessSource& /*source*/, BSTR* /*value*/) const { return DISP_E_MEMBERNOTFOUND; }
  virtual LONG Role(GridAccessSource& source) const = 0;
  // The element's own state flags; the window's visibility and enabling are added to every element's.
  virtual LONG State(GridAccessSource& source, bool focused) const = 0;
  virtual HRESULT Focus(GridAccessSource& /*source*/, VARIANT* focused) const {
    return AnswerNothing(focused);
  }
  virtual HRESULT DefaultAction(GridAccessSource& /*source*/, BSTR* /*action*/) const { return S_FALSE; }
  virtual HRESULT DoDefaultAction(GridAccessSource& /*source*/) const { return DISP_E_MEMBERNOTFOUND; }
  virtual HRESULT Select(GridAccessSource& /*source*/, long /*flags*/) const { return DISP_E_MEMBERNOTFOUND; }
  // The element's place on the screen; nothing when it is scrolled out of view.
  virtual std::optional<RECT> Location(const GridAccessSource& source) const = 0;
  // The element in that direction; null for none.
  virtual ComRef<GridElement> Navigate(const GridAccessSource& source, long direction) const = 0;
  // What lies at a point of the grid's client area: the cell there, if any.
  virtual HRESULT HitTest(const std::optional<TPoint>& cell, VARIANT* found) const = 0;

 private:
  // Runs the body with the living control and the element that the child id names, each out argument
  // emptied first: E_INVALIDARG for a child id this element does not know.
  template <class Body, class... Out>
  HRESULT With(const VARIANT& child, Body&& body, Out*... out) noexcept;

  std::shared_ptr<GridAccessLink> link_;
};

// The three kinds of element.
ComRef<GridElement> NewGridTable(const std::shared_ptr<GridAccessLink>& link);
ComRef<GridElement> NewGridRow(const std::shared_ptr<GridAccessLink>& link, int row);
ComRef<GridElement> NewGridCell(const std::shared_ptr<GridAccessLink>& link, int col, int row);

// The grid's client area on the screen.
RECT ClientOnScreen(HWND window);

}  // namespace kavel::win32
