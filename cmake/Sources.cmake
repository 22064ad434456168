# The source lists, one place for every build: the desktop's libraries (CMakeLists.txt), the
# browser build (tools/build-web.sh, through the same CMakeLists.txt) and ./test's em++ check.
#
# Run as a script it prints the browser's sources, one a line, relative to the tree:
#   cmake -P cmake/Sources.cmake
get_filename_component(PLV_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(plv_deps CONFIGURE_DEPENDS)
if(CMAKE_SCRIPT_MODE_FILE)
  set(plv_deps)
endif()

# The engine floor: no game rules, no SDL, no browser. SQLite is the desktop's store.
file(GLOB PLV_ENGINE_SOURCES ${plv_deps}
  ${PLV_ROOT}/src/platform/*.cpp ${PLV_ROOT}/src/platform/draw/*.cpp)
list(FILTER PLV_ENGINE_SOURCES EXCLUDE REGEX "/SqliteStore\\.cpp$")
set(PLV_SQLITE_SOURCES ${PLV_ROOT}/src/platform/SqliteStore.cpp)

# Every behaviour, the phone services' stand-ins and the three scenes.
file(GLOB PLV_GAME_SOURCES ${plv_deps}
  ${PLV_ROOT}/src/standins/*.cpp ${PLV_ROOT}/src/state/*.cpp ${PLV_ROOT}/src/levelflow/*.cpp
  ${PLV_ROOT}/src/leaderboard/*.cpp
  ${PLV_ROOT}/src/board/*.cpp ${PLV_ROOT}/src/quiz/*.cpp ${PLV_ROOT}/src/challenge/*.cpp
  ${PLV_ROOT}/src/home/*.cpp
  ${PLV_ROOT}/src/services/*.cpp ${PLV_ROOT}/src/presentation/*.cpp
  ${PLV_ROOT}/src/scenes/*.cpp)

# The start-up that the desktop and the browser share, and the built-in player.
set(PLV_START_SOURCES ${PLV_ROOT}/src/app/Startup.cpp ${PLV_ROOT}/src/app/SharedState.cpp
  ${PLV_ROOT}/src/app/Options.cpp
  ${PLV_ROOT}/src/app/AutoPlayer.cpp)

# What both the desktop and the browser build.
set(PLV_PORTABLE_SOURCES ${PLV_ENGINE_SOURCES} ${PLV_GAME_SOURCES} ${PLV_START_SOURCES})

# The browser's backend and its main.
file(GLOB PLV_WEB_SOURCES ${plv_deps} ${PLV_ROOT}/src/platform/web/*.cpp)
list(APPEND PLV_WEB_SOURCES ${PLV_ROOT}/src/app/WebMain.cpp)

# The desktop's run: command line, headless loop, recorded input, the replay of a verified
# attempt (the server replays with it too; its main is app/main.cpp).
set(PLV_DESKTOP_RUN_SOURCES ${PLV_ROOT}/src/app/Runner.cpp ${PLV_ROOT}/src/app/InputScript.cpp
  ${PLV_ROOT}/src/app/AttemptReplay.cpp
  ${PLV_ROOT}/src/app/InputRecorder.cpp)

# The test driver: only the tests and the benchmarks link it.
file(GLOB PLV_TESTING_SOURCES ${plv_deps} ${PLV_ROOT}/src/testing/*.cpp)

if(CMAKE_SCRIPT_MODE_FILE)
  set(lines)
  foreach(f ${PLV_PORTABLE_SOURCES} ${PLV_WEB_SOURCES})
    file(RELATIVE_PATH rel ${PLV_ROOT} ${f})
    string(APPEND lines "${rel}\n")
  endforeach()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo_append "${lines}")
endif()
