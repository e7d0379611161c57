# kavel_delay_load(<target> <library>... [DEFINITIONS <folder>]): the system libraries named are linked to
# <target> (and to whatever links it) so that each is loaded at the first call into it rather than when the
# program starts.
#
# MSVC: the linker's /DELAYLOAD with its helper library delayimp. MinGW: a delay-import library made by dlltool
# from <folder>/<library>.def (default: cmake/), which lists the functions that Kavel calls with their 32-bit
# stdcall decoration (<name>@<bytes of arguments>; a call of another function of that library fails to link
# until it is added there); the helper comes with mingw-w64's runtime. Elsewhere the library is linked as
# usual.
#
# On Windows the program gets the loader's two hooks of kavel_win32: the notification hook
# (src/platform/win32/DelayLoadSearch.cpp) loads each library from the system folder alone, never by a search
# that starts in the program's folder; the failure hook (src/platform/win32/DelayLoadFailure.cpp) makes a call
# of a library or function that this Windows lacks fail with an Error instead of ending the program. Each
# hook's object is named to the linker, which would otherwise take the runtime's empty hook.
function(kavel_delay_load target)
  cmake_parse_arguments(PARSE_ARGV 1 delay "" "DEFINITIONS" "")
  if(NOT delay_DEFINITIONS)
    set(delay_DEFINITIONS ${PROJECT_SOURCE_DIR}/cmake)
  endif()
  if(WIN32)
    foreach(hook IN ITEMS __pfnDliNotifyHook2 __pfnDliFailureHook2)
      # The hook's C name, decorated with an underscore on 32-bit x86.
      if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(hook _${hook})
      endif()
      if(MSVC)
        target_link_options(${target} INTERFACE "/INCLUDE:${hook}")
      else()
        target_link_options(${target} INTERFACE "LINKER:--undefined=${hook}")
      endif()
    endforeach()
    if(NOT target STREQUAL kavel_win32)
      target_link_libraries(${target} PUBLIC kavel_win32)
    endif()
  endif()
  foreach(library IN LISTS delay_UNPARSED_ARGUMENTS)
    if(MSVC)
      target_link_libraries(${target} PUBLIC ${library} delayimp)
      target_link_options(${target} INTERFACE "/DELAYLOAD:${library}.dll")
    elseif(MINGW)
      set(definitions ${delay_DEFINITIONS}/${library}.def)
      set(import ${CMAKE_BINARY_DIR}/delayload/lib${library}_delayed.a)
      if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        # 32-bit: the objects name the stdcall functions decorated (SQLFetch@4), the DLL exports them plain.
        set(undecorate --kill-at)
        # A call through a function declared dllimport (ShellExecuteW, SysAllocStringLen) names only the
        # function's import slot: GNU ld for 32-bit then leaves out the delay thunk that the slot starts at,
        # and the first call jumps to address 0. Asking for each thunk by name keeps it.
        file(STRINGS ${definitions} functions REGEX "^[A-Za-z_][A-Za-z0-9_]*@[0-9]+$")
        foreach(function IN LISTS functions)
          target_link_options(${target} INTERFACE "LINKER:-u,_${function}")
        endforeach()
      else()
        # 64-bit has one calling convention and no decoration: the names without their @<bytes>.
        file(READ ${definitions} text)
        string(REGEX REPLACE "@[0-9]+" "" text "${text}")
        set(definitions ${CMAKE_BINARY_DIR}/delayload/${library}.def)
        file(CONFIGURE OUTPUT ${definitions} CONTENT "${text}" @ONLY)
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
          ${delay_DEFINITIONS}/${library}.def)
        set(undecorate)
      endif()
      if(NOT TARGET kavel_${library}_delayed)
        add_custom_command(
          OUTPUT ${import}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/delayload
          COMMAND ${CMAKE_DLLTOOL} --input-def ${definitions} --dllname ${library}.dll --output-delaylib ${import}
                  ${undecorate}
          DEPENDS ${definitions}
          COMMENT "Delay-import library of ${library}.dll"
          VERBATIM)
        add_custom_target(kavel_${library}_delayed DEPENDS ${import})
      endif()
      add_dependencies(${target} kavel_${library}_delayed)
      target_link_libraries(${target} PUBLIC ${import})
    else()
      target_link_libraries(${target} PUBLIC ${library})
    endif()
  endforeach()
endfunction()
