#!/usr/bin/env bash
# One player, one fresh profile, levels 1 to 90 in one run through the real
# dialogs: each level is won with its stored replay (tests/replays/replays.txt)
# and three stars, its dialog's Next plays the next one, and after each
# group's last level Next goes to the world map, whose door opens and starts
# the next group. After level 90 the map's finale door opens.
# The script is written from the replays, so it follows them when they are
# solved again; it runs like the other scripts (run.sh).
#   full_run.sh GAME REPLAYS [OUT.qfs]
set -u
game=$1
replays=$2
out=${3:-}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
script=$tmp/full_run.qfs
finals=" 10 20 24 29 30 40 50 54 59 60 70 75 80 85 89 90 "

taps() { sed -n "s/^$(printf '%03d' "$1"): *//p" "$replays" | tr ',' ' '; }

{
  echo "# Levels 1 to 90 on one fresh profile (written by full_run.sh)."
  echo "# args: --play 1 --profile @fresh"
  echo 'until "Welcome to Quillfen!"'
  echo 'click "How to play"'
  echo 'until "Your hero runs by itself.\nTap anywhere to jump."'
  echo 'tap 640 600'
  echo 'until "Sliding down a wall? Tap to jump\noff it and turn around."'
  echo 'tap 640 600'
  echo 'until "Tap to play"'
  echo 'tap 640 600'
  for n in $(seq 1 90); do
    w=$(( (n - 1) / 30 + 1 )); i=$(( (n - 1) % 30 + 1 ))
    t=$(taps "$n")
    if [ -z "$t" ]; then echo "level $n has no replay in $replays" >&2; exit 1; fi
    if [ "$n" -gt 1 ]; then echo "until \"$w - $i\" 600"; echo "expect scene GamePlay"; fi
    # The script stands at the level's frame 1; a tap takes two frames.
    at=1
    first=1
    for f in $t; do
      if [ "$n" -eq 1 ] && [ "$first" -eq 1 ]; then
        # The tutorial's last tap started the level.
        echo "wait 30"
      else
        gap=$(( f - at ))
        [ "$gap" -gt 0 ] && echo "wait $gap"
      fi
      echo "tap 640 432"
      at=$(( f + 2 ))
      first=0
    done
    echo "until \"Level $w - $i completed!\" 900"
    echo "expect pref star_at_level_$n 3"
    echo "expect pref canPlayLevel $(( n + 1 ))"
    echo "click Next"
    case $finals in
      *" $n "*) echo "wait 1"; echo "expect scene MapSelector" ;;
    esac
  done
  # The finale door opens by itself and shows the summit.
  echo 'until "You have climbed all 90 levels!" 600'
  echo "expect scene MapSelector"
  echo 'expect text "270 / 270"'
} >"$script" || exit 1

[ -n "$out" ] && cp "$script" "$out"
bash "$(dirname "$0")/run.sh" "$game" "$script"
