#pragma once
// An error of a step that the system refused, with the reason as the system words it (the code that
// GetLastError gave): "Cannot create the control Label4: Not enough memory resources are available...".
#include <windows.h>

#include <string>

#include "platform/Error.h"

namespace kavel::win32 {

Error SystemError(const std::wstring& step, DWORD code);

}  // namespace kavel::win32
