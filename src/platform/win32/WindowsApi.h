#pragma once
// windows.h with the Windows headers that need its types first and do not include it themselves: the
// delay-load helper's (delayimp.h), the shell's (shellapi.h) and the data protection's (dpapi.h). A source
// that uses one of them includes this header in their place.
#include <windows.h>

#include <delayimp.h>
#include <dpapi.h>
#include <shellapi.h>
