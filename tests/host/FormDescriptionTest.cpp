// The window's description: which handler each event of each control runs, the order in which the keyboard
// moves the focus, and the pictures of the buttons. The real window only raises the events it finds here.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/Error.h"
#include "support/FormFixture.h"
#include "transport/TransportFolders.h"

namespace kavel::test {
namespace {

// Everything a run can show: the ports' calls, every change of the model, what was drawn and what escaped,
// in one order.
class Trace : public ModelObserver, public TCanvas {
 public:
  // Holding a reference rather than a copy puts model changes and drawing into the same list as
  // the ports' calls, so their relative order can be compared.
  explicit Trace(CallLog& log) : log_(log) {}
  void Changed(TControl& control, PropId what) override {
    // The property goes in as its number and the new value is left out: two changes of one
    // property on one control give the same entry whatever was written.
    log_.Add(L"changed " + control.Name() + L" " + std::to_wstring(static_cast<int>(what)));
  }
  void DrawCheckBox(const TRect& box, bool checked) override {
    // Only the box's left top corner is noted, not its size. With kCheckCell and a cell holding
    // "1" the entry reads "check box at 71,22 checked".
    log_.Add(L"check box at " + std::to_wstring(box.left) + L"," + std::to_wstring(box.top) +
             (checked ? L" checked" : L" clear"));
  }

 private:
  CallLog& log_;
};

// A window in a state where every handler has something to do: both transport folders with a file, a
// connection, one loaded profile row, the drop-down shown over a name cell.
class Stand : public FakePlatform {
 public:
  Stand() {
    fileSystem.AddFolder(ImportDir);
    fileSystem.AddFolder(ExportDir);
    fileSystem.AddFile(ImportDir + L"a.dat", CalendarTime{2021, 4, 5, 9, 0, 0, 0});
    connection.open = true;
    query.table.push_back({L"12", 1, L"Zebra", 0, L"Штрих", 2, L"Мера"});
    form.ScanersList = L",Honeywell,Zebra";
    const std::vector<std::wstring> row{L"7", L"1", L"Honeywell", L"0", L"АТОЛ", L"Выкл.", L""};
    // Cells takes the column first and the row second; row 0 holds the headers, so the profile
    // goes into row 1.
    for (int col = 0; col < 7; ++col) form.StringGrid1.Cells[col][1] = row[col];
    form.StringGrid1.SetCurrentCell(2, 1);
    form.cbx1.Items = {L"", L"Honeywell", L"Zebra"};
    // Item 2 is "Zebra" while the current cell holds "Honeywell", so a pick has a different text
    // to write.
    form.cbx1.ItemIndex = 2;
    form.cbx1.Visible = true;
    // The observer is attached only after the model is filled, so the filling above is not
    // reported to it.
    form.Model().observer = &trace;
    form.StringGrid1.View.Canvas = &trace;
    // Clearing comes last, so that a run returns nothing but what its own action caused.
    log.entries.clear();
  }
  // Members are destroyed in reverse order, the trace before the form. Detaching the observer here
  // keeps the form from reporting to a destroyed trace while it goes down.
  ~Stand() { form.Model().observer = nullptr; }

  // Runs one action and returns a copy of the log, which stays valid when the stand was a
  // temporary. An exception becomes the last entry instead of ending the test, so handlers that
  // throw are compared like the others. Error has its own clause first because its message belongs
  // in the entry; from other standard exceptions only the fact is kept.
  std::vector<std::wstring> Run(const std::function<void(TForm1&)>& action) {
    try {
      action(form);
    } catch (const Error& error) {
      log.Add(L"escaped " + error.Message());
    } catch (const std::exception&) {
      log.Add(L"escaped");
    }
    return log.entries;
  }

  TForm1 form{nullptr, ports};

 private:
  // Declared after the form, yet already built when the constructor's body hands its address to
  // the model.
  Trace trace{log};
};

// The middle in whole pixels, in the grid's client coordinates. A cell spanning 69 to 87 across
// and 19 to 37 down gives 78,28.
TPoint CentreOf(const TStringGrid& grid, int col, int row) {
  const TRect cell = grid.CellRect(col, row);
  return {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
}

// Each event with a handler: how the window raises it, and the handler it must reach.
struct Wire {
  // Must be spelled exactly as AssignedEvents composes it, control name, dot, event name, because
  // the two sets are compared as text.
  const wchar_t* event;
  // Goes through the control's event member, while the handler below calls the form's method
  // directly. Both must pass the same sender and arguments, or the traces could differ for a
  // reason other than the wiring.
  std::function<void(TForm1&)> raise;
  std::function<void(TForm1&)> handler;
};

const TRect kCheckCell{69, 19, 87, 37};

const std::vector<Wire>& Wires() {
  static const std::vector<Wire> wires{
      {L"Form1.OnCloseQuery",
       [](TForm1& f) {
         bool canClose = true;
         f.OnCloseQuery(&f, canClose);
         if (!canClose) throw Error(L"refused");
       },
       [](TForm1& f) {
         bool canClose = true;
         f.FormCloseQuery(&f, canClose);
         if (!canClose) throw Error(L"refused");
       }},
      {L"BitBtn1.OnClick", [](TForm1& f) { f.BitBtn1.OnClick(&f.BitBtn1); },
       [](TForm1& f) { f.BitBtn1Click(&f.BitBtn1); }},
      {L"cbx1.OnClick", [](TForm1& f) { f.cbx1.OnClick(&f.cbx1); }, [](TForm1& f) { f.cbx1Click(&f.cbx1); }},
      {L"PageControl1.OnChange", [](TForm1& f) { f.PageControl1.OnChange(&f.PageControl1); },
       [](TForm1& f) { f.PageControl1Change(&f.PageControl1); }},
      {L"Label10.OnMouseDown",
       [](TForm1& f) { f.Label10.OnMouseDown(&f.Label10, TMouseButton::mbLeft, ssLeft, 3, 4); },
       [](TForm1& f) { f.Label10MouseDown(&f.Label10, TMouseButton::mbLeft, ssLeft, 3, 4); }},
      {L"Label11.OnMouseDown",
       [](TForm1& f) { f.Label11.OnMouseDown(&f.Label11, TMouseButton::mbLeft, ssLeft, 3, 4); },
       [](TForm1& f) { f.Label11MouseDown(&f.Label11, TMouseButton::mbLeft, ssLeft, 3, 4); }},
      {L"Button1.OnClick", [](TForm1& f) { f.Button1.OnClick(&f.Button1); },
       [](TForm1& f) { f.Button1Click(&f.Button1); }},
      {L"Button2.OnClick", [](TForm1& f) { f.Button2.OnClick(&f.Button2); },
       [](TForm1& f) { f.Button2Click(&f.Button2); }},
      {L"Button3.OnClick", [](TForm1& f) { f.Button3.OnClick(&f.Button3); },
       [](TForm1& f) { f.Button3Click(&f.Button3); }},
      {L"StringGrid1.OnDrawCell",
       [](TForm1& f) { f.StringGrid1.OnDrawCell(&f.StringGrid1, 1, 1, kCheckCell, 0); },
       [](TForm1& f) { f.StringGrid1DrawCell(&f.StringGrid1, 1, 1, kCheckCell, 0); }},
      // Over a name cell: the point's two coordinates swapped would lie outside every row.
      {L"StringGrid1.OnMouseUp",
       [](TForm1& f) {
         const TPoint at = CentreOf(f.StringGrid1, 2, 1);
         f.StringGrid1.OnMouseUp(&f.StringGrid1, TMouseButton::mbLeft, ssShift, at.x, at.y);
       },
       [](TForm1& f) {
         const TPoint at = CentreOf(f.StringGrid1, 2, 1);
         f.StringGrid1MouseUp(&f.StringGrid1, TMouseButton::mbLeft, ssShift, at.x, at.y);
       }},
      {L"StringGrid1.OnMouseMove", [](TForm1& f) { f.StringGrid1.OnMouseMove(&f.StringGrid1, 0, 5, 6); },
       [](TForm1& f) { f.StringGrid1MouseMove(&f.StringGrid1, 0, 5, 6); }},
      // Space on the scanner's check cell: a toggle, which no other wire makes.
      {L"StringGrid1.OnKeyDown",
       [](TForm1& f) {
         VirtualKey key = vkSpace;
         f.StringGrid1.SetCurrentCell(1, 1);
         f.StringGrid1.OnKeyDown(&f.StringGrid1, key, 0);
       },
       [](TForm1& f) {
         VirtualKey key = vkSpace;
         f.StringGrid1.SetCurrentCell(1, 1);
         f.StringGrid1KeyDown(&f.StringGrid1, key, 0);
       }},
      {L"cbx1.OnKeyDown",
       [](TForm1& f) {
         VirtualKey key = vkEscape;
         f.cbx1.OnKeyDown(&f.cbx1, key, 0);
       },
       [](TForm1& f) {
         VirtualKey key = vkEscape;
         f.cbx1KeyDown(&f.cbx1, key, 0);
       }},
      {L"BitBtn5.OnClick", [](TForm1& f) { f.BitBtn5.OnClick(&f.BitBtn5); },
       [](TForm1& f) { f.BitBtn5Click(&f.BitBtn5); }},
      {L"BitBtn2.OnClick", [](TForm1& f) { f.BitBtn2.OnClick(&f.BitBtn2); },
       [](TForm1& f) { f.BitBtn2Click(&f.BitBtn2); }},
  };
  return wires;
}

// The events of every control of the form that have a handler, as "Control.Event".
std::set<std::wstring> AssignedEvents(TForm1& form) {
  // A set, because the order of the controls in the model does not matter to the comparison.
  std::set<std::wstring> events;
  const auto note = [&events](const TControl& control, const wchar_t* event, bool assigned) {
    if (assigned) events.insert(control.Name() + L"." + event);
  };
  for (const TControl* control : form.Model().controls) {
    // The casts are separate tests, not an else chain, so a control is asked about the events of
    // each listed class it belongs to. An event of a new kind has to be added here to be counted.
    if (const auto* button = dynamic_cast<const TButton*>(control))
      note(*control, L"OnClick", !!button->OnClick);
    if (const auto* label = dynamic_cast<const TLabel*>(control))
      note(*control, L"OnMouseDown", !!label->OnMouseDown);
    if (const auto* combo = dynamic_cast<const TComboBox*>(control)) {
      note(*control, L"OnClick", !!combo->OnClick);
      note(*control, L"OnKeyDown", !!combo->OnKeyDown);
    }
    if (const auto* pages = dynamic_cast<const TPageControl*>(control))
      note(*control, L"OnChange", !!pages->OnChange);
    if (const auto* grid = dynamic_cast<const TStringGrid*>(control)) {
      note(*control, L"OnDrawCell", !!grid->OnDrawCell);
      note(*control, L"OnMouseUp", !!grid->OnMouseUp);
      note(*control, L"OnMouseMove", !!grid->OnMouseMove);
      note(*control, L"OnKeyDown", !!grid->OnKeyDown);
    }
    // Form1.OnCloseQuery can match its wire only because the form itself is among the model's
    // controls.
    if (const auto* window = dynamic_cast<const TForm*>(control))
      note(*control, L"OnCloseQuery", !!window->OnCloseQuery);
  }
  return events;
}

TEST(FormDescriptionTest, EachEventRunsItsOwnHandler) {
  std::vector<std::vector<std::wstring>> handlerTraces;
  for (const Wire& wire : Wires()) {
    SCOPED_TRACE(testing::Message() << wire.event);
    // Each run gets a fresh stand, so nothing one handler changes can reach the next run.
    const std::vector<std::wstring> handlerTrace = Stand().Run(wire.handler);
    // Two empty traces would be equal and prove nothing about the wiring.
    EXPECT_FALSE(handlerTrace.empty());
    EXPECT_EQ(Stand().Run(wire.raise), handlerTrace);
    handlerTraces.push_back(handlerTrace);
  }
  // Every handler leaves a trace of its own, so a crossed wire cannot pass for a straight one.
  for (size_t i = 0; i < handlerTraces.size(); ++i) {
    // Compares each pair once; the 16 wires make 120 pairs.
    for (size_t j = i + 1; j < handlerTraces.size(); ++j)
      EXPECT_NE(handlerTraces[i], handlerTraces[j]) << Wires()[i].event << " and " << Wires()[j].event;
  }
}

TEST(FormDescriptionTest, NoOtherEventHasAHandler) {
  Stand stand;
  std::set<std::wstring> wired;
  for (const Wire& wire : Wires()) wired.insert(wire.event);
  // Equality works both ways: a wire without a handler fails, and so does a handler without a
  // wire. BitBtn3 and BitBtn4 have no wire, so they must have no OnClick.
  EXPECT_EQ(AssignedEvents(stand.form), wired);
}

TEST(FormDescriptionTest, TheKeyboardVisitsTheControlsInTheFormsOrder) {
  Stand stand;
  std::vector<std::wstring> order;
  for (const TControl* control : stand.form.TabOrder) order.push_back(control->Name());
  EXPECT_EQ(order,
            (std::vector<std::wstring>{L"IndexEdit", L"PassSaEdit", L"BitBtn1", L"ServerEdit", L"cbx1",
                                       L"PageControl1", L"Button1", L"Button2", L"Button3", L"StringGrid1",
                                       L"BitBtn5", L"BitBtn4", L"BitBtn2", L"BitBtn3"}));
}

TEST(FormDescriptionTest, EachButtonShowsItsOwnPicture) {
  struct Picture {
    const wchar_t* button;
    ButtonGlyph glyph;
    int image;
  };
  const Picture pictures[] = {
      {L"BitBtn1", ButtonGlyph::Connect, -1}, {L"BitBtn2", ButtonGlyph::ToDatabase, -1},
      {L"BitBtn3", ButtonGlyph::ToFile, -1},  {L"BitBtn4", ButtonGlyph::FromFile, -1},
      {L"BitBtn5", ButtonGlyph::Reload, -1},  {L"Button1", ButtonGlyph::None, 0},
      {L"Button2", ButtonGlyph::None, 1},     {L"Button3", ButtonGlyph::None, 2},
  };
  Stand stand;
  for (const TControl* control : stand.form.Model().controls) {
    const auto* button = dynamic_cast<const TButton*>(control);
    if (button == nullptr) continue;
    const auto picture = std::find_if(std::begin(pictures), std::end(pictures),
                                      [button](const Picture& p) { return button->Name() == p.button; });
    ASSERT_NE(picture, std::end(pictures)) << button->Name();
    EXPECT_EQ(button->Glyph, picture->glyph) << picture->button;
    EXPECT_EQ(button->ImageIndex, picture->image) << picture->button;
  }
}

}  // namespace
}  // namespace kavel::test
