# kavel_delay_load(<target> <library>...): the system libraries named are linked to <target> (and to whatever
# links it) so that each is loaded at the first call into it rather than when the program starts.
#
# MSVC: the linker's /DELAYLOAD with its helper library delayimp. MinGW: a delay-import library made by dlltool
# from cmake/<library>.def, which lists the functions that Kavel calls (a call of another function of that
# library fails to link until it is added there); the helper comes with mingw-w64's runtime. Elsewhere the
# library is linked as usual.
function(kavel_delay_load target)
  foreach(library IN LISTS ARGN)
    if(MSVC)
      target_link_libraries(${target} PUBLIC ${library} delayimp)
      target_link_options(${target} INTERFACE "/DELAYLOAD:${library}.dll")
    elseif(MINGW)
      set(definitions ${PROJECT_SOURCE_DIR}/cmake/${library}.def)
      set(import ${CMAKE_BINARY_DIR}/delayload/lib${library}_delayed.a)
      if(NOT TARGET kavel_${library}_delayed)
        add_custom_command(
          OUTPUT ${import}
          COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/delayload
          COMMAND ${CMAKE_DLLTOOL} --input-def ${definitions} --dllname ${library}.dll --output-delaylib ${import}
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
