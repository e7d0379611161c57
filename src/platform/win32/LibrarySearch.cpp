#include "platform/win32/LibrarySearch.h"

#include "platform/win32/SystemLibrary.h"

namespace kavel::win32 {

namespace {

// The libraries that Windows' own libraries inside Kavel load by name and that are not known DLLs (those
// Windows takes from its system folder whatever the search), loaded first by full path on Windows 7 without
// KB2533623. There a load by name searches the program's folder first; a library already loaded under that
// name is taken instead. Each stays loaded for as long as the process runs.
constexpr const wchar_t* kLoadedByNameInWindows[] = {
    // The common controls (version 6, through the manifest) and user32 draw with the visual styles, and the
    // visual styles ask the desktop window manager about composition.
    L"uxtheme.dll",
    L"dwmapi.dll",
    // advapi32 loads the system's random numbers (SystemFunction036, the C runtime's rand_s and the stack
    // guard's seed) and the cryptographic service provider's entry (CryptAcquireContext) by name.
    L"cryptbase.dll",
    L"cryptsp.dll",
    // The data protection (CryptProtectData), which the cryptographic service provider that
    // CryptAcquireContext loads may import.
    L"crypt32.dll",
    // crypt32 (CryptProtectData) asks for the user's profile, userenv for its folders.
    L"userenv.dll",
    L"profapi.dll",
    // ShellExecuteW: the shell's property system and image codecs, and the application compatibility
    // checks of the program it starts.
    L"propsys.dll",
    L"windowscodecs.dll",
    L"apphelp.dll",
    // The system's sounds (a message box's beep) and the debugging help that Windows' error reporting loads.
    L"winmm.dll",
    L"dbghelp.dll",
    // The resources of the accessibility library (oleacc) and of the ODBC driver manager (odbc32), loaded by
    // name when an assistive tool first asks and at the first connect.
    L"oleaccrc.dll",
    L"odbcint.dll",
    // GDI's alpha blending and gradients, which the visual styles load by name.
    L"msimg32.dll",
    // The version resources, which Windows' shell and compatibility checks read (GetFileVersionInfo).
    L"version.dll",
    // Windows' "SQL Server" ODBC driver (sqlsrv32.dll, which odbc32 loads by the full path of its
    // registration): its resources, the ODBC installer's configuration functions that the driver manager and
    // the driver call, and the network libraries, which the driver loads by the names that Microsoft
    // documents for the Network Library setting (named pipes, TCP/IP, shared memory and the older ones) and
    // by the client network configuration's default, dbnetlib.
    L"sqlsrv32.rll",
    L"odbccp32.dll",
    L"dbnetlib.dll",
    L"dbnmpntw.dll",
    L"dbmssocn.dll",
    L"dbmslpcn.dll",
    L"dbmsrpcn.dll",
    L"dbmsspxn.dll",
    L"dbmsadsn.dll",
    L"dbmsgnet.dll",
};

// The visual styles, which the common controls (version 6, through the manifest) load by name at the first
// window on every Windows, with the libraries that they load by name in turn: loaded first from the system
// folder in every mode, so that every request by name finds them loaded, also one that a loader leaves to the
// program's folder first (Wine's own libraries resolve their delay-loaded imports so).
constexpr const wchar_t* kVisualStyles[] = {L"uxtheme.dll", L"msimg32.dll"};

}  // namespace

LibrarySearch LibrarySearch::OfSystem() {
  return Of(SearchMode::DefaultDirectories);
}

LibrarySearch LibrarySearch::Of(SearchMode mode) {
  LibrarySearch search;
  if (mode == SearchMode::DefaultDirectories) {
    // kernel32 is loaded in every process, and never from anywhere but the system folder.
    search.setDefaultDllDirectories_ =
        reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void (*)()>(
            ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
  }
  return search;
}

void LibrarySearch::Restrict() const {
  // The empty folder takes the working folder out of the search of every later load by name.
  ::SetDllDirectoryW(L"");
  if (setDefaultDllDirectories_ != nullptr && setDefaultDllDirectories_(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
    for (const wchar_t* name : kVisualStyles) LoadSystemLibrary(name).Release();
    return;
  }
  for (const wchar_t* name : kLoadedByNameInWindows) LoadFromSystemFolder(name).Release();
}

}  // namespace kavel::win32
