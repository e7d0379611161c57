# 32-bit Linux build of the logic, the ODBC layer and their tests (g++ -m32 from g++-multilib), against the
# i386 unixODBC of the private root that tools/i386-root makes. This machine runs no 32-bit code itself: the
# programs run under the root's qemu-i386, also when CTest discovers and runs the tests.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)

if(DEFINED ENV{KAVEL_I386_ROOT})
  set(KAVEL_I386_ROOT $ENV{KAVEL_I386_ROOT})
else()
  set(KAVEL_I386_ROOT ${CMAKE_CURRENT_LIST_DIR}/../build/i386-root)
endif()
get_filename_component(KAVEL_I386_ROOT ${KAVEL_I386_ROOT} ABSOLUTE)
set(_root ${KAVEL_I386_ROOT}/root)
if(NOT EXISTS ${KAVEL_I386_ROOT}/qemu-i386 OR NOT EXISTS ${_root}/usr/include/sql.h)
  message(FATAL_ERROR "No i386 root in ${KAVEL_I386_ROOT}: run tools/i386-root first")
endif()

set(_libs ${_root}/usr/lib/i386-linux-gnu ${_root}/lib/i386-linux-gnu)
list(JOIN _libs : _rpath_link)
# libodbc's own dependencies (libltdl) are found in the root when linking.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32 -Wl,-rpath-link,${_rpath_link}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32 -Wl,-rpath-link,${_rpath_link}")
# unixODBC's platform header (the sizes of SQLLEN and the like) is the i386 one, never the host's.
set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${_root}/usr/include/i386-linux-gnu)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${_root}/usr/include/i386-linux-gnu)
set(ODBC_INCLUDE_DIR ${_root}/usr/include CACHE PATH "i386 unixODBC headers")
set(ODBC_LIBRARY ${_root}/usr/lib/i386-linux-gnu/libodbc.so CACHE FILEPATH "i386 unixODBC")
set(CMAKE_CROSSCOMPILING_EMULATOR ${KAVEL_I386_ROOT}/qemu-i386 -L ${_root})
