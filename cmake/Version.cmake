# The version of the Windows executables: the project's version (project() in CMakeLists.txt) and the commit
# they are built from, in the version resource (FileVersion, ProductVersion, and Commit) that Explorer's
# Properties and every inventory tool read.
#
#   kavel_version_header(<target>)   <target> may include KavelVersion.h, which is current before it builds
#
# KavelVersion.h (in <build>/version) defines
#   KAVEL_VERSION_MAJOR, _MINOR, _PATCH   the project's version, as numbers
#   KAVEL_VERSION_TEXT                    "1.0.0-<the commit's first 12 hex digits>", "-dirty" after it when the
#                                         tree has uncommitted changes or files that git does not know,
#                                         "1.0.0-no-git" when the tree is no git tree
#   KAVEL_COMMIT_TEXT                     the whole commit name, "-dirty" likewise, or a sentence saying it is
#                                         unknown
#   KAVEL_PRODUCT_NAME                    the project's name, which the signature names too
# and KavelVersion.txt beside it says the same for tools/release (version=, commit=, name=, and url=, the
# project's HOMEPAGE_URL, which the signature names as the product's page).
#
# The commit is read when the build runs, not when CMake configures: every build asks git, so a new commit or
# an edit reaches the resource at the next build and never waits for a configure run. The files are written
# only when their text changes, so a build of an unchanged tree compiles and links nothing again. The commit is
# `git describe --always --abbrev=40 --dirty --exclude=*`: the commit alone decides it. Tags are left out on
# purpose: one clone has them and another has not, and the version of one commit must not depend on the clone.
#
# A tree without git (an archive) builds too, and says so; KAVEL_SOURCE_COMMIT names its commit instead, in the
# form above (tools/release builds from such a copy).
set(KAVEL_SOURCE_COMMIT "" CACHE STRING "The commit of a source tree without git, as git describe gives it")

# Writes <output>/KavelVersion.h and KavelVersion.txt for the tree in <source> at version <version>.
function(kavel_version_write source output version commit name url)
  if(commit STREQUAL "")
    find_program(KAVEL_GIT git)
    if(KAVEL_GIT)
      # Only the tree's own repository: a copy of the sources inside another work tree (a release build's) is
      # not that work tree's commit.
      execute_process(COMMAND ${KAVEL_GIT} -C ${source} rev-parse --show-toplevel
        OUTPUT_VARIABLE top OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
      if(NOT failed)
        file(REAL_PATH "${top}" top)
        file(REAL_PATH "${source}" source_real)
      endif()
      if(NOT failed AND top STREQUAL source_real)
        execute_process(COMMAND ${KAVEL_GIT} -C ${source} describe --always --abbrev=40 --dirty --exclude=*
          OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
        if(failed)
          set(commit "")
        elseif(NOT commit MATCHES "-dirty$")
          # A file that git does not know yet is built too (the source lists are globbed): the tree is not the
          # commit then either.
          execute_process(COMMAND ${KAVEL_GIT} -C ${source} ls-files --others --exclude-standard
            OUTPUT_VARIABLE unknown RESULT_VARIABLE failed ERROR_QUIET)
          if(failed OR NOT unknown STREQUAL "")
            string(APPEND commit -dirty)
          endif()
        endif()
      endif()
    endif()
  endif()
  string(REPEAT "[0-9a-f]" 12 twelve_digits)
  if(commit STREQUAL "")
    set(text "${version}-no-git")
    set(commit "unknown: built from a tree without git")
  elseif(commit MATCHES "^(${twelve_digits})[0-9a-f]*(-dirty)?$")
    set(text "${version}-${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
  else()
    message(FATAL_ERROR "The commit '${commit}' is not as git describe --always --abbrev=40 --dirty gives it")
  endif()
  string(REPLACE "." ";" numbers ${version})
  list(APPEND numbers 0 0 0)
  list(GET numbers 0 major)
  list(GET numbers 1 minor)
  list(GET numbers 2 patch)

  set(header "// The version of this build, written by cmake/Version.cmake at every build.
#ifndef KAVEL_VERSION_H
#define KAVEL_VERSION_H
#define KAVEL_VERSION_MAJOR ${major}
#define KAVEL_VERSION_MINOR ${minor}
#define KAVEL_VERSION_PATCH ${patch}
#define KAVEL_VERSION_TEXT \"${text}\"
#define KAVEL_COMMIT_TEXT \"${commit}\"
#define KAVEL_PRODUCT_NAME \"${name}\"
#endif
")
  set(summary "version=${text}\ncommit=${commit}\nname=${name}\nurl=${url}\n")
  foreach(file IN ITEMS KavelVersion.h KavelVersion.txt)
    if(file STREQUAL KavelVersion.h)
      set(content "${header}")
    else()
      set(content "${summary}")
    endif()
    set(old "")
    if(EXISTS ${output}/${file})
      file(READ ${output}/${file} old)
    endif()
    if(NOT old STREQUAL content)
      file(WRITE ${output}/${file} "${content}")
    endif()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  # At build time: cmake -DKAVEL_SOURCE=... -DKAVEL_OUTPUT=... -DKAVEL_VERSION=... [-DKAVEL_SOURCE_COMMIT=...]
  #   [-DKAVEL_NAME=...] [-DKAVEL_URL=...] -P Version.cmake
  kavel_version_write("${KAVEL_SOURCE}" "${KAVEL_OUTPUT}" "${KAVEL_VERSION}" "${KAVEL_SOURCE_COMMIT}"
    "${KAVEL_NAME}" "${KAVEL_URL}")
  return()
endif()

set(KAVEL_VERSION_DIR ${PROJECT_BINARY_DIR}/version)
# Once now, so that the header is there for a first look; then at every build.
kavel_version_write(${PROJECT_SOURCE_DIR} ${KAVEL_VERSION_DIR} ${PROJECT_VERSION} "${KAVEL_SOURCE_COMMIT}"
  ${PROJECT_NAME} "${PROJECT_HOMEPAGE_URL}")
add_custom_target(kavel_version
  COMMAND ${CMAKE_COMMAND} -DKAVEL_SOURCE=${PROJECT_SOURCE_DIR} -DKAVEL_OUTPUT=${KAVEL_VERSION_DIR}
          -DKAVEL_VERSION=${PROJECT_VERSION} -DKAVEL_SOURCE_COMMIT=${KAVEL_SOURCE_COMMIT} -DKAVEL_NAME=${PROJECT_NAME}
          -DKAVEL_URL=${PROJECT_HOMEPAGE_URL} -P ${CMAKE_CURRENT_LIST_FILE}
  BYPRODUCTS ${KAVEL_VERSION_DIR}/KavelVersion.h ${KAVEL_VERSION_DIR}/KavelVersion.txt
  COMMENT "The version and commit of this build"
  VERBATIM)

function(kavel_version_header target)
  add_dependencies(${target} kavel_version)
  target_include_directories(${target} PRIVATE ${KAVEL_VERSION_DIR})
endfunction()
