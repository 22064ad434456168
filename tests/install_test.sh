#!/usr/bin/env bash
# The installed game and its Debian package, checked the way a player or a distribution
# meets them. Run by ctest: install_test.sh CASE BUILD_DIR SOURCE_DIR VERSION
#   prefix    install, move the prefix, play the installed game with its installed content
#   metadata  desktop entry, AppStream metainfo and icons as desktop tools read them
#   package   the Debian package's files, control fields, install and removal
#   lintian   lintian on the package finds no error
#   play      ./play says it is building only when it is
set -uo pipefail

case=$1 build=$2 src=$3 version=$4
id=io.github.plovrantis.Plovrantis
icon_sizes=(16 24 32 48 64 128 256 512)
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
failures=0
# No run here may touch the real saves.
export XDG_DATA_HOME=$t/xdg

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_eq WHAT GOT WANT
expect_eq() {
  [[ $2 == "$3" ]] || fail "$1: got '$2', want '$3'"
}

install_to() { # prefix
  cmake --install "$build" --prefix "$1" >"$t/install.log" 2>&1 || {
    cat "$t/install.log" >&2
    fail "cmake --install"
    exit 1
  }
}

make_package() { # prints the .deb's path
  cpack --config "$build/CPackConfig.cmake" -B "$t/pkg" >"$t/cpack.log" 2>&1 || {
    cat "$t/cpack.log" >&2
    fail "cpack"
    exit 1
  }
  local debs=("$t"/pkg/*.deb)
  [[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { fail "cpack made ${debs[*]}"; exit 1; }
  echo "${debs[0]}"
}

# Every file under a folder with its checksum, to see that a run wrote nothing there.
snapshot() {
  (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha1sum)
}

# A short tour: the built-in player presses through to the first board and taps it.
play_briefly() { # exe args...
  local exe=$1
  shift
  "$exe" --headless --autoplay --scene Levels --trace --seed 3 --frames 1500 "$@" \
    >"$t/trace.txt" 2>"$t/stderr.txt"
}

# The world boards' first request, to a port where nothing listens: the game must open its
# network module for it (and then finds no server), or say once that it has none.
ask_the_boards() { # exe
  "$1" --headless --autoplay --scene Challenge --trace --seed 5 --frames 1500 \
    --data-dir "$t/boards" --leaderboard http://127.0.0.1:9 >"$t/trace.txt" 2>"$t/stderr.txt"
}

reaches_network() { # exe what
  ask_the_boards "$1"
  expect_eq "exit code of $2 asking the boards" "$?" 0
  grep -q 'network module' "$t/stderr.txt" && fail "$2 did not open its network module: $(cat "$t/stderr.txt")"
}

case_prefix() {
  install_to "$t/first"
  # A relocated prefix must still find its content.
  mv "$t/first" "$t/moved"
  local exe=$t/moved/bin/plovrantis before
  before=$(snapshot "$t/moved")

  expect_eq "--version" "$("$exe" --version)" "plovrantis $version"

  mkdir -p "$t/home"
  HOME=$t/home XDG_DATA_HOME=$t/xdg play_briefly "$exe" --screenshot "$t/shot.png"
  expect_eq "exit code of the installed game" "$?" 0
  grep -q ' tap 1$' "$t/trace.txt" || fail "the built-in player never tapped tile 1: $(cat "$t/stderr.txt")"
  [[ -s $t/shot.png ]] || fail "no screenshot from the installed game"
  [[ -f $t/xdg/plovrantis/settings.db ]] || fail "no settings store under \$XDG_DATA_HOME/plovrantis"
  [[ -z $(find "$t/home" -mindepth 1 -print -quit) ]] || fail "wrote under HOME though XDG_DATA_HOME was set"

  # Without XDG_DATA_HOME the saves go to ~/.local/share/plovrantis.
  (unset XDG_DATA_HOME && HOME=$t/home play_briefly "$exe")
  expect_eq "exit code without XDG_DATA_HOME" "$?" 0
  [[ -f $t/home/.local/share/plovrantis/settings.db ]] || fail "no settings store under ~/.local/share"
  expect_eq "files under the prefix after playing" "$(snapshot "$t/moved")" "$before"

  reaches_network "$exe" "the installed game"
  # Without the module it plays on, offline, and says why in one line.
  find "$t/moved" -name plovrantis-net.so -delete
  ask_the_boards "$exe"
  expect_eq "exit code without the network module" "$?" 0
  expect_eq "warnings without the network module" "$(grep -c 'no network module' "$t/stderr.txt")" 1

  # Bad installed content is reported by its installed path, which proves it is the one
  # read; --content still wins over it.
  printf '[' >"$t/moved/share/plovrantis/levels.json"
  HOME=$t/home "$exe" --headless --frames 1 2>"$t/stderr.txt"
  expect_eq "exit code on bad installed content" "$?" 2
  grep -qF "$t/moved/share/plovrantis/levels.json" "$t/stderr.txt" ||
    fail "bad installed content not named: $(cat "$t/stderr.txt")"
  HOME=$t/home play_briefly "$exe" --content "$src/content"
  expect_eq "exit code with --content" "$?" 0
  # Without its content it says where it looked, not at the tree it was built from.
  rm -r "$t/moved/share/plovrantis"
  HOME=$t/home "$exe" --headless --frames 1 2>"$t/stderr.txt"
  expect_eq "exit code without installed content" "$?" 2
  grep -qF "$t/moved/share/plovrantis/settings.json" "$t/stderr.txt" ||
    fail "missing installed content not named: $(cat "$t/stderr.txt")"
}

png_size() { # the width and height in a PNG's header
  local w h
  read -r w h < <(od -An -tu4 --endian=big -j16 -N8 "$1")
  echo "${w}x$h"
}

case_metadata() {
  install_to "$t/usr"
  local share=$t/usr/share desktop=$t/usr/share/applications/$id.desktop
  local metainfo=$t/usr/share/metainfo/$id.metainfo.xml
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate"

  expect_eq "desktop Icon" "$(sed -n 's/^Icon=//p' "$desktop")" "$id"
  expect_eq "desktop Exec" "$(sed -n 's/^Exec=//p' "$desktop")" plovrantis
  grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "metainfo does not launch $id.desktop"
  # The version shown by the game and the one the software centre lists are one.
  grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo release is not $version"
  local shot
  for shot in $(sed -n 's|.*<image>.*/\([^/]*\)</image>.*|\1|p' "$metainfo"); do
    [[ -f $src/docs/$shot ]] || fail "metainfo screenshot $shot is not in docs/"
  done

  local n
  for n in "${icon_sizes[@]}"; do
    local png=$share/icons/hicolor/${n}x$n/apps/$id.png
    if [[ -f $png ]]; then
      expect_eq "size of $png" "$(png_size "$png")" "${n}x$n"
    else
      fail "no ${n}x$n icon"
    fi
  done
  grep -q '<svg' "$share/icons/hicolor/scalable/apps/$id.svg" || fail "no scalable icon"
  local man
  man=$(zcat "$share/man/man6/plovrantis.6.gz")
  [[ $man == *'\-\-version'* ]] || fail "man page lacks --version"
}

case_package() {
  local deb
  deb=$(make_package) || exit 1
  expect_eq "Package" "$(dpkg-deb -f "$deb" Package)" plovrantis
  expect_eq "Version" "$(dpkg-deb -f "$deb" Version)" "$version"
  expect_eq "Section" "$(dpkg-deb -f "$deb" Section)" games
  local depends lib
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
    libsqlite3-0 libstdc++6 fonts-quicksand; do
    [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] ||
      fail "Depends lacks $lib: $depends"
  done

  # Exactly these files: the game, its content but the fonts Debian ships, the desktop files.
  local n
  {
    echo usr/games/plovrantis
    echo usr/lib/games/plovrantis/plovrantis-net.so
    (cd "$src/content" && find . -type f ! -name README.md ! -path './fonts/*' |
      sed 's|^\./|usr/share/plovrantis/|')
    echo "usr/share/applications/$id.desktop"
    echo "usr/share/metainfo/$id.metainfo.xml"
    for n in "${icon_sizes[@]}"; do echo "usr/share/icons/hicolor/${n}x$n/apps/$id.png"; done
    echo "usr/share/icons/hicolor/scalable/apps/$id.svg"
    echo usr/share/man/man6/plovrantis.6.gz
    echo usr/share/doc/plovrantis/copyright
    echo usr/share/doc/plovrantis/changelog.gz
  } | sort >"$t/want.txt"
  dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$t/got.txt"
  diff -u "$t/want.txt" "$t/got.txt" >&2 || fail "the package's file list (- wanted, + found)"
  # Every file root's and readable by all.
  dpkg-deb -c "$deb" | awk '$2 != "root/root" || $1 !~ /^-rw[-x]r-[-x]r-[-x]$|^d/' |
    grep . >&2 && fail "files not root's, or not readable by all"

  # Its dependencies are met on this machine as apt sees them.
  apt-get install -s --no-install-recommends "$deb" >"$t/apt.txt" 2>&1 || {
    cat "$t/apt.txt" >&2
    fail "apt-get cannot install the package"
  }

  # Installed into a root of its own and removed again, it leaves nothing behind.
  local sys=$t/sys
  mkdir -p "$sys/var/lib/dpkg/info" "$sys/var/lib/dpkg/updates"
  : >"$sys/var/lib/dpkg/status"
  : >"$sys/var/lib/dpkg/available"
  local dpkg=(dpkg --root="$sys" --force-depends --force-not-root --force-script-chrootless
    --log=/dev/null)
  "${dpkg[@]}" -i "$deb" >"$t/dpkg.txt" 2>&1 || { cat "$t/dpkg.txt" >&2; fail "dpkg -i"; }
  [[ -x $sys/usr/games/plovrantis ]] || fail "dpkg -i put no /usr/games/plovrantis"
  # The packaged game plays with the packaged content and Debian's fonts.
  HOME=$t/home play_briefly "$sys/usr/games/plovrantis" --screenshot "$t/shot.png"
  expect_eq "exit code of the packaged game" "$?" 0
  grep -q ' tap 1$' "$t/trace.txt" || fail "the packaged game never reached a tap"
  reaches_network "$sys/usr/games/plovrantis" "the packaged game"
  "${dpkg[@]}" --purge plovrantis >"$t/dpkg.txt" 2>&1 || { cat "$t/dpkg.txt" >&2; fail "dpkg --purge"; }
  local left
  left=$(cd "$sys" && find . -mindepth 1 ! -path './var/lib/dpkg*' ! -type d)
  [[ -z $left ]] || fail "files left after removal: $left"
}

case_lintian() {
  local deb
  deb=$(make_package) || exit 1
  # Warnings are listed in the README; an error fails.
  lintian --no-tag-display-limit "$deb" >"$t/lintian.txt" 2>&1
  cat "$t/lintian.txt"
  grep -q '^E: ' "$t/lintian.txt" && fail "lintian reports errors"
}

case_play() {
  # ./play on a tiny project of its own, so the real build tree is left alone.
  local root=$t/game
  mkdir -p "$root/tools"
  cp "$src/play" "$root/play"
  cp "$src/tools/deps.sh" "$root/tools/deps.sh"
  printf 'cmake_minimum_required(VERSION 3.20)\nproject(fake C)\nadd_executable(plovrantis main.c)\n' \
    >"$root/CMakeLists.txt"
  printf '#include <stdio.h>\nint main(int c, char **v) { puts(c > 1 ? v[1] : "none"); return 0; }\n' \
    >"$root/main.c"
  local line='^building Plovrantis \(first build takes (about [0-9a-z]+ minutes?|under a minute)\)\.\.\.$'

  "$root/play" --first >"$t/out.txt" 2>"$t/err.txt"
  expect_eq "exit code of the first ./play" "$?" 0
  expect_eq "the game's output" "$(cat "$t/out.txt")" --first
  expect_eq "lines on stderr before a first build" "$(grep -c . "$t/err.txt")" 1
  grep -Eq "$line" "$t/err.txt" || fail "first build said: $(cat "$t/err.txt")"

  "$root/play" --again >"$t/out.txt" 2>"$t/err.txt"
  expect_eq "the game's output when built" "$(cat "$t/out.txt")" --again
  expect_eq "stderr with nothing to build" "$(cat "$t/err.txt")" ""

  touch "$root/main.c"
  "$root/play" --changed >"$t/out.txt" 2>"$t/err.txt"
  expect_eq "the game's output after a change" "$(cat "$t/out.txt")" --changed
  grep -Eq "$line" "$t/err.txt" || fail "rebuild said: $(cat "$t/err.txt")"
  expect_eq "lines on stderr before a rebuild" "$(grep -c . "$t/err.txt")" 1
}

"case_$case"
((failures == 0))
