# The hardening Debian builds its packages with, as dpkg-buildflags gives it with
# every hardening feature on: fortified functions (_FORTIFY_SOURCE), the stack
# protector, format checks, read-only relocations bound at start (relro, now), and
# position-independent executables. Only what the hardening features add is taken
# (the flags with them on less the flags with them off), so the build type keeps its
# own optimisation and debug settings. Fortified functions need an optimising build,
# so the release preset takes this, and the sanitizer build does not.
if(ZOL_SANITIZE)
  message(FATAL_ERROR "ZOL_HARDEN is for builds without the sanitizers (ZOL_SANITIZE)")
endif()
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT DPKG_BUILDFLAGS)
  message(FATAL_ERROR "ZOL_HARDEN takes its flags from dpkg-buildflags (Debian's dpkg-dev); "
                      "install it, or configure with -DZOL_HARDEN=OFF")
endif()

# The flags of one kind (CPPFLAGS, CXXFLAGS, CFLAGS, LDFLAGS) that hardening adds.
function(hardening_flags kind result)
  foreach(features +all -all)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${features}
                            ${DPKG_BUILDFLAGS} --get ${kind}
                    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags_${features} UNIX_COMMAND "${flags}")
  endforeach()
  if(flags_-all)
    list(REMOVE_ITEM flags_+all ${flags_-all})
  endif()
  set(${result} ${flags_+all} PARENT_SCOPE)
endfunction()

hardening_flags(CPPFLAGS preprocessor_flags)
hardening_flags(CFLAGS c_flags)
hardening_flags(CXXFLAGS cxx_flags)
hardening_flags(LDFLAGS link_flags)
add_compile_options(${preprocessor_flags} "$<$<COMPILE_LANGUAGE:C>:${c_flags}>"
                    "$<$<COMPILE_LANGUAGE:CXX>:${cxx_flags}>")
add_link_options(${link_flags})
string(REPLACE ";" " " shown "${preprocessor_flags};${cxx_flags};${link_flags}")
message(STATUS "Hardening: ${shown}, position-independent executables")

# dpkg-buildflags leaves PIE to the compiler's default; asked for, it holds with
# any compiler.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
