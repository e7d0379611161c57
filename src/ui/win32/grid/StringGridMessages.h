#pragma once
// The messages through which tests and assistive tools read the string grid control. Every answer
// comes from the window model, so it is what the grid shows. Columns and rows are the model's indices
// (row 0 is the header row); positions are client pixels of the control.
//
// KGM_GETCELLTEXT   wParam = MAKEWPARAM(col, row); lParam = 0, or a wchar_t buffer of at least the
//                   length plus one characters. Returns the length of the cell's text in characters (0 for
//                   a cell outside the grid) and, with a buffer, copies the text and a terminating null.
//                   The buffer is a pointer into the caller's process: from another process pass 0 and read
//                   the text with KGM_SETTEXTCELL and WM_GETTEXT, which the system carries across.
// KGM_SETTEXTCELL   wParam = MAKEWPARAM(col, row): WM_GETTEXT and WM_GETTEXTLENGTH answer with that cell's
//                   text from now on. wParam = MAKEWPARAM(0xFFFF, 0xFFFF) returns them to the window's own
//                   text. Returns TRUE when the cell exists.
// KGM_GETCOLCOUNT   Returns ColCount.
// KGM_GETROWCOUNT   Returns RowCount.
// KGM_GETCURRENTCELL Returns MAKELRESULT(col, row) of the current cell.
// KGM_CELLRECT      wParam = MAKEWPARAM(col, row); lParam = RECT* (caller's process only). Fills the
//                   cell's rectangle in client pixels, grid lines excluded. Returns TRUE when the cell is
//                   shown, FALSE (and an empty rectangle) otherwise.
// KGM_CELLCENTER    wParam = MAKEWPARAM(col, row). Returns MAKELRESULT(x, y) of the cell's centre in
//                   client pixels, or -1 when the cell is not shown; usable from any process.
//
// Their numbers are in PrivateMessages.h, with every other private message of the program.
#include "ui/win32/toolkit/PrivateMessages.h"
