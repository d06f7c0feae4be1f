#!/usr/bin/env bash
# Screenshots of the main menu, the play scene and the editor for
# docs/screens/, made headless with `quillfen --screenshot` on the
# development scenes "MenuShot/<name>", "HudShot/<name>", "EditorShot/<name>"
# and "MapShot/<name>", each on a fresh profile folder that is thrown away
# afterwards.
#
#   tools/screens/make_screens.sh [BUILD_DIR] [OUT_DIR] [WxH]
#
# BUILD_DIR defaults to ./build, OUT_DIR to docs/screens, WxH to 1280x720.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
out="${2:-$root/docs/screens}"
size="${3:-1280x720}"
bin="$build/quillfen"
[ -x "$bin" ] || { echo "no quillfen in $build (build the quillfen target)" >&2; exit 2; }
mkdir -p "$out"
export QF_ASSET_DIR="${QF_ASSET_DIR:-$root/assets}" SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
profiles="$(mktemp -d)"
trap 'rm -rf "$profiles"' EXIT

# name:frames — enough frames for the state to settle (the mid-run shot
# holds the character at the top of its jump; dialogs finish popping in).
shots="start:30 midrun:200 pause:90 complete2:600 gameover:500 tutorial:90 tutorial2:123 welcome:40 info:40"
suffix=""
[ "$size" = "1280x720" ] || suffix="-$size"
for entry in $shots; do
  name="${entry%%:*}"
  frames="${entry##*:}"
  mkdir -p "$profiles/$name"
  "$bin" --headless --size "$size" --profile "$profiles/$name" --scene "HudShot/$name" --frames "$frames" \
    --screenshot "$out/$name$suffix.png"
done

# The main menu on a frozen clock: menu-<name>.png.
menushots="fresh:40 countdown:40 shopremind:40 gems:40 characters:40 settings:60"
for entry in $menushots; do
  name="${entry%%:*}"
  frames="${entry##*:}"
  mkdir -p "$profiles/menu-$name"
  "$bin" --headless --size "$size" --profile "$profiles/menu-$name" --scene "MenuShot/$name" --frames "$frames" \
    --screenshot "$out/menu-$name$suffix.png"
done

# The editor: at start, an object selected with its panel, a flying
# hazard's target handle mid-drag, the "Quit ?" confirmation, each palette,
# the level files panel with a selection, and an import refused.
editor_shots="start:10 selected:10 target:20 quit:30 bricks:30 traps:30 items:30 backgrounds:30 files:30 importbad:30"
for entry in $editor_shots; do
  name="${entry%%:*}"
  frames="${entry##*:}"
  mkdir -p "$profiles/editor-$name"
  "$bin" --headless --size "$size" --profile "$profiles/editor-$name" --scene "EditorShot/$name" --frames "$frames" \
    --screenshot "$out/editor-$name$suffix.png"
done

# The world map: the bottom section on a fresh profile, a room open with
# mixed stars, door 31 opening after level 30 (the scroll takes 80 frames,
# the slab is rising at 115), the summit after level 90.
map_shots="fresh:40 room:40 unlock:115 top:40"
for entry in $map_shots; do
  name="${entry%%:*}"
  frames="${entry##*:}"
  mkdir -p "$profiles/map-$name"
  "$bin" --headless --size "$size" --profile "$profiles/map-$name" --scene "MapShot/$name" --frames "$frames" \
    --screenshot "$out/map-$name$suffix.png"
done

# Adverts, from scripts (tools/screens/ads/*.qfs) on a throwaway profile of
# a returning player: ads-banner.png, ads-video.png, ads-missed.png.
abs_bin="$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")"
for script in "$root"/tools/screens/ads/*.qfs; do
  name="$(basename "$script" .qfs)"
  work="$profiles/ads-$name"
  mkdir -p "$work"
  (cd "$work" && "$abs_bin" --headless --size "$size" --script "$script" >/dev/null)
  mv "$work/shot.png" "$out/ads-$name$suffix.png"
done

# The editor's check, from scripts (tools/screens/editor/*.qfs):
# editor-check-running.png, editor-check-won.png, editor-check-red.png.
for script in "$root"/tools/screens/editor/*.qfs; do
  name="$(basename "$script" .qfs)"
  work="$profiles/editor-$name"
  mkdir -p "$work"
  (cd "$work" && "$abs_bin" --headless --size "$size" --scene LevelEditScene --script "$script" >/dev/null)
  mv "$work/shot.png" "$out/editor-$name$suffix.png"
done
