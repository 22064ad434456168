# Installing the game (cmake --install) and its Debian package (cpack). Included from the
# top CMakeLists.txt; the version is project()'s.

include(GNUInstallDirs)

set(PLV_APP_ID io.github.plovrantis.Plovrantis)
set(PLV_HOMEPAGE "https://github.com/plovrantis/plovrantis")
set(PLV_SCREENSHOTS "https://raw.githubusercontent.com/plovrantis/plovrantis/main/docs")
# The day this version was released, as seconds since 1970 (UTC): 2026-12-24.
set(PLV_RELEASE_EPOCH 1798070400)
# The project's own code, sounds and pictures; the fonts are OFL, flags and map data public
# domain (content/README.md).
set(PLV_LICENSE "LicenseRef-proprietary AND OFL-1.1")
set(PLV_LICENSE_CODE "proprietary")
set(PLV_LICENSE_TEXT " All rights reserved by the Plovrantis developers.")
set(CPACK_PACKAGE_CONTACT "The Plovrantis developers <plovrantis@users.noreply.github.com>"
  CACHE STRING "Maintainer of the Debian package")

# string(TIMESTAMP) reads SOURCE_DATE_EPOCH, so both dates come from the one above.
set(plv_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${PLV_RELEASE_EPOCH})
string(TIMESTAMP PLV_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP PLV_RELEASE_DATE_RFC2822 "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(plv_saved_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${plv_saved_epoch}")
endif()

# Debian's copyright file carries the font licence word for word, a blank line as " .".
file(STRINGS ${CMAKE_SOURCE_DIR}/content/fonts/OFL.txt plv_ofl)
set(PLV_OFL_TEXT "")
foreach(line IN LISTS plv_ofl)
  if(line STREQUAL "")
    set(line ".")
  endif()
  string(APPEND PLV_OFL_TEXT " ${line}\n")
endforeach()
string(STRIP "${PLV_OFL_TEXT}" PLV_OFL_TEXT)
set(PLV_OFL_TEXT " ${PLV_OFL_TEXT}")

set(plv_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_CURRENT_LIST_DIR}/${PLV_APP_ID}.metainfo.xml.in
  ${plv_out}/${PLV_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/plovrantis.6.in ${plv_out}/plovrantis.6 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${plv_out}/changelog @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${plv_out}/copyright @ONLY)

# Manual pages and changelogs go compressed, without a time stamp inside.
add_custom_command(OUTPUT ${plv_out}/plovrantis.6.gz ${plv_out}/changelog.gz
  COMMAND gzip -9nkf plovrantis.6 changelog
  DEPENDS ${plv_out}/plovrantis.6 ${plv_out}/changelog
  WORKING_DIRECTORY ${plv_out} VERBATIM)
add_custom_target(packaging_docs ALL DEPENDS ${plv_out}/plovrantis.6.gz ${plv_out}/changelog.gz)

file(RELATIVE_PATH plv_content_rel ${CMAKE_INSTALL_FULL_BINDIR}
  ${CMAKE_INSTALL_FULL_DATADIR}/plovrantis)
target_compile_definitions(app PRIVATE PLV_INSTALLED_CONTENT="${plv_content_rel}")

set(plv_file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(plv_dir_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
  WORLD_READ WORLD_EXECUTE)

install(TARGETS plovrantis RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The network module, found from the executable's folder as the content is. Under games/, as
# Debian keeps a game's own libraries: a folder ldconfig never reads, so the package needs no
# maintainer scripts to run it.
set(plv_net_dir ${CMAKE_INSTALL_LIBDIR}/games/plovrantis)
file(RELATIVE_PATH plv_net_rel ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${plv_net_dir})
target_compile_definitions(platform_net PRIVATE PLV_INSTALLED_NET="${plv_net_rel}")
install(TARGETS plovrantis-net LIBRARY DESTINATION ${plv_net_dir} PERMISSIONS ${plv_file_mode})
# The README and the font licence text are for people; the licence goes to copyright.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/plovrantis
  FILE_PERMISSIONS ${plv_file_mode} DIRECTORY_PERMISSIONS ${plv_dir_mode}
  PATTERN README.md EXCLUDE PATTERN OFL.txt EXCLUDE)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${PLV_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications PERMISSIONS ${plv_file_mode})
install(FILES ${plv_out}/${PLV_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo PERMISSIONS ${plv_file_mode})
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${size}x${size}/${PLV_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    PERMISSIONS ${plv_file_mode})
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/icons/${PLV_APP_ID}.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps PERMISSIONS ${plv_file_mode})
install(FILES ${plv_out}/plovrantis.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6
  PERMISSIONS ${plv_file_mode})
install(FILES ${plv_out}/copyright ${plv_out}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR}
  PERMISSIONS ${plv_file_mode})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME plovrantis)
set(CPACK_PACKAGE_VENDOR "The Plovrantis developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "number tile puzzle on a tour of fifty countries")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
A square grid of shuffled number tiles lies over a country's flag; tap the
numbers in ascending order before the level countdown and the per-tap bar run
out. A question about the country follows, in English, French or Spanish.
After the fiftieth country comes a timed challenge.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PLV_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_mixer, SDL_image and SDL_ttf are opened at run time, so dpkg-shlibdeps cannot see them;
# these versions have every function the game looks up.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-quicksand, libsdl2-mixer-2.0-0 (>= 2.6.0), \
libsdl2-image-2.0-0 (>= 2.0.0), libsdl2-ttf-2.0-0 (>= 2.0.18)")
# The links on the settings panels open through xdg-open.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# Only the package moves the executable to games/ and leaves out the fonts Debian has;
# cmake --install keeps bin/, which is on PATH, and the fonts.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianLayout.cmake)
include(CPack)
