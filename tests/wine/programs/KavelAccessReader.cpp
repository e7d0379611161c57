// Prints what a screen reader reads of a window through MSAA, from another process: the window's client
// object and all its descendants, one line each, indented by depth, in UTF-8 on standard output:
//
//   <role> "<name>"[ = "<value>"][ [<states>]][ (<default action>)][ <n> children]
//
// The states printed are those that tell one object from another: checked, focused, selected, unavailable,
// invisible, offscreen, linked.
//
//   KavelAccessReader <window handle, decimal>
//
// Exits 0 when the tree was read, 1 when the window gave no object, 2 on a wrong call.
#include <windows.h>

#include <oleacc.h>

#include <cwchar>
#include <string>
#include <vector>

#include "ui/win32/accessibility/ComRef.h"

namespace {

using kavel::win32::ComRef;

// The thread's apartment, for as long as the reader runs.
class Apartment {
 public:
  Apartment() : ok_(SUCCEEDED(::CoInitialize(nullptr))) {}
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
  ~Apartment() {
    if (ok_) ::CoUninitialize();
  }

 private:
  bool ok_;
};

// The window's thread answers through messages; the reader's own messages are handled between the calls.
void PumpMessages() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

VARIANT ChildId(LONG id) {
  VARIANT child;
  ::VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

std::wstring Taken(BSTR text) {
  std::wstring taken = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
  ::SysFreeString(text);
  return taken;
}

const wchar_t* RoleWord(LONG role) {
  switch (role) {
    case ROLE_SYSTEM_TABLE:
      return L"table";
    case ROLE_SYSTEM_ROW:
      return L"row";
    case ROLE_SYSTEM_COLUMNHEADER:
      return L"column header";
    case ROLE_SYSTEM_CELL:
      return L"cell";
    case ROLE_SYSTEM_CHECKBUTTON:
      return L"check box";
    case ROLE_SYSTEM_LINK:
      return L"link";
    case ROLE_SYSTEM_CLIENT:
      return L"client";
    case ROLE_SYSTEM_WINDOW:
      return L"window";
    default:
      return nullptr;
  }
}

std::wstring StateWords(LONG state) {
  struct Word {
    LONG flag;
    const wchar_t* word;
  };
  static const Word kWords[] = {
      {STATE_SYSTEM_CHECKED, L"checked"},     {STATE_SYSTEM_FOCUSED, L"focused"},
      {STATE_SYSTEM_SELECTED, L"selected"},   {STATE_SYSTEM_UNAVAILABLE, L"unavailable"},
      {STATE_SYSTEM_INVISIBLE, L"invisible"}, {STATE_SYSTEM_OFFSCREEN, L"offscreen"},
      {STATE_SYSTEM_LINKED, L"linked"},
  };
  std::wstring words;
  for (const Word& w : kWords) {
    if ((state & w.flag) == 0) continue;
    if (!words.empty()) words += L' ';
    words += w.word;
  }
  return words;
}

// One line for the object, or for its simple element `child`.
std::wstring Describe(IAccessible* object, LONG child, long children) {
  const VARIANT id = ChildId(child);
  std::wstring line;
  VARIANT role;
  ::VariantInit(&role);
  if (SUCCEEDED(object->get_accRole(id, &role)) && role.vt == VT_I4) {
    const wchar_t* word = RoleWord(role.lVal);
    line = word != nullptr ? word : L"role " + std::to_wstring(role.lVal);
  } else {
    line = L"role ?";
  }
  ::VariantClear(&role);
  BSTR text = nullptr;
  const HRESULT named = object->get_accName(id, &text);
  line += SUCCEEDED(named) ? L" \"" + Taken(text) + L"\"" : L" (no name)";
  text = nullptr;
  if (object->get_accValue(id, &text) == S_OK) line += L" = \"" + Taken(text) + L"\"";
  VARIANT state;
  ::VariantInit(&state);
  if (SUCCEEDED(object->get_accState(id, &state)) && state.vt == VT_I4) {
    const std::wstring words = StateWords(state.lVal);
    if (!words.empty()) line += L" [" + words + L"]";
  }
  ::VariantClear(&state);
  text = nullptr;
  if (object->get_accDefaultAction(id, &text) == S_OK && text != nullptr) line += L" (" + Taken(text) + L")";
  if (children > 0) line += L" " + std::to_wstring(children) + L" children";
  return line;
}

void Write(const std::wstring& line) {
  const std::wstring withEnd = line + L"\n";
  const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, withEnd.c_str(), static_cast<int>(withEnd.size()),
                                          nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(bytes), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, withEnd.c_str(), static_cast<int>(withEnd.size()), utf8.data(), bytes,
                        nullptr, nullptr);
  DWORD written = 0;
  ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), static_cast<DWORD>(utf8.size()), &written,
              nullptr);
}

void Print(IAccessible* object, int depth) {
  PumpMessages();
  long children = 0;
  if (FAILED(object->get_accChildCount(&children))) children = 0;
  Write(std::wstring(static_cast<size_t>(depth) * 2, L' ') + Describe(object, CHILDID_SELF, children));
  for (LONG id = 1; id <= children; ++id) {
    IDispatch* dispatch = nullptr;
    const HRESULT found = object->get_accChild(ChildId(id), &dispatch);
    ComRef<IAccessible> child;
    if (found == S_OK && dispatch != nullptr) {
      dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(child.Put()));
      dispatch->Release();
    }
    if (child.Get() != nullptr) {
      Print(child.Get(), depth + 1);
    } else {
      Write(std::wstring(static_cast<size_t>(depth + 1) * 2, L' ') + Describe(object, id, 0));
    }
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    Write(L"usage: KavelAccessReader <window handle, decimal>");
    return 2;
  }
  HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(std::wcstoll(argv[1], nullptr, 10)));
  const Apartment apartment;
  ComRef<IAccessible> client;
  const HRESULT result =
      ::AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(client.Put()));
  if (FAILED(result) || client.Get() == nullptr) {
    Write(L"no accessible object: " + std::to_wstring(static_cast<unsigned long>(result)));
    return 1;
  }
  Print(client.Get(), 0);
  return 0;
}
