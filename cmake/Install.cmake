# What `cmake --install` and the Debian package put in place: the programs in
# bin/, a man page for each in share/man/man1/, the README, the copyright and
# the changelog in share/doc/torvenix/ (the README is packaging/README.md).
include(GNUInstallDirs)

# Every program this build makes; each has a man page man/NAME.1.scd.
set(TVX_PROGRAMS "")
foreach(program torvenix torvenix-preview torvenix-addresses)
  if(TARGET ${program})
    list(APPEND TVX_PROGRAMS ${program})
  endif()
endforeach()
install(TARGETS ${TVX_PROGRAMS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

find_program(GZIP gzip REQUIRED)
add_subdirectory(man)

# A native Debian package's changelog: this version, dated when configured
# (or at SOURCE_DATE_EPOCH), gzip'ed as Debian keeps it.
set(TVX_PACKAGE_MAINTAINER "TORVENIX developers <torvenix@example.org>" CACHE STRING
    "Name and address of whoever publishes the Debian package")
string(TIMESTAMP TVX_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(tvx_changelog ${PROJECT_BINARY_DIR}/packaging/changelog)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${tvx_changelog} @ONLY)
execute_process(COMMAND ${GZIP} -9nc INPUT_FILE ${tvx_changelog} OUTPUT_FILE ${tvx_changelog}.gz
                COMMAND_ERROR_IS_FATAL ANY)
# The installed README is written for someone who installed the programs;
# the tree's README.md is for building and developing them.
install(FILES packaging/README.md packaging/copyright ${tvx_changelog}.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Bash completes torvenix's kinds of print jobs, their options, fonts and
# borders.
install(FILES packaging/torvenix.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME torvenix)
