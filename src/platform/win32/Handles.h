#pragma once
// The kinds of Windows handle that the platform layer owns.
#include <windows.h>

#include "platform/UniqueHandle.h"

namespace kavel::win32 {

namespace detail {
inline HANDLE InvalidHandleValue() {
  return INVALID_HANDLE_VALUE;
}
inline void CloseKernelHandle(HANDLE handle) {
  ::CloseHandle(handle);
}
inline void CloseFind(HANDLE handle) {
  ::FindClose(handle);
}
inline void CloseService(SC_HANDLE handle) {
  ::CloseServiceHandle(handle);
}
}  // namespace detail

// From CreateFileW: invalid at INVALID_HANDLE_VALUE.
using FileHandle = UniqueHandle<HANDLE, &detail::CloseKernelHandle, &detail::InvalidHandleValue>;
// From FindFirstFileW: invalid at INVALID_HANDLE_VALUE, closed with FindClose.
using FindHandle = UniqueHandle<HANDLE, &detail::CloseFind, &detail::InvalidHandleValue>;
// Process and thread handles: invalid at null.
using KernelHandle = UniqueHandle<HANDLE, &detail::CloseKernelHandle, &NullOf<HANDLE>>;
// Service control manager and service handles: invalid at null.
using ServiceHandle = UniqueHandle<SC_HANDLE, &detail::CloseService, &NullOf<SC_HANDLE>>;

}  // namespace kavel::win32
