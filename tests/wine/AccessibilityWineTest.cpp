// The real window as a screen reader reads it (MSAA, in this process): the profile grid as a table of rows of
// named cells with their values, check states, places, neighbours and default actions, the events that follow
// its changes, its objects after the window has gone, and the folder links as links.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>
#include <utility>
#include <vector>

#include "fakes/FakePlatform.h"
#include "transport/TransportFolders.h"
#include "ui/win32/accessibility/ComRef.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::test {
namespace {

using win32::ComRef;

// MSAA methods take the child they are asked about as a VARIANT. CHILDID_SELF, which is 0, asks
// the object about itself; ids from 1 upwards name its children.
VARIANT ChildId(LONG id) {
  VARIANT child{};
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// Takes over the string: copies the text, then frees the BSTR, so the caller must not touch it
// again. A null BSTR reads as an empty string, and SysFreeString accepts null.
std::wstring Taken(BSTR text) {
  std::wstring taken = text != nullptr ? text : L"";
  ::SysFreeString(text);
  return taken;
}

// Each reading of one object; a missing object reads as "<none>".
std::wstring Name(IAccessible* object) {
  if (object == nullptr) return L"<none>";
  BSTR text = nullptr;
  // The result code is dropped on purpose of brevity: a call that fails and leaves the text null
  // reads as "". A test that has to tell failure from an empty text calls the method itself, as
  // the one about closed windows does.
  object->get_accName(ChildId(CHILDID_SELF), &text);
  return Taken(text);
}

std::wstring Value(IAccessible* object) {
  if (object == nullptr) return L"<none>";
  BSTR text = nullptr;
  object->get_accValue(ChildId(CHILDID_SELF), &text);
  return Taken(text);
}

std::wstring DefaultAction(IAccessible* object) {
  if (object == nullptr) return L"<none>";
  BSTR text = nullptr;
  object->get_accDefaultAction(ChildId(CHILDID_SELF), &text);
  return Taken(text);
}

// A number answer, or -1.
LONG NumberIn(HRESULT result, const VARIANT& answer) {
  // As a state, -1 has every bit set. A check that a bit is clear therefore fails for a missing
  // object, but a check that a bit is set would pass, so assert that the object exists first.
  return SUCCEEDED(result) && answer.vt == VT_I4 ? answer.lVal : -1;
}

LONG Role(IAccessible* object) {
  VARIANT answer{};
  // The answer goes to NumberIn by reference, so it is read inside that function, after the call
  // has filled it. Passed by value it could be copied before the call, as the order in which
  // arguments are evaluated is not fixed.
  return object == nullptr ? -1 : NumberIn(object->get_accRole(ChildId(CHILDID_SELF), &answer), answer);
}

LONG State(IAccessible* object) {
  VARIANT answer{};
  return object == nullptr ? -1 : NumberIn(object->get_accState(ChildId(CHILDID_SELF), &answer), answer);
}

LONG ChildCount(IAccessible* object) {
  long count = -1;
  if (object != nullptr) object->get_accChildCount(&count);
  return count;
}

// Consumes the caller's reference: QueryInterface adds one for the returned ComRef, then the
// IDispatch one is released. Null, or an object without IAccessible, gives an empty ComRef.
ComRef<IAccessible> FromDispatch(IDispatch* dispatch) {
  ComRef<IAccessible> object;
  if (dispatch != nullptr) {
    dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(object.Put()));
    dispatch->Release();
  }
  return object;
}

// The child object with the 1-based child id.
ComRef<IAccessible> Child(IAccessible* object, LONG id) {
  IDispatch* child = nullptr;
  // A refused child id leaves the pointer null, which comes back as an empty ComRef that the
  // callers can assert on.
  if (object != nullptr) object->get_accChild(ChildId(id), &child);
  return FromDispatch(child);
}

// The object that a VARIANT answer names: itself for CHILDID_SELF, nothing when it is empty.
ComRef<IAccessible> ObjectIn(VARIANT& answer, IAccessible* self) {
  // The reference inside the VARIANT is used up here. The caller must not clear the VARIANT or
  // read its pointer afterwards, though it may pass it to another call to be filled again.
  if (answer.vt == VT_DISPATCH) return FromDispatch(answer.pdispVal);
  if (answer.vt == VT_I4 && answer.lVal == CHILDID_SELF) {
    // The returned ComRef needs a reference of its own, since the caller goes on holding the one
    // it has.
    self->AddRef();
    return ComRef<IAccessible>(self);
  }
  return {};
}

ComRef<IAccessible> Navigate(IAccessible* object, LONG direction) {
  VARIANT end{};
  if (object == nullptr) return {};
  // With nothing in that direction the VARIANT stays VT_EMPTY, and ObjectIn turns that into an
  // empty ComRef.
  object->accNavigate(direction, ChildId(CHILDID_SELF), &end);
  return ObjectIn(end, object);
}

// As left, top, right, bottom.
std::vector<long> Location(IAccessible* object) {
  // accLocation answers with a size, while Corners gives edges, so the size is added to the
  // origin: left 10 and width 30 give right 40. A missing object reads as four zeros.
  long left = 0, top = 0, width = 0, height = 0;
  if (object != nullptr) object->accLocation(&left, &top, &width, &height, ChildId(CHILDID_SELF));
  return {left, top, left + width, top + height};
}

std::vector<long> Corners(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

// What a screen reader records of the events of one process: which event, on which window, naming which
// child.
struct Event {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
  // Lets a whole list of events be compared at once, as the reload check does.
  bool operator==(const Event&) const = default;
};

// The hook's procedure has no argument of the caller's own: the one recorder of the test is found here.
std::vector<Event>* recorded = nullptr;

void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
  if (recorded != nullptr) recorded->push_back({event, window, object, child});
}

// Listens from construction to destruction. One at a time: the constructor points the global at
// its own list, and a second recorder would take the events away from the first.
class EventRecorder {
 public:
  // The range runs from EVENT_OBJECT_REORDER to EVENT_OBJECT_VALUECHANGE, which also takes in
  // focus, selection and state changes. Out-of-context events are queued to this thread and
  // delivered while it handles messages, so a test has to pump before it reads them; this is also
  // why no lock is needed.
  EventRecorder()
      : hook_(::SetWinEventHook(EVENT_OBJECT_REORDER, EVENT_OBJECT_VALUECHANGE, nullptr, &RecordEvent,
                                ::GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT)) {
    recorded = &events;
  }
  // A copy would unhook the same hook twice, and the global would still point at the first
  // object's list.
  EventRecorder(const EventRecorder&) = delete;
  EventRecorder& operator=(const EventRecorder&) = delete;
  ~EventRecorder() {
    // Cleared before the unhooking, so that no callback can write to a list that is being
    // destroyed.
    recorded = nullptr;
    if (hook_ != nullptr) ::UnhookWinEvent(hook_);
  }
  bool Hooked() const { return hook_ != nullptr; }
  // The events of one kind, in their order.
  std::vector<Event> Of(DWORD event) const {
    std::vector<Event> found;
    for (const Event& e : events) {
      if (e.event == event) found.push_back(e);
    }
    return found;
  }

  std::vector<Event> events;

 private:
  HWINEVENTHOOK hook_;
};

class AccessibilityTest : public RealWindowTest<FakePlatform> {
 protected:
  // The COM apartment must exist before any accessible object is asked for. SUCCEEDED also accepts
  // S_FALSE, the answer when this thread had been initialised already.
  void SetUp() override { ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))); }
  void TearDown() override {
    // The window goes first, so that whatever it holds of COM is let go while COM is still
    // initialised. The tests' own ComRefs are locals and are gone by now.
    window_.Close();
    ::CoUninitialize();
  }

  // Connected, two profiles loaded, the profile page shown.
  void OpenLoaded() {
    // The second profile has two empty names and a 0 in the sixth column, so the tests also meet
    // cells without a value and the cell that shows "Выкл.".
    query.table = {
        {L"680011-01", 1, L"Honeywell Voyager 1450g", 0, L"АТОЛ 30Ф", 2, L"МЕРА ВП 3-30"},
        {L"680011-02", 0, L"Datalogic QuickScan", 1, L"", 0, L""},
    };
    ::SetCursorPos(0, 0);  // pointer movements over the grid would close the drop-down
    form_ = &window_.Open();
    ::SendMessageW(Hwnd(form_->BitBtn1), BM_CLICK, 0, 0);
    test::ClickTab(Hwnd(form_->PageControl1), 1);
    Pump();
  }
  HWND Grid() const { return Hwnd(form_->StringGrid1); }

  // AccessibleObjectFromWindow asks the window for its own object and falls back to the system's
  // standard one. Success alone therefore does not show that the window has its own; the role
  // does.
  static ComRef<IAccessible> ClientObject(HWND window) {
    ComRef<IAccessible> object;
    const HRESULT result =
        ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                     reinterpret_cast<void**>(object.Put()));
    EXPECT_EQ(result, S_OK);
    return object;
  }
  // The cell's object as a screen reader walks to it: the grid, the row, the cell.
  ComRef<IAccessible> CellObject(int col, int row) {
    ComRef<IAccessible> grid = ClientObject(Grid());
    if (!grid) return {};
    // Grid rows and columns count from 0, child ids from 1. Cell 3, 2 is thus child 4 of the
    // grid's child 3, and child 1 of the grid is the header row.
    ComRef<IAccessible> line = Child(grid.Get(), row + 1);
    return line ? Child(line.Get(), col + 1) : ComRef<IAccessible>();
  }
  // The object that an event names, as a screen reader finds it.
  static ComRef<IAccessible> EventObject(const Event& e) {
    ComRef<IAccessible> object;
    VARIANT child{};
    // The three values go back exactly as the event carried them, so this also tests that the grid
    // can resolve the child ids it puts into its events.
    if (FAILED(::AccessibleObjectFromEvent(e.window, static_cast<DWORD>(e.object),
                                           static_cast<DWORD>(e.child), object.Put(), &child)))
      return {};
    EXPECT_EQ(child.vt, VT_I4);
    // The answer must be the cell's own object, not a parent together with a child id; otherwise
    // the readings above, which ask about CHILDID_SELF, would describe the wrong thing.
    EXPECT_EQ(child.lVal, CHILDID_SELF);
    return object;
  }
  // A key to the control that has the focus.
  void Press(WPARAM key) {
    // Read once, so that both messages go to the same window even if the key moves the focus. They
    // are posted to pass through the message loop; the 3 shifted by 30 sets the bits that mark a
    // key as previously down and now released.
    HWND focus = ::GetFocus();
    ::PostMessageW(focus, WM_KEYDOWN, key, 1);
    ::PostMessageW(focus, WM_KEYUP, key, 1 | LPARAM{3} << 30);
    Pump();
  }
};

TEST_F(AccessibilityTest, TheGridIsATableOfRowsOfCellsNamedByTheirHeaders) {
  OpenLoaded();
  ComRef<IAccessible> grid = ClientObject(Grid());
  ASSERT_TRUE(grid);
  EXPECT_EQ(Role(grid.Get()), ROLE_SYSTEM_TABLE);
  EXPECT_EQ(Name(grid.Get()), L"Переферия");
  // The header row and the two profiles.
  EXPECT_EQ(ChildCount(grid.Get()), 3);
  RECT client{};
  ::GetClientRect(Grid(), &client);
  ::MapWindowPoints(Grid(), nullptr, reinterpret_cast<POINT*>(&client), 2);
  EXPECT_EQ(Location(grid.Get()), Corners(client));

  const wchar_t* rows[] = {L"Номер окна", L"680011-01", L"680011-02"};
  for (LONG row = 0; row < 3; ++row) {
    ComRef<IAccessible> line = Child(grid.Get(), row + 1);
    ASSERT_TRUE(line) << row;
    EXPECT_EQ(Role(line.Get()), ROLE_SYSTEM_ROW);
    EXPECT_EQ(Name(line.Get()), rows[row]);
    EXPECT_EQ(ChildCount(line.Get()), 7);
  }

  struct Case {
    int col, row;
    LONG role;
    const wchar_t* name;
    const wchar_t* value;
    bool checked;
  };
  // A body cell's name is its header, a colon and its value, or the header alone when the value is
  // empty, as at 4, 2. Check boxes give "1" or "0" as their value besides the checked state.
  const Case cases[] = {
      {0, 0, ROLE_SYSTEM_COLUMNHEADER, L"Номер окна", L"Номер окна", false},
      {5, 0, ROLE_SYSTEM_COLUMNHEADER, L"Версия прошивки весов", L"Версия прошивки весов", false},
      {0, 1, ROLE_SYSTEM_CELL, L"Номер окна: 680011-01", L"680011-01", false},
      {1, 1, ROLE_SYSTEM_CHECKBUTTON, L"Вкл/Выкл Сканер: 1", L"1", true},
      {3, 1, ROLE_SYSTEM_CHECKBUTTON, L"Вкл/Выкл ККМ: 0", L"0", false},
      {2, 2, ROLE_SYSTEM_CELL, L"Сканер Имя: Datalogic QuickScan", L"Datalogic QuickScan", false},
      {4, 2, ROLE_SYSTEM_CELL, L"ККМ Имя", L"", false},
      {5, 1, ROLE_SYSTEM_CELL, L"Версия прошивки весов: 2", L"2", false},
      {5, 2, ROLE_SYSTEM_CELL, L"Версия прошивки весов: Выкл.", L"Выкл.", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    ComRef<IAccessible> cell = CellObject(c.col, c.row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(Role(cell.Get()), c.role);
    EXPECT_EQ(Name(cell.Get()), c.name);
    EXPECT_EQ(Value(cell.Get()), c.value);
    EXPECT_EQ((State(cell.Get()) & STATE_SYSTEM_CHECKED) != 0, c.checked);
    EXPECT_EQ(DefaultAction(cell.Get()), c.role == ROLE_SYSTEM_CHECKBUTTON ? L"Переключить" : L"");
    // In screen pixels, where the grid shows it.
    RECT shown{};
    // The grid answers in its client coordinates, column in the low word and row in the high one.
    // The mapping to the screen has to come before the comparison with accLocation.
    ASSERT_TRUE(::SendMessageW(Grid(), win32::KGM_CELLRECT, MAKEWPARAM(c.col, c.row),
                               reinterpret_cast<LPARAM>(&shown)));
    ::MapWindowPoints(Grid(), nullptr, reinterpret_cast<POINT*>(&shown), 2);
    EXPECT_EQ(Location(cell.Get()), Corners(shown));
  }
}

TEST_F(AccessibilityTest, TheCurrentCellIsFocusedAndSelectedAndEveryCellHasItsNeighboursAndItsPlace) {
  OpenLoaded();
  ::SetFocus(Grid());
  // The walk starts at 0, 1, the first profile's first cell: two steps right and one down.
  Press(VK_RIGHT);
  Press(VK_RIGHT);
  Press(VK_DOWN);  // the current cell is 2, 2
  ComRef<IAccessible> grid = ClientObject(Grid());
  ASSERT_TRUE(grid);
  EXPECT_NE(State(grid.Get()) & STATE_SYSTEM_FOCUSED, 0);
  VARIANT focused{};
  // The grid names its focused cell as an object, which ObjectIn unpacks; the grid itself would
  // come back for CHILDID_SELF, and the name below rules that out.
  ASSERT_EQ(grid->get_accFocus(&focused), S_OK);
  ComRef<IAccessible> current = ObjectIn(focused, grid.Get());
  ASSERT_TRUE(current);
  EXPECT_EQ(Name(current.Get()), L"Сканер Имя: Datalogic QuickScan");
  const LONG both = STATE_SYSTEM_FOCUSED | STATE_SYSTEM_SELECTED;
  EXPECT_EQ(State(current.Get()) & both, both);
  EXPECT_EQ(State(CellObject(2, 1).Get()) & both, 0);
  EXPECT_EQ(State(CellObject(2, 0).Get()) & (both | STATE_SYSTEM_FOCUSABLE),
            0);  // the header is no cell to choose

  struct Step {
    LONG direction;
    const wchar_t* name;  // empty: nothing there
  };
  // From 2, 2: the last row has nothing below it, next means the same as right, and a cell has no
  // children.
  for (const Step& s : {Step{NAVDIR_UP, L"Сканер Имя: Honeywell Voyager 1450g"}, Step{NAVDIR_DOWN, L""},
                        Step{NAVDIR_LEFT, L"Вкл/Выкл Сканер: 0"}, Step{NAVDIR_RIGHT, L"Вкл/Выкл ККМ: 1"},
                        Step{NAVDIR_NEXT, L"Вкл/Выкл ККМ: 1"}, Step{NAVDIR_FIRSTCHILD, L""}}) {
    ComRef<IAccessible> beside = Navigate(current.Get(), s.direction);
    EXPECT_EQ(beside ? Name(beside.Get()) : L"", s.name) << s.direction;
  }
  // Two steps up from 2, 2 lead through 2, 1 to 2, 0. The object in between is a temporary that
  // lives until the whole expression is done.
  ComRef<IAccessible> header = Navigate(Navigate(current.Get(), NAVDIR_UP).Get(), NAVDIR_UP);
  ASSERT_TRUE(header);
  EXPECT_EQ(Role(header.Get()), ROLE_SYSTEM_COLUMNHEADER);
  EXPECT_FALSE(Navigate(header.Get(), NAVDIR_UP));
  ComRef<IAccessible> lastRow = Navigate(grid.Get(), NAVDIR_LASTCHILD);
  ASSERT_TRUE(lastRow);
  EXPECT_EQ(Name(lastRow.Get()), L"680011-02");
  EXPECT_EQ(Name(Navigate(lastRow.Get(), NAVDIR_FIRSTCHILD).Get()), L"Номер окна: 680011-02");
  EXPECT_EQ(Name(Navigate(lastRow.Get(), NAVDIR_UP).Get()), L"680011-01");

  // What lies under a point of the screen: the row, then the cell in it.
  const std::vector<long> place = Location(CellObject(4, 1).Get());
  // The middle of the cell, so that rounding at an edge cannot land the point in a neighbour.
  const long x = (place[0] + place[2]) / 2, y = (place[1] + place[3]) / 2;
  VARIANT hit{};
  ASSERT_EQ(grid->accHitTest(x, y, &hit), S_OK);
  ComRef<IAccessible> row = ObjectIn(hit, grid.Get());
  ASSERT_TRUE(row);
  EXPECT_EQ(Name(row.Get()), L"680011-01");
  // The hit test goes one level at a time: the grid answers with a row, and that row with a cell.
  // The VARIANT can be reused because ObjectIn has taken the row's reference.
  ASSERT_EQ(row->accHitTest(x, y, &hit), S_OK);
  ComRef<IAccessible> cell = ObjectIn(hit, row.Get());
  ASSERT_TRUE(cell);
  EXPECT_EQ(Name(cell.Get()), L"ККМ Имя: АТОЛ 30Ф");
  // A point far to the left of the grid, for which the answer is S_FALSE and no object is read.
  EXPECT_EQ(grid->accHitTest(place[0] - 4000, y, &hit), S_FALSE);

  // A screen reader may choose the current cell itself.
  ASSERT_EQ(cell->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, ChildId(CHILDID_SELF)), S_OK);
  // The grid reports its current cell with the column in the low word and the row in the high one,
  // so the selection did move it from 2, 2 to 4, 1.
  EXPECT_EQ(::SendMessageW(Grid(), win32::KGM_GETCURRENTCELL, 0, 0), MAKELRESULT(4, 1));
  EXPECT_EQ(State(cell.Get()) & both, both);
}

// A screen reader's "first" and "last cell of the row", on the header row and on the profiles.
TEST_F(AccessibilityTest, ARowsFirstAndLastChildAreItsFirstAndLastCells) {
  OpenLoaded();
  ComRef<IAccessible> grid = ClientObject(Grid());
  ASSERT_TRUE(grid);
  struct Case {
    LONG row;
    const wchar_t* first;
    const wchar_t* last;
  };
  const Case cases[] = {{0, L"Номер окна", L"Весы Имя"},
                        {1, L"Номер окна: 680011-01", L"Весы Имя: МЕРА ВП 3-30"},
                        {2, L"Номер окна: 680011-02", L"Весы Имя"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "row " << c.row);
    ComRef<IAccessible> line = Child(grid.Get(), c.row + 1);
    ASSERT_TRUE(line);
    ComRef<IAccessible> first = Navigate(line.Get(), NAVDIR_FIRSTCHILD);
    ComRef<IAccessible> last = Navigate(line.Get(), NAVDIR_LASTCHILD);
    EXPECT_EQ(Name(first.Get()), c.first);
    EXPECT_EQ(Name(last.Get()), c.last);
    // Compares places as well as names: the last child must be the same cell as the one whose id
    // equals the child count, here 7.
    EXPECT_EQ(Location(last.Get()), Location(Child(line.Get(), ChildCount(line.Get())).Get()));
  }
}

TEST_F(AccessibilityTest, TheDefaultActionTogglesAsAClickDoesAndObjectsOutliveTheWindowSafely) {
  OpenLoaded();
  // Fetched once and kept through the toggle and the closing. The readings after the toggle show
  // that the object asks the grid each time and keeps no copy of the old value.
  ComRef<IAccessible> check = CellObject(3, 2);
  ASSERT_TRUE(check);
  EXPECT_NE(State(check.Get()) & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(check->accDoDefaultAction(ChildId(CHILDID_SELF)), S_OK);
  Pump();
  EXPECT_EQ(CellText(Grid(), 3, 2), L"0");
  EXPECT_EQ(State(check.Get()) & STATE_SYSTEM_CHECKED, 0);
  EXPECT_EQ(Name(check.Get()), L"Вкл/Выкл ККМ: 0");
  ComRef<IAccessible> name = CellObject(2, 2);
  // A plain cell has no default action, in line with the empty text that DefaultAction reads for
  // it.
  EXPECT_EQ(name->accDoDefaultAction(ChildId(CHILDID_SELF)), DISP_E_MEMBERNOTFOUND);

  // A row that a load took away, and then the whole window gone.
  ComRef<IAccessible> grid = ClientObject(Grid());
  // Child 3 is grid row 2, the second profile, which is the one dropped from the table next.
  ComRef<IAccessible> row = Child(grid.Get(), 3);
  query.table.pop_back();
  ::SendMessageW(Hwnd(form_->BitBtn5), BM_CLICK, 0, 0);
  Pump();
  BSTR text = nullptr;
  // Two failures are told apart: E_FAIL while the window lives but the row is gone,
  // RPC_E_DISCONNECTED once the window itself is closed. The references held here keep the objects
  // alive in both cases.
  EXPECT_EQ(row->get_accName(ChildId(CHILDID_SELF), &text), E_FAIL);
  EXPECT_EQ(text, nullptr);
  window_.Close();
  EXPECT_EQ(grid->get_accName(ChildId(CHILDID_SELF), &text), RPC_E_DISCONNECTED);
  EXPECT_EQ(check->accDoDefaultAction(ChildId(CHILDID_SELF)), RPC_E_DISCONNECTED);
  // Starts at a value that cannot be the answer, so the 0 below shows that the failing call still
  // wrote its output.
  long count = 5;
  EXPECT_EQ(grid->get_accChildCount(&count), RPC_E_DISCONNECTED);
  EXPECT_EQ(count, 0);
}

TEST_F(AccessibilityTest, EventsFollowTheCurrentCellTogglesPicksAndLoads) {
  OpenLoaded();
  EventRecorder recorder;
  ASSERT_TRUE(recorder.Hooked());
  ::SetFocus(Grid());
  Pump();
  // Giving the grid the focus raises events of its own; they are dropped so that the counts below
  // belong to the key alone.
  recorder.events.clear();

  Press(VK_RIGHT);  // to the scanner's check box of the first profile
  const std::vector<Event> focus = recorder.Of(EVENT_OBJECT_FOCUS);
  const std::vector<Event> selection = recorder.Of(EVENT_OBJECT_SELECTION);
  ASSERT_EQ(focus.size(), 1u);
  ASSERT_EQ(selection.size(), 1u);
  EXPECT_EQ(focus[0].window, Grid());
  EXPECT_EQ(focus[0].object, OBJID_CLIENT);
  // Focus and selection must name the same cell.
  EXPECT_EQ(selection[0].child, focus[0].child);
  ComRef<IAccessible> moved = EventObject(focus[0]);
  ASSERT_TRUE(moved);
  EXPECT_EQ(Name(moved.Get()), L"Вкл/Выкл Сканер: 1");

  recorder.events.clear();
  // Toggles the scanner's check box from 1 to 0. The current cell stays where it is, hence no
  // focus event.
  Press(VK_SPACE);
  const std::vector<Event> toggled = recorder.Of(EVENT_OBJECT_STATECHANGE);
  ASSERT_EQ(toggled.size(), 1u);
  ComRef<IAccessible> check = EventObject(toggled[0]);
  ASSERT_TRUE(check);
  EXPECT_EQ(State(check.Get()) & STATE_SYSTEM_CHECKED, 0);
  EXPECT_TRUE(recorder.Of(EVENT_OBJECT_FOCUS).empty());

  recorder.events.clear();
  Press(VK_RIGHT);
  Press(VK_RETURN);  // the scanner's name: ",Honeywell,USBHHScanner,Zebra_Scanner"
  Press(VK_DOWN);
  Press(VK_RETURN);
  EXPECT_EQ(CellText(Grid(), 2, 1), L"Honeywell");
  // Opening the list and moving through it must not report a value; the pick alone does, once.
  const std::vector<Event> picked = recorder.Of(EVENT_OBJECT_VALUECHANGE);
  ASSERT_EQ(picked.size(), 1u);
  ComRef<IAccessible> cell = EventObject(picked[0]);
  ASSERT_TRUE(cell);
  EXPECT_EQ(Value(cell.Get()), L"Honeywell");

  recorder.events.clear();
  ::SendMessageW(Hwnd(form_->BitBtn5), BM_CLICK, 0, 0);  // the reload
  Pump();
  // A load is told as one change of the whole grid, not cell by cell, so the list must hold
  // exactly this event and no value change.
  EXPECT_EQ(recorder.Of(EVENT_OBJECT_REORDER),
            (std::vector<Event>{{EVENT_OBJECT_REORDER, Grid(), OBJID_CLIENT, CHILDID_SELF}}));
  EXPECT_TRUE(recorder.Of(EVENT_OBJECT_VALUECHANGE).empty());
}

TEST_F(AccessibilityTest, TheFolderLinksAreLinksWhoseDefaultActionIsALeftPress) {
  form_ = &window_.Open();
  // Each link label with the folder that it is expected to open.
  const std::pair<const TControl*, std::wstring> links[] = {{&form_->Label10, ImportDir},
                                                            {&form_->Label11, ExportDir}};
  for (const auto& [label, folder] : links) {
    SCOPED_TRACE(testing::Message() << label->Name());
    ComRef<IAccessible> link = ClientObject(Hwnd(*label));
    ASSERT_TRUE(link);
    EXPECT_EQ(Role(link.Get()), ROLE_SYSTEM_LINK);
    EXPECT_EQ(Name(link.Get()), L"Открыть папку");
    EXPECT_NE(State(link.Get()) & STATE_SYSTEM_LINKED, 0);
    EXPECT_EQ(DefaultAction(link.Get()), L"Открыть");
    RECT place{};
    ::GetWindowRect(Hwnd(*label), &place);
    EXPECT_EQ(Location(link.Get()), Corners(place));

    shell.opened.clear();
    EXPECT_EQ(link->accDoDefaultAction(ChildId(CHILDID_SELF)), S_OK);
    Pump();
    // Kept before the list is cleared for the mouse press, so that the two ways of opening can be
    // compared: each must open this folder, once.
    const std::vector<std::wstring> byTool = shell.opened;
    shell.opened.clear();
    ::SendMessageW(Hwnd(*label), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(byTool, std::vector<std::wstring>{folder});
    EXPECT_EQ(byTool, shell.opened);
  }
  // The other labels stay the system's plain texts.
  ComRef<IAccessible> plain = ClientObject(Hwnd(form_->Label1));
  // This label answers through the system's standard object, so the role is what sets it apart
  // from the links.
  ASSERT_TRUE(plain);
  EXPECT_NE(Role(plain.Get()), ROLE_SYSTEM_LINK);
}

}  // namespace
}  // namespace kavel::test
