# Compressed copies of files, as Debian installs manual pages and changelogs: gzip -9n keeps no
# name or time stamp, so that the copy depends on the contents alone.
find_program(GZIP gzip REQUIRED)

# Makes FILE.gz from FILE, an absolute path in the build tree.
function(quillpop_gzip file)
  add_custom_command(OUTPUT ${file}.gz
                     COMMAND ${GZIP} -9n -c ${file} > ${file}.gz
                     DEPENDS ${file})
endfunction()
