# The warnings of every build. They stop the build only with -DQUILLPOP_WERROR=ON, which the test
# scripts and CI set, so that a newer compiler's new warning does not break a user's build.
add_compile_options(-Wall -Wextra)
option(QUILLPOP_WERROR "Treat compiler warnings as errors" OFF)
if(QUILLPOP_WERROR)
  add_compile_options(-Werror)
  # GCC 12's optimiser warns of overlapping copies inside std::string's own concatenation of a
  # literal and a string (GCC bug 105329), which no code of ours can avoid; it stays a warning.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_compile_options(-Wno-error=restrict)
  endif()
endif()
