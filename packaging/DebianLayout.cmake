# Run by cpack on the staged files, before it makes the Debian package.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/bin/plovrantis" OR NOT IS_DIRECTORY "${root}/share/plovrantis/fonts")
  message(FATAL_ERROR "the staged files in ${root} are not the installed game")
endif()

# Debian keeps games' executables in /usr/games. The content stays one folder up and across
# (../share/plovrantis), so the game still finds it.
file(MAKE_DIRECTORY "${root}/games")
file(RENAME "${root}/bin/plovrantis" "${root}/games/plovrantis")
file(GLOB left "${root}/bin/*")
if(NOT left)
  file(REMOVE_RECURSE "${root}/bin")
endif()

# The package depends on fonts-quicksand, which the game reads when its own copy is missing.
file(REMOVE_RECURSE "${root}/share/plovrantis/fonts")
