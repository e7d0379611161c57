# The Windows executables are the same bytes whoever builds the same commit, wherever and whenever: a
# published checksum can be made again from the sources.
#
# - GNU ld writes the link time into the PE header (and into the checksum that covers it); it writes zero
#   instead, as a deterministic MSVC build does with /Brepro. The commit is in the version resource
#   (cmake/Version.cmake), so the header's time would only repeat it, and could go stale.
# - The compiler writes source paths wherever __FILE__ is used (assert, the runtime's own macros) and into
#   debug information: paths below the source and build folders are written relative to them.
# - Nothing of ours uses __DATE__, __TIME__ or __TIMESTAMP__; gcc warns where one appears.
#
# tools/release-tests proves it: a release built from a copy of the sources in another folder, later, is
# byte for byte the build/mingw and build/mingw32 that the tests ran, and names neither folder.
if(MINGW)
  add_link_options(-Wl,--no-insert-timestamp)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=
    -Wdate-time)
endif()
