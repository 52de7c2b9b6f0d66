# The warnings of every build. They stop the build only with -DQUILLPOP_WERROR=ON, which the test
# scripts and CI set, so that a newer compiler's new warning does not break a user's build.
add_compile_options(-Wall -Wextra)
option(QUILLPOP_WERROR "Treat compiler warnings as errors" OFF)
if(QUILLPOP_WERROR)
  add_compile_options(-Werror)
endif()
