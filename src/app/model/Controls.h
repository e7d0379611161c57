#pragma once
// The controls of the window model: each holds the properties that the logic reads and writes.
// Places are in pixels at 96 DPI, within the parent's client area.
#include <functional>
#include <string>
#include <vector>

#include "app/model/Prop.h"
#include "app/model/Types.h"

namespace kavel {

enum class ControlKind {
  Form,
  Label,
  Edit,
  Button,
  BitBtn,
  StatusBar,
  Panel,
  GroupBox,
  PageControl,
  TabSheet,
  ComboBox,
  StringGrid,
};

class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// Events, as the toolkit types them. An event without a handler does nothing; the form's description
// assigns the handlers, and the binding only raises the events.
using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// A key pressed while the control has the focus; the handler sets Key to 0 when it has taken the key.
using TKeyEvent = std::function<void(TObject* Sender, VirtualKey& Key, TShiftState Shift)>;

class TControl;

struct TFont {
  explicit TFont(TControl& owner) : Color(owner, PropId::FontColor, clDefault) {}
  Prop<TColor> Color;
};

// Where a window shows the model's controls, asked when the logic needs it. Lengths are layout pixels.
class ModelGeometry {
 public:
  virtual ~ModelGeometry() = default;
  // The point of one control's client area in the client area of another, as they are shown now.
  virtual TPoint MapClientPoint(const TControl& from, const TControl& to, TPoint point) const = 0;
};

class TControl : public TObject {
 public:
  TControl(ModelHub& hub, ControlKind kind, std::wstring name, TControl* parent, Bounds bounds)
      : Left(*this, PropId::Bounds, bounds.left),
        Top(*this, PropId::Bounds, bounds.top),
        Width(*this, PropId::Bounds, bounds.width),
        Height(*this, PropId::Bounds, bounds.height),
        Enabled(*this, PropId::Enabled, true),
        Visible(*this, PropId::Visible, true),
        Font(*this),
        hub_(hub),
        kind_(kind),
        name_(std::move(name)),
        parent_(parent) {
    hub_.controls.push_back(this);
  }

  ControlKind Kind() const { return kind_; }
  const std::wstring& Name() const { return name_; }
  TControl* Parent() const { return parent_; }
  ModelHub& Hub() const { return hub_; }
  void Notify(PropId what) { hub_.Notify(*this, what); }

  void SetBounds(int left, int top, int width, int height) {
    Left.SetQuietly(left);
    Top.SetQuietly(top);
    Width.SetQuietly(width);
    Height.SetQuietly(height);
    Notify(PropId::Bounds);
  }
  TRect BoundsRect() const { return {Left, Top, Left + Width, Top + Height}; }

  // A point of this control's client area in the client area of the control given, which holds it: as the
  // window shows them, or, while no window does, by the places of the controls between them.
  TPoint ClientToParent(TPoint point, const TControl& holder) const {
    return hub_.geometry != nullptr ? hub_.geometry->MapClientPoint(*this, holder, point)
                                    : ClientToParentByPlaces(point, holder);
  }
  // The same by the places of the controls between them alone.
  TPoint ClientToParentByPlaces(TPoint point, const TControl& holder) const {
    for (const TControl* control = this; control != nullptr && control != &holder; control = control->parent_)
      point = {point.x + control->Left, point.y + control->Top};
    return point;
  }

  Prop<int> Left, Top, Width, Height;
  Prop<bool> Enabled;
  Prop<bool> Visible;
  TFont Font;
  std::wstring Hint;  // shown as a tooltip when not empty

 private:
  ModelHub& hub_;
  ControlKind kind_;
  std::wstring name_;
  TControl* parent_;
};

template <class T>
Prop<T>& Prop<T>::operator=(T value) {
  value_ = std::move(value);
  owner_.Notify(id_);
  return *this;
}

inline Bounds Place(int left, int top, int width, int height) {
  return {left, top, width, height};
}

class Captioned : public TControl {
 public:
  Captioned(ModelHub& hub, ControlKind kind, std::wstring name, TControl* parent, Bounds place,
            std::wstring caption)
      : TControl(hub, kind, std::move(name), parent, place),
        Caption(*this, PropId::Caption, std::move(caption)) {}
  Prop<std::wstring> Caption;
};

enum class TAlignment { taLeftJustify, taRightJustify };

class TLabel : public Captioned {
 public:
  TLabel(ModelHub& hub, std::wstring name, TControl* parent, Bounds place, std::wstring caption)
      : Captioned(hub, ControlKind::Label, std::move(name), parent, place, std::move(caption)) {}
  TAlignment Alignment = TAlignment::taLeftJustify;
  bool WordWrap = false;
  bool IsLink = false;  // blue, underlined, hand-shaped pointer
  TMouseEvent OnMouseDown;
};

class TEdit : public TControl {
 public:
  TEdit(ModelHub& hub, std::wstring name, TControl* parent, Bounds place)
      : TControl(hub, ControlKind::Edit, std::move(name), parent, place), Text(*this, PropId::Text) {}
  Prop<std::wstring> Text;
  wchar_t PasswordChar = 0;  // every character shown as this one when set
  bool Modified = false;     // the user changed the text in the window (typed, pasted, deleted)
};

// The pictures that glyph buttons carry of their own.
enum class ButtonGlyph {
  None,
  Connect,     // a database with a lightning bolt
  ToDatabase,  // an arrow into a database
  ToFile,      // an arrow into a document
  FromFile,    // an arrow out of a document
  Reload,      // one arrow in a circle
};

// A push button; with ImageIndex it shows that image of the form's image list, with Glyph a picture of its
// own.
class TButton : public Captioned {
 public:
  TButton(ModelHub& hub, ControlKind kind, std::wstring name, TControl* parent, Bounds place,
          std::wstring caption)
      : Captioned(hub, kind, std::move(name), parent, place, std::move(caption)) {}
  int ImageIndex = -1;
  ButtonGlyph Glyph = ButtonGlyph::None;
  int Margin = -1;  // pixels before the glyph; -1 centres glyph and caption together
  TNotifyEvent OnClick;
};

class TStatusBar : public TControl {
 public:
  TStatusBar(ModelHub& hub, std::wstring name, TControl* parent, Bounds place)
      : TControl(hub, ControlKind::StatusBar, std::move(name), parent, place),
        SimpleText(*this, PropId::Text) {}
  Prop<std::wstring> SimpleText;  // the status line; the bar stays in single-text mode
};

class TPanel : public Captioned {
 public:
  TPanel(ModelHub& hub, std::wstring name, TControl* parent, Bounds place, std::wstring caption)
      : Captioned(hub, ControlKind::Panel, std::move(name), parent, place, std::move(caption)) {}
};

class TGroupBox : public Captioned {
 public:
  TGroupBox(ModelHub& hub, std::wstring name, TControl* parent, Bounds place, std::wstring caption)
      : Captioned(hub, ControlKind::GroupBox, std::move(name), parent, place, std::move(caption)) {}
};

class TTabSheet : public Captioned {
 public:
  TTabSheet(ModelHub& hub, std::wstring name, TControl* parent, std::wstring caption)
      : Captioned(hub, ControlKind::TabSheet, std::move(name), parent, Place(0, 0, 0, 0),
                  std::move(caption)) {}
};

class TPageControl : public TControl {
 public:
  TPageControl(ModelHub& hub, std::wstring name, TControl* parent, Bounds place)
      : TControl(hub, ControlKind::PageControl, std::move(name), parent, place),
        ActivePageIndex(*this, PropId::ActivePage, 0) {}
  std::vector<TTabSheet*> Pages;
  Prop<int> ActivePageIndex;
  TNotifyEvent OnChange;  // the user picked another page
  TTabSheet* ActivePage() const {
    return ActivePageIndex >= 0 && ActivePageIndex < static_cast<int>(Pages.size()) ? Pages[ActivePageIndex]
                                                                                    : nullptr;
  }
};

// A list-only drop-down: the user picks an item and never types.
class TComboBox : public TControl {
 public:
  TComboBox(ModelHub& hub, std::wstring name, TControl* parent, Bounds place)
      : TControl(hub, ControlKind::ComboBox, std::move(name), parent, place),
        Items(*this, PropId::Items),
        ItemIndex(*this, PropId::ItemIndex, -1),
        DroppedDown(*this, PropId::DroppedDown, false) {}
  Prop<std::vector<std::wstring>> Items;
  Prop<int> ItemIndex;
  Prop<bool> DroppedDown;
  TNotifyEvent OnClick;  // the user picked an item, by mouse or keyboard
  TKeyEvent OnKeyDown;
  // The chosen item, or the empty text when none is chosen.
  std::wstring Text() const {
    const auto& items = Items.get();
    return ItemIndex >= 0 && ItemIndex < static_cast<int>(items.size()) ? items[ItemIndex] : std::wstring();
  }
};

}  // namespace kavel
