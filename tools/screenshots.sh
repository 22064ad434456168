#!/usr/bin/env bash
# Takes a screenshot of every screen in one language with the game's own --screenshot, on
# SDL's offscreen driver (no display needed), and lays them out on one sheet:
#   docs/screens/<lang>/<screen>.png   one picture per screen, 405 x 720
#   docs/screens-<lang>.png            all of them, at half size
# The runs are headless (fixed frames as fast as the CPU goes), drawn by SDL's software
# renderer at the window's size. Screens that take a press to reach get it from an input
# script (--input), written here from "press NAME@FRAME" and "key KEY@FRAME" words; the
# frames suit seed 3 and the shipped content.
#
# Usage: tools/screenshots.sh [LANG]...   (default: en fr es)    Needs build/plovrantis.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
game=$root/build/plovrantis
[[ -x $game ]] || { echo "screenshots: build the game first (./test --quick)" >&2; exit 1; }
command -v montage >/dev/null || { echo "screenshots: needs imagemagick (montage)" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shot LANG NAME DATA-MODE ARGS...: DATA-MODE fresh (consent not yet answered), answered, or
# played (answered, then the first countries of the tour played by the built-in player).
# Among ARGS, "press NAME@F" and "key KEY@F" go into the run's input script.
shot() {
  local lang=$1 name=$2 mode=$3
  shift 3
  local data="$work/$lang-$name" script="$work/$lang-$name.input" args=()
  mkdir -p "$data"
  : >"$script"
  while (($#)); do
    case $1 in
      press | key) echo "${2##*@} $1 ${2%@*}" >>"$script"; shift 2 ;;
      *) args+=("$1"); shift ;;
    esac
  done
  if [[ $mode == answered || $mode == played ]]; then
    "$game" --headless --autoplay --frames 100 --data-dir "$data" >/dev/null 2>&1
  elif [[ $mode == toured ]]; then
    # A player back after a whole tour and a challenge win or two.
    "$game" --headless --autoplay --seed 3 --frames 90000 --data-dir "$data" >/dev/null 2>&1
  fi
  if [[ $mode == played ]]; then
    "$game" --headless --scene Levels --autoplay --seed 3 --frames 4500 --data-dir "$data" \
      >/dev/null 2>&1
  fi
  "$game" --headless --window 405x720 --lang "$lang" --seed 3 --data-dir "$data" "${args[@]}" \
    --input "$script" \
    --screenshot "$root/docs/screens/$lang/$name.png" 2>&1 >/dev/null | { grep '^plovrantis:' || true; }
}

langs=("$@")
((${#langs[@]})) || langs=(en fr es)
for l in "${langs[@]}"; do
  rm -rf "$root/docs/screens/$l"
  mkdir -p "$root/docs/screens/$l"
  shot "$l" 01-consent fresh --scene PlayField --frames 90
  shot "$l" 02-home answered --scene PlayField --frames 120
  shot "$l" 03-settings answered --scene PlayField press SettingsButton@101 --frames 140
  shot "$l" 04-intro answered --scene Levels --frames 150
  shot "$l" 05-welcome answered --scene Levels --frames 360
  shot "$l" 06-map answered --scene Levels press MapButton@381 --frames 440
  shot "$l" 07-get-ready answered --scene Levels --autoplay --frames 470
  shot "$l" 08-board answered --scene Levels --autoplay --frames 730
  shot "$l" 09-pause answered --scene Levels press StartButton@381 press PauseButton@701 \
    --frames 760
  shot "$l" 10-quit answered --scene Levels press StartButton@381 key escape@701 --frames 740
  # The first board waits for its first tap: a wrong one (2 before 1) ends it.
  shot "$l" 11-game-over answered --scene Levels press StartButton@381 press 2@740 --frames 1600
  shot "$l" 12-quiz answered --scene Levels --autoplay --frames 1230
  shot "$l" 13-level-complete answered --scene Levels --autoplay --frames 1395
  shot "$l" 14-tour-end answered --scene Levels --autoplay --frames 81000
  shot "$l" 15-challenge answered --scene Challenge --autoplay --frames 300
  shot "$l" 16-challenge-win answered --scene Challenge --autoplay --frames 760
  shot "$l" 17-challenge-over answered --scene Challenge press 30@121 --frames 170
  # The adverts start once the home scene has seen the consent answered: from there, Play,
  # then a wrong first tap, and the game over brings an interstitial.
  to_over=(--scene PlayField press PlayButton@131 press StartButton@561 press 2@920)
  shot "$l" 18-interstitial answered "${to_over[@]}" --frames 1100
  shot "$l" 19-skip-offer answered "${to_over[@]}" press CloseAdButton@1150 \
    press SkipButton@1550 --frames 1590
  shot "$l" 20-video answered "${to_over[@]}" press CloseAdButton@1150 \
    press SkipButton@1550 press WatchButton@1610 --frames 1750
  shot "$l" 21-about answered --scene PlayField press MoreButton@101 --frames 140
  shot "$l" 22-records played --scene PlayField press LeaderBoardButton@101 --frames 140
  # The level selector part-way through the tour, the plane flying on from the last country.
  shot "$l" 23-level-selector played --scene Levels press MapButton@381 --frames 420
  # A player back after a tour: the challenge's start, the countries' records, the map's
  # countries to play again.
  shot "$l" 24-challenge-start toured --scene PlayField press ChallengeButton@101 --frames 160
  shot "$l" 25-records-countries toured --scene PlayField press LeaderBoardButton@101 \
    press CountriesButton@111 --frames 150
  shot "$l" 26-map-replay toured --scene Levels press MapButton@381 --frames 440
  montage "$root/docs/screens/$l"/*.png -tile 6x -geometry 203x360+6+6 -background '#d8e2dc' \
    -depth 8 "PNG24:$root/docs/screens-$l.png"
  echo "screenshots: $l: $(ls "$root/docs/screens/$l" | wc -l) screens"
done
