# The 32-bit Windows programs: they run on every supported Windows, 32-bit and 64-bit.
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
