# The date of the sources, for the manual pages and the package's changelog: SOURCE_DATE_EPOCH
# when set, else the last commit's date, so that two builds of one commit are the same. Outside
# a git checkout, without SOURCE_DATE_EPOCH, it is the day of the build.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_QUIET)
    if(git_status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
      # string(TIMESTAMP) reads the date from here.
      set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    endif()
  endif()
endif()
string(TIMESTAMP QUILLPOP_SOURCE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP QUILLPOP_SOURCE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
