// The string grid control as a real window: it paints, scrolls and answers the mouse by the numbers of the
// window model, at 96 DPI and at 144, where every model coordinate is one and a half pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/model/StringGrid.h"
#include "ui/win32/gdi/UiHandles.h"
#include "ui/win32/grid/StringGridControl.h"
#include "ui/win32/grid/StringGridMessages.h"
#include "wine/support/WineTestSupport.h"

namespace kavel::win32 {
namespace {

using test::CaptureFromScreen;
using test::Image;
using test::MemoryDc;
using test::Near;
using test::ReadBitmap;
using test::RunPendingMessages;
using test::ScreenshotFolder;
using test::WriteBmp24;

constexpr const wchar_t* kHostClass = L"KavelStringGridTestHost";

// Widths are in model units and come to 430 in all, which fits the grid's client width of 477, so
// no horizontal bar shows until a test widens a column.
struct Columns {
  const wchar_t* header;
  int width;
};
// The profile grid as the window sets it up.
constexpr Columns kColumns[] = {
    {L"Номер окна", 68}, {L"Вкл/Выкл Сканер", 18},       {L"Сканер Имя", 94}, {L"Вкл/Выкл ККМ", 18},
    {L"ККМ Имя", 64},    {L"Версия прошивки весов", 54}, {L"Весы Имя", 114}};

// One release as the control reported it; x and y are model coordinates, not the pixels sent in
// the message.
struct UpCall {
  TMouseButton button;
  TShiftState shift;
  int x, y;
};
struct MoveCall {
  TShiftState shift;
  int x, y;
};
// canvasSet is taken during the call, because the model's canvas pointer is null again once
// painting has ended.
struct DrawCall {
  int col, row;
  TRect rect;
  TGridDrawState state;
  bool canvasSet;
};

// What the control paints into a device context it is handed, as PrintWindow and WM_PRINT use it.
Image PrintClient(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  const win32::WindowDc screen(nullptr);
  const MemoryDc memory(::CreateCompatibleDC(screen.Get()));
  // Compatible with the screen and not with the memory context: a new memory context holds a
  // one-pixel monochrome bitmap, and a bitmap made to match that would lose the colours the tests
  // compare.
  const BitmapHandle bitmap(::CreateCompatibleBitmap(screen.Get(), client.right, client.bottom));
  // The old object goes back before the pixels are read and before the handles are released, since
  // a bitmap should be neither read nor deleted while a device context has it selected.
  HGDIOBJ previous = ::SelectObject(memory.Get(), bitmap.Get());
  ::SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.Get()), PRF_CLIENT);
  ::SelectObject(memory.Get(), previous);
  return ReadBitmap(memory.Get(), bitmap.Get(), client.right, client.bottom);
}

// Dark means that the three channels average below 100. Black text counts; the line colour
// 192,192,192 (sum 576) and the header's blue 166,202,240 (sum 608) do not, so a count of dark
// pixels finds text and check marks only.
bool Dark(COLORREF c) {
  return GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 100;
}

// Cuts blanks at both ends: for "  0 " the first and last other characters are both at index 2, so
// one character is kept. A text of blanks alone gives an empty string, and the early return keeps
// npos out of the arithmetic.
std::wstring Trimmed(const std::wstring& text) {
  const size_t first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return {};
  return text.substr(first, text.find_last_not_of(L" \t\r\n") - first + 1);
}

// Stands in for the form window: tells the control whenever the grid's model changes.
class RefreshingObserver : public ModelObserver {
 public:
  // Does nothing while no control is attached, so the model can be filled before the window exists
  // and changed after it has gone.
  void Changed(TControl&, PropId) override {
    if (grid) grid.Refresh();
  }
  StringGridControl grid{nullptr};
};

// Each test gets a fresh model, a visible host window and one grid control inside it, at the DPI
// given as the parameter. The control's events only record what they receive, apart from the check
// boxes; tests send messages to the window and then compare the recordings and the model.
class StringGridWine : public ::testing::TestWithParam<UINT> {
 protected:
  void SetUp() override {
    HINSTANCE instance = ::GetModuleHandleW(nullptr);
    StringGridControl::Register(instance);
    // The class stays registered for the life of the process, so in a later test the registration
    // fails and the class made earlier serves; the result is therefore not looked at.
    WNDCLASSEXW host{};
    host.cbSize = sizeof host;
    host.lpfnWndProc = &::DefWindowProcW;
    host.hInstance = instance;
    host.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    host.hbrBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    host.lpszClassName = kHostClass;
    ::RegisterClassExW(&host);

    // The observer hears of changes from here on, but its grid is still null, so setting headers
    // and widths below refreshes nothing.
    hub.observer = &observer;
    for (int col = 0; col < 7; ++col) {
      grid.Cells[col][0] = kColumns[col].header;
      grid.ColWidths[col] = kColumns[col].width;
    }
    // A negative height asks for the size of the characters without the leading. Eight points are
    // 11 pixels at 96 DPI (8 * 96 / 72, rounded) and 16 at 144.
    font.Reset(::CreateFontW(-::MulDiv(8, static_cast<int>(Dpi()), 72), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                             FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, L"Tahoma"));
    host_ = ::CreateWindowExW(0, kHostClass, L"Kavel: StringGrid1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                              Px(520), Px(320), nullptr, nullptr, instance, nullptr);
    ASSERT_NE(host_, nullptr);
    StringGridEvents events;
    // The call is recorded before anything is painted, so a cell counts as drawn even when no box
    // follows. Boxes appear in a column only if its cell in row 1 has text; the grid as set up,
    // with an empty row 1, shows none.
    events.drawCell = [this](int col, int row, TRect rect, TGridDrawState state) {
      draws.push_back({col, row, rect, state, grid.View.Canvas != nullptr});
      // The window's check-box columns, painted as the window's handler paints them.
      if ((col == 1 || col == 3) && row >= 1 && !grid.Cell(col, 1).empty() && grid.View.Canvas != nullptr) {
        // The box is 12 units square, starts 2 units from the cell's left edge and is centred in
        // its height. The pixel test below works out its sample area from these same numbers, so
        // the two must change together. A text other than "0", even an empty one, is drawn
        // checked.
        const int top = rect.top + rect.Height() / 2 - 6;
        grid.View.Canvas->DrawCheckBox({rect.left + 2, top, rect.left + 14, top + 12},
                                       Trimmed(grid.Cell(col, row)) != L"0");
      }
    };
    events.mouseUp = [this](TMouseButton button, TShiftState shift, int x, int y) {
      ups.push_back({button, shift, x, y});
    };
    events.mouseMove = [this](TShiftState shift, int x, int y) { moves.push_back({shift, x, y}); };
    hwnd_ = StringGridControl::Create(host_, 100, grid, std::move(events), font.Get(), Dpi()).Get();
    ASSERT_NE(hwnd_, nullptr);
    // Attached only once the window exists; from now on a change in the model repaints the
    // control.
    observer.grid = StringGridControl(hwnd_);
    ::SetWindowPos(hwnd_, nullptr, Px(8), Px(8), Px(481), Px(246), SWP_NOZORDER | SWP_NOACTIVATE);
    ::UpdateWindow(host_);
    RunPendingMessages();
  }

  // This runs even when an assertion in SetUp failed, hence the check of the host. The observer
  // lets go first, so that nothing refreshes a destroyed window; destroying the host takes the
  // grid with it, while the font and the recordings that the events use are still alive.
  void TearDown() override {
    observer.grid = StringGridControl(nullptr);
    if (host_ != nullptr) ::DestroyWindow(host_);
    RunPendingMessages();
  }

  UINT Dpi() const { return GetParam(); }
  // Scales a model length to pixels and rounds to the nearest: 18 gives 18 at 96 DPI and 27 at
  // 144, and 481 gives 722 at 144. This rounding is why several checks allow one pixel of
  // difference.
  int Px(int model) const { return ::MulDiv(model, static_cast<int>(Dpi()), 96); }

  // The pixel at the centre of a cell, from the model's rectangle scaled to the display.
  LPARAM CellCentre(int col, int row) const {
    // A cell scrolled out of view or outside the grid has an empty rectangle. That is recorded as
    // a failure but does not stop the test, so the point returned is then of no use.
    const TRect r = grid.CellRect(col, row);
    EXPECT_NE(r, TRect{}) << "cell " << col << "," << row << " is not shown";
    return MAKELPARAM((Px(r.left) + Px(r.right)) / 2, (Px(r.top) + Px(r.bottom)) / 2);
  }

  // The message is handled before the call returns, so the model and the recordings can be checked
  // on the next line.
  void Send(UINT message, WPARAM keys, LPARAM where) { ::SendMessageW(hwnd_, message, keys, where); }

  std::pair<int, int> CellAt(int x, int y) const {
    // The start value -2 is no cell, so outputs that were left unwritten cannot pass for cell 0,0.
    int col = -2, row = -2;
    grid.MouseToCell(x, y, col, row);
    return {col, row};
  }

  // The recordings are cleared first and the repaint is forced before the call returns, so draws
  // then holds the cells of this one painting.
  void Redraw() {
    draws.clear();
    ::RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  }

  // Gives the grid exactly this many body rows below the header, adding or dropping rows as
  // needed. The texts follow the row number: row 1 is 680011001 with its first box checked and no
  // scanner name; row 3 has "0" in column 1, the one unchecked first box among the first three
  // rows.
  void FillProfiles(int rows) {
    grid.RowCount = rows + 1;
    for (int r = 1; r <= rows; ++r) {
      grid.Cells[0][r] = std::to_wstring(680011000 + r);
      grid.Cells[1][r] = r % 3 == 0 ? L"0" : L"1";
      grid.Cells[2][r] = r % 2 == 0 ? L"Сканер Honeywell" : L"";
      grid.Cells[3][r] = r % 2 == 0 ? L"1" : L"0";
      grid.Cells[4][r] = L"Штрих-М";
      grid.Cells[5][r] = L"Выкл.";
      grid.Cells[6][r] = L"CAS AD";
    }
  }

  // Reads the style the window has now; the system sets and clears the scroll-bar bits as a bar is
  // shown or hidden.
  bool HasStyle(DWORD style) const { return (::GetWindowLongW(hwnd_, GWL_STYLE) & style) != 0; }

  // The hub stands before the grid because members are built in the order declared and the grid's
  // initialiser takes the hub.
  ModelHub hub;
  RefreshingObserver observer;
  // Seven columns and two rows: the header and one empty body row. The position given here is not
  // the window's, which SetUp places elsewhere; the size is the same.
  TStringGrid grid{hub, L"StringGrid1", nullptr, Place(-6, -2, 481, 246), 7, 2};
  FontHandle font;
  HWND host_ = nullptr;
  HWND hwnd_ = nullptr;
  std::vector<UpCall> ups;
  std::vector<MoveCall> moves;
  std::vector<DrawCall> draws;
};

TEST_P(StringGridWine, CellTextsAreReadableThroughTheGridsMessages) {
  grid.Cells[0][1] = L"680011001";
  grid.Cells[4][1] = L"Штрих-М ФР-К";
  struct Case {
    int col, row;
    std::wstring text;
  };
  for (const Case& c :
       {Case{0, 0, L"Номер окна"}, Case{5, 0, L"Версия прошивки весов"}, Case{0, 1, L"680011001"},
        Case{4, 1, L"Штрих-М ФР-К"}, Case{6, 1, L""}, Case{9, 9, L""}}) {
    // A null buffer asks for the length alone, without the terminator. Cell 9,9 is outside the
    // grid and answers zero, just as the empty cell 6,1 does.
    const LRESULT length = ::SendMessageW(hwnd_, KGM_GETCELLTEXT, MAKEWPARAM(c.col, c.row), 0);
    ASSERT_EQ(length, static_cast<LRESULT>(c.text.size())) << c.col << "," << c.row;
    // Filled with question marks and one character longer than the text, so the comparison below
    // also proves that the terminator was written.
    std::wstring text(static_cast<size_t>(length) + 1, L'?');
    ::SendMessageW(hwnd_, KGM_GETCELLTEXT, MAKEWPARAM(c.col, c.row), reinterpret_cast<LPARAM>(text.data()));
    EXPECT_EQ(text, c.text + L'\0');

    // The way another process reads it: WM_GETTEXT is carried across by the system.
    const bool exists = ::SendMessageW(hwnd_, KGM_SETTEXTCELL, MAKEWPARAM(c.col, c.row), 0) != FALSE;
    // This message tells an empty cell from a missing one, which the length cannot: 6,1 exists in
    // the grid of seven columns and two rows, 9,9 does not.
    EXPECT_EQ(exists, c.col < 7 && c.row < 2);
    // The question mark must be gone afterwards: for a cell that does not exist the window text
    // has to be empty, not the text of the cell asked for before.
    wchar_t buffer[64] = L"?";
    ::GetWindowTextW(hwnd_, buffer, 64);
    EXPECT_EQ(std::wstring(buffer), c.text);
  }
  EXPECT_EQ(::SendMessageW(hwnd_, KGM_GETCOLCOUNT, 0, 0), 7);
  EXPECT_EQ(::SendMessageW(hwnd_, KGM_GETROWCOUNT, 0, 0), 2);
}

TEST_P(StringGridWine, CellGeometryMessagesGiveTheShownPixels) {
  RECT rect{};
  ASSERT_TRUE(::SendMessageW(hwnd_, KGM_CELLRECT, MAKEWPARAM(2, 1), reinterpret_cast<LPARAM>(&rect)));
  const TRect cell = grid.CellRect(2, 1);
  EXPECT_NEAR(rect.left, Px(cell.left), 1);
  EXPECT_NEAR(rect.right, Px(cell.right), 1);
  EXPECT_NEAR(rect.top, Px(cell.top), 1);
  const LRESULT centre = ::SendMessageW(hwnd_, KGM_CELLCENTER, MAKEWPARAM(2, 1), 0);
  // The answer is in pixels, so it is taken back to model units before the model is asked which
  // cell lies there.
  EXPECT_EQ(CellAt(::MulDiv(LOWORD(centre), 96, Dpi()), ::MulDiv(HIWORD(centre), 96, Dpi())),
            std::make_pair(2, 1));
  // Row 5 is beyond the two rows of the grid; a cell that is not shown gives FALSE for its
  // rectangle and -1 for its centre.
  EXPECT_FALSE(::SendMessageW(hwnd_, KGM_CELLRECT, MAKEWPARAM(2, 5), reinterpret_cast<LPARAM>(&rect)));
  EXPECT_EQ(::SendMessageW(hwnd_, KGM_CELLCENTER, MAKEWPARAM(2, 5), 0), -1);
}

TEST_P(StringGridWine, TheModelsClientAreaIsWhatTheControlShows) {
  RECT client{};
  ::GetClientRect(hwnd_, &client);
  EXPECT_NEAR(Px(grid.View.ClientWidth), client.right, 1);
  EXPECT_NEAR(Px(grid.View.ClientHeight), client.bottom, 1);
  // Exact sizes are compared only where a model unit is one pixel: 481 - 4 = 477 and 246 - 4 =
  // 242. At 144 DPI the check above, within a pixel, has to do.
  if (Dpi() == USER_DEFAULT_SCREEN_DPI) {
    // The sunken edge takes two pixels on every side, as the window's layout expects.
    EXPECT_EQ(grid.View.ClientWidth, 477);
    EXPECT_EQ(grid.View.ClientHeight, 242);
  }
}

TEST_P(StringGridWine, MouseMessagesReachTheEventsInModelCoordinates) {
  FillProfiles(4);
  struct Case {
    UINT message;
    WPARAM keys;
    TMouseButton button;
    TShiftState shift;
    int col, row;
  };
  // The keys of a release name what is still held, not the button let go: the middle button
  // released with the left one and Shift down must give ssLeft and ssShift, without ssMiddle. The
  // last case shows that the header row reports releases too.
  for (const Case& c :
       {Case{WM_LBUTTONUP, MK_SHIFT, TMouseButton::mbLeft, ssShift, 1, 1},
        Case{WM_RBUTTONUP, MK_CONTROL, TMouseButton::mbRight, ssCtrl, 4, 3},
        Case{WM_MBUTTONUP, MK_LBUTTON | MK_SHIFT, TMouseButton::mbMiddle, ssLeft | ssShift, 6, 4},
        Case{WM_LBUTTONUP, MK_RBUTTON, TMouseButton::mbLeft, ssRight, 2, 0}}) {
    ups.clear();
    Send(c.message, c.keys, CellCentre(c.col, c.row));
    ASSERT_EQ(ups.size(), 1u) << c.col << "," << c.row;
    EXPECT_EQ(ups[0].button, c.button);
    EXPECT_EQ(ups[0].shift, c.shift);
    // The point is compared by the cell it falls in, because going to pixels and back at 144 DPI
    // may shift it by a unit.
    EXPECT_EQ(CellAt(ups[0].x, ups[0].y), std::make_pair(c.col, c.row));
  }
  moves.clear();
  Send(WM_MOUSEMOVE, MK_MBUTTON | MK_CONTROL, CellCentre(5, 2));
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].shift, ssMiddle | ssCtrl);
  EXPECT_EQ(CellAt(moves[0].x, moves[0].y), std::make_pair(5, 2));
}

TEST_P(StringGridWine, OnlyALeftPressMakesThePressedCellCurrent) {
  FillProfiles(4);
  // A known start, away from all the cells pressed below, so that any press that wrongly moved the
  // current cell would show.
  grid.SetCurrentCell(0, 1);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, CellCentre(3, 2));
  Send(WM_RBUTTONUP, 0, CellCentre(3, 2));
  Send(WM_MBUTTONDOWN, MK_MBUTTON, CellCentre(4, 3));
  Send(WM_MBUTTONUP, 0, CellCentre(4, 3));
  Send(WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(5, 0));  // the header row is no cell to choose
  Send(WM_LBUTTONUP, 0, CellCentre(5, 0));
  EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(0, 1));

  Send(WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(3, 2));
  EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(3, 2));
  // The column is in the low word and the row in the high word.
  EXPECT_EQ(::SendMessageW(hwnd_, KGM_GETCURRENTCELL, 0, 0), MAKELRESULT(3, 2));
  EXPECT_EQ(::GetFocus(), hwnd_);
  Send(WM_LBUTTONUP, 0, CellCentre(3, 2));
  EXPECT_EQ(grid.Selection(), (TGridRect{3, 2, 3, 2}));
}

TEST_P(StringGridWine, DraggingInTheBodySelectsARangeAndKeepsTheCurrentCell) {
  FillProfiles(5);
  // The drag runs up and to the left, so the range must come out with its smaller corner first,
  // 2,2 to 4,4, while the current cell stays where the press was.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(4, 4));
  Send(WM_MOUSEMOVE, MK_LBUTTON, CellCentre(3, 3));
  Send(WM_MOUSEMOVE, MK_LBUTTON, CellCentre(2, 2));
  Send(WM_LBUTTONUP, 0, CellCentre(2, 2));
  EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 4, 4}));
  EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(4, 4));
  // Once the button is up, moving selects nothing.
  Send(WM_MOUSEMOVE, 0, CellCentre(6, 5));
  EXPECT_EQ(grid.Selection(), (TGridRect{2, 2, 4, 4}));
}

TEST_P(StringGridWine, DraggingAHeaderBorderResizesThatColumnOnly) {
  struct Case {
    int col, by;
  };
  // The third case drags further than the column is wide: 18 - 40 is below zero, and the width
  // must stop at 0. The others give 18 + 30 = 48 and 64 - 20 = 44.
  for (const Case& c : {Case{1, 30}, Case{4, -20}, Case{3, -40}}) {
    const int before = grid.ColWidth(c.col);
    // Read afresh for each case, since the columns resized before may have moved this border.
    const TRect header = grid.CellRect(c.col, 0);
    const int y = Px(header.Height() / 2);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(header.right), y));
    // Two moves, halfway and then the full way, show that the width follows the distance from the
    // press: 18 becomes 48, where adding up the moves would give 18 + 15 + 30 = 63.
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Px(header.right + c.by / 2), y));
    Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Px(header.right + c.by), y));
    Send(WM_LBUTTONUP, 0, MAKELPARAM(Px(header.right + c.by), y));
    EXPECT_EQ(grid.ColWidth(c.col), std::max(0, before + c.by)) << "column " << c.col;
  }
  EXPECT_EQ(grid.ColWidth(0), 68);
  EXPECT_EQ(grid.ColWidth(2), 94);
  EXPECT_EQ(grid.ColWidth(6), 114);
  // A press in the body near a border selects a cell and never resizes.
  FillProfiles(2);
  const TRect body = grid.CellRect(2, 1);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Px(body.right), Px(body.top + 9)));
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(Px(body.right + 25), Px(body.top + 9)));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(Px(body.right + 25), Px(body.top + 9)));
  EXPECT_EQ(grid.ColWidth(2), 94);
}

TEST_P(StringGridWine, EveryShownCellIsDrawnWithTheModelsRectangleAndTheCanvasSet) {
  FillProfiles(20);  // more rows than fit: the last ones are not drawn
  grid.SetCurrentCell(2, 3);
  // Set after the current cell and including it, so that the highlighted range covers columns 2 to
  // 4 of rows 3 and 4.
  grid.SetSelection({2, 3, 4, 4});
  Redraw();
  std::set<std::pair<int, int>> expected, drawn;
  for (int col = 0; col < grid.ColCount; ++col) {
    for (int row = 0; row < grid.RowCount; ++row) {
      // The model decides what should be drawn: a cell with an empty rectangle is out of view and
      // must not appear among the calls.
      if (grid.CellRect(col, row) != TRect{}) expected.insert({col, row});
    }
  }
  ASSERT_FALSE(draws.empty());
  for (const DrawCall& d : draws) {
    EXPECT_TRUE(drawn.insert({d.col, d.row}).second) << "drawn twice: " << d.col << "," << d.row;
    EXPECT_EQ(d.rect, grid.CellRect(d.col, d.row)) << d.col << "," << d.row;
    EXPECT_TRUE(d.canvasSet);
    // Only the header row is fixed; column 0 is drawn as an ordinary column although it holds the
    // window numbers.
    EXPECT_EQ((d.state & gdFixed) != 0, d.row == 0) << d.col << "," << d.row;
    const bool inRange = d.col >= 2 && d.col <= 4 && d.row >= 3 && d.row <= 4;
    EXPECT_EQ((d.state & gdSelected) != 0, inRange) << d.col << "," << d.row;
  }
  EXPECT_EQ(drawn, expected);
  EXPECT_EQ(expected.size(), 7u * 13u);  // the header and twelve body rows, the last one cut
  // The canvas belongs to the painting alone: set in each call above, and null once it is over.
  EXPECT_EQ(grid.View.Canvas, nullptr);
}

TEST_P(StringGridWine, PaintsTheGradientHeaderLinesTextSelectionAndCheckBoxes) {
  FillProfiles(3);
  grid.SetCurrentCell(4, 2);
  grid.SetSelection({4, 2, 6, 3});
  ::SetFocus(host_);
  const Image image = PrintClient(hwnd_);
  auto pixel = [&](int modelX, int modelY) { return image.At(Px(modelX), Px(modelY)); };
  const TRect header = grid.CellRect(6, 0);
  EXPECT_TRUE(Near(pixel(header.right - 2, header.top), RGB(255, 255, 255), 8));
  // The last pixel row is found by scaling the bottom edge and then stepping back one pixel;
  // scaling bottom - 1 could land a pixel higher at 144 DPI. The tolerance leaves room for the
  // steps of the gradient.
  EXPECT_TRUE(Near(image.At(Px(header.right - 2), Px(header.bottom) - 1), RGB(166, 202, 240), 12));
  // Lines between columns and between rows, in the header and in the body, just beyond each shown cell.
  auto shown = [&](int col, int row) {
    // The control's own pixel rectangle is used here, not the scaled model one: the lines are a
    // single pixel wide, and a rounding difference of one would miss them.
    RECT r{};
    ::SendMessageW(hwnd_, KGM_CELLRECT, MAKEWPARAM(col, row), reinterpret_cast<LPARAM>(&r));
    return r;
  };
  const COLORREF line = RGB(192, 192, 192);
  EXPECT_EQ(image.At(shown(0, 0).right, shown(0, 0).top + 4), line);
  EXPECT_EQ(image.At(shown(0, 1).right, shown(0, 1).top + 4), line);
  EXPECT_EQ(image.At(shown(0, 1).right - 1, shown(0, 1).top + 4), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(image.At(shown(0, 1).right + 1, shown(0, 1).top + 4), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(image.At(shown(2, 0).left + 40, shown(2, 0).bottom), line);
  EXPECT_EQ(image.At(shown(2, 1).left + 40, shown(2, 1).bottom), line);
  EXPECT_EQ(image.At(shown(2, 1).left + 40, shown(2, 2).top), ::GetSysColor(COLOR_WINDOW));
  // Without focus the whole range is highlighted, the current cell too; cells outside keep the window colour.
  const TRect selected = grid.CellRect(5, 3), current = grid.CellRect(4, 2), plain = grid.CellRect(5, 1);
  // The samples lie near the bottom right corner of each cell, clear of the text.
  EXPECT_EQ(pixel(selected.right - 3, selected.bottom - 3), ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(current.right - 3, current.bottom - 3), ::GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(pixel(plain.right - 3, plain.bottom - 3), ::GetSysColor(COLOR_WINDOW));

  // Takes a rectangle in model units and counts over the scaled pixels, with the right and bottom
  // edges left out.
  auto darkPixels = [&](const TRect& r) {
    int count = 0;
    for (int y = Px(r.top); y < Px(r.bottom); ++y) {
      for (int x = Px(r.left); x < Px(r.right); ++x) count += Dark(image.At(x, y)) ? 1 : 0;
    }
    return count;
  };
  EXPECT_GT(darkPixels(grid.CellRect(0, 1)), 10);  // "680011001"
  EXPECT_GT(darkPixels(grid.CellRect(0, 0)), 10);  // "Номер окна"
  EXPECT_EQ(darkPixels(grid.CellRect(2, 1)), 0);   // an empty name
  // The check mark's inner part: cell 1,1 holds "1", cell 1,3 holds "0".
  auto markOf = [&](int row) {
    // The box covers left + 2 to left + 14, so taking 3 units off each side leaves the 6 by 6
    // middle. Its frame is outside that area, and only a check mark can make it dark.
    const TRect cell = grid.CellRect(1, row);
    const int top = cell.top + cell.Height() / 2 - 6;
    return darkPixels({cell.left + 5, top + 3, cell.left + 11, top + 9});
  };
  EXPECT_GT(markOf(1), 0);
  EXPECT_EQ(markOf(3), 0);
}

TEST_P(StringGridWine, ScrollBarsAppearAsTheContentsNeedAndMoveWholeRowsAndColumns) {
  EXPECT_FALSE(HasStyle(WS_VSCROLL));
  EXPECT_FALSE(HasStyle(WS_HSCROLL));
  FillProfiles(11);  // eleven body rows fit under the header
  EXPECT_FALSE(HasStyle(WS_VSCROLL));
  FillProfiles(40);
  EXPECT_TRUE(HasStyle(WS_VSCROLL));
  // The vertical bar narrows the client area, but the columns still fit beside it, so it must not
  // bring a horizontal bar with it.
  EXPECT_FALSE(HasStyle(WS_HSCROLL));

  const TRect header = grid.CellRect(0, 0);
  Send(WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(grid.TopRow(), 2);
  EXPECT_EQ(grid.CellRect(0, 0), header);
  // Scrolling by a line hides row 1 completely, while the header keeps its place.
  EXPECT_EQ(grid.CellRect(0, 1), TRect{});
  Send(WM_VSCROLL, SB_BOTTOM, 0);
  const TRect last = grid.CellRect(0, 40);
  ASSERT_NE(last, TRect{});
  // At the very end the last row is shown whole, not cut off by the lower edge.
  EXPECT_LE(last.bottom, grid.View.ClientHeight);
  EXPECT_EQ(grid.CellRect(0, grid.TopRow() - 1), TRect{});
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  ::GetScrollInfo(hwnd_, SB_VERT, &info);
  // The bar counts in rows, so its position is the top row itself.
  EXPECT_EQ(info.nPos, grid.TopRow());
  // A click after scrolling lands on the cell shown under the pointer.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, CellCentre(2, 40));
  Send(WM_LBUTTONUP, 0, CellCentre(2, 40));
  EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(2, 40));

  // The widths now come to 430 - 114 + 300 = 616, more than the client area can show.
  grid.ColWidths[6] = 300;
  EXPECT_TRUE(HasStyle(WS_HSCROLL));
  Send(WM_HSCROLL, SB_LINERIGHT, 0);
  EXPECT_EQ(grid.LeftCol(), 1);
  EXPECT_EQ(grid.CellRect(1, 0).left, 0);
  Send(WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_LE(grid.CellRect(6, 0).right, grid.View.ClientWidth);

  // Dropping from 40 body rows to one while scrolled down must also bring the view back to row 1,
  // or the remaining row would stay out of sight.
  FillProfiles(1);
  EXPECT_FALSE(HasStyle(WS_VSCROLL));
  EXPECT_EQ(grid.TopRow(), 1);
}

TEST_P(StringGridWine, ArrowKeysMoveTheCurrentCellAndKeepItInView) {
  FillProfiles(30);
  // Without this answer a dialog's message loop would use the arrow keys to move between controls,
  // and the grid would never get them.
  EXPECT_EQ(::SendMessageW(hwnd_, WM_GETDLGCODE, 0, 0) & DLGC_WANTARROWS, DLGC_WANTARROWS);
  grid.SetCurrentCell(0, 1);
  struct Step {
    WPARAM key;
    int col, row;
  };
  // The repeated keys test the edges: Up in row 1 does not enter the header, and Left in column 0
  // does not wrap. End goes to the last column of the same row.
  for (const Step& s : {Step{VK_RIGHT, 1, 1}, Step{VK_DOWN, 1, 2}, Step{VK_UP, 1, 1}, Step{VK_UP, 1, 1},
                        Step{VK_LEFT, 0, 1}, Step{VK_LEFT, 0, 1}, Step{VK_END, 6, 1}}) {
    Send(WM_KEYDOWN, s.key, 0);
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(s.col, s.row)) << s.key;
  }
  // Twenty steps down from row 1 reach row 21, beyond what fits without scrolling, so the grid has
  // to scroll to keep the cell in view.
  for (int i = 0; i < 20; ++i) Send(WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(grid.Row(), 21);
  const TRect shown = grid.CellRect(6, 21);
  ASSERT_NE(shown, TRect{});
  EXPECT_LE(shown.bottom, grid.View.ClientHeight);
}

TEST_P(StringGridWine, TheScreenShowsTheGridAndAPersonCanLookAtIt) {
  FillProfiles(16);
  grid.Cells[2][3] = L"  Сканер Metrologic ";
  grid.SetCurrentCell(2, 2);
  grid.SetSelection({2, 2, 4, 3});
  ::SetForegroundWindow(host_);
  ::SetFocus(hwnd_);
  ::RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  RunPendingMessages();
  // The picture starts at the outer corner of the host window, so the grid's screen position is
  // reduced by that corner before a pixel is looked up.
  const Image shot = CaptureFromScreen(host_);
  // Where the grid's header sits on the screen, the screen shows the header's gradient.
  RECT hostPlace{}, gridClient{};
  ::GetWindowRect(host_, &hostPlace);
  ::GetClientRect(hwnd_, &gridClient);
  POINT origin{0, 0};
  ::ClientToScreen(hwnd_, &origin);
  const TRect header = grid.CellRect(6, 0);
  EXPECT_TRUE(Near(shot.At(origin.x - hostPlace.left + Px(header.right - 2),
                           origin.y - hostPlace.top + Px(header.bottom) - 1),
                   RGB(166, 202, 240), 12));
  EXPECT_TRUE(HasStyle(WS_VSCROLL));

  // The picture is written only when a folder for screenshots is set; the DPI in the name keeps
  // the two runs from overwriting each other.
  if (const auto folder = ScreenshotFolder()) {
    std::filesystem::create_directories(*folder);
    const auto path = *folder / ("string-grid-" + std::to_string(Dpi()) + "dpi.bmp");
    EXPECT_TRUE(WriteBmp24(path, shot)) << path.string();
  }
}

// What escapes a handler stops at the grid's own window procedure, which hands it on, and the grid goes on:
// in a 32-bit program an exception that reached the system's code would end the process.
TEST_P(StringGridWine, AnExceptionThrownInAGridEventStopsAtTheGridAndTheProcessGoesOn) {
  FillProfiles(3);
  std::vector<std::string> escaped;
  bool armed = false;  // the control's own making asks its cells too
  StringGridEvents events;
  events.drawCell = [&armed](int, int, TRect, TGridDrawState) {
    if (armed) throw std::runtime_error("a cell cannot be drawn");
  };
  events.mouseUp = [](TMouseButton, TShiftState, int, int) { throw std::runtime_error("a release failed"); };
  // Called while the exception is still being handled, so it can be thrown again here to read its
  // message.
  events.escaped = [&escaped] {
    try {
      std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
      escaped.emplace_back(e.what());
    }
  };
  // A second control on the same model, smaller than the first. The observer still refreshes only
  // the first one, so this one is painted when the test asks for it.
  HWND failing = StringGridControl::Create(host_, 101, grid, std::move(events), font.Get(), Dpi(),
                                           RECT{Px(8), Px(8), Px(300), Px(120)})
                     .Get();
  ASSERT_NE(failing, nullptr);
  armed = true;

  ::RedrawWindow(failing, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  ASSERT_FALSE(escaped.empty());
  EXPECT_EQ(escaped.front(), "a cell cannot be drawn");
  // The painting that failed was ended all the same: nothing is left to paint.
  EXPECT_FALSE(::GetUpdateRect(failing, nullptr, FALSE));

  // The failures of the painting are dropped, so that the list below can be compared whole. No
  // message loop runs between the two sends, so a repaint left waiting by the press adds nothing
  // to it.
  escaped.clear();
  const LPARAM centre = CellCentre(2, 1);
  ::SendMessageW(failing, WM_LBUTTONDOWN, MK_LBUTTON, centre);
  ::SendMessageW(failing, WM_LBUTTONUP, 0, centre);
  EXPECT_EQ(escaped, std::vector<std::string>{"a release failed"});

  // The grid still answers.
  EXPECT_EQ(::SendMessageW(failing, KGM_GETCOLCOUNT, 0, 0), 7);
  // The handlers refer to local variables of this test, so the window is destroyed before they go
  // out of scope.
  EXPECT_TRUE(::DestroyWindow(failing));
}

INSTANTIATE_TEST_SUITE_P(StringGridAtDpi, StringGridWine, ::testing::Values(96u, 144u),
                         [](const ::testing::TestParamInfo<UINT>& info) {
                           // Names each run by its DPI, such as 96dpi, in place of an index; only
                           // letters, digits and underscores are allowed in such a name.
                           return std::to_string(info.param) + "dpi";
                         });

}  // namespace
}  // namespace kavel::win32
