#!/usr/bin/env bash
# Runs one end-to-end script headless through the game, twice, and checks
# what its header asks for:
#   # args: FLAGS    launch flags; @fresh is a new, empty profile folder
#   # exit: N        the exit status (default 0)
#   # prints: TEXT   some line of the output contains TEXT (any number of these)
# Both runs must print the same lines.
set -u
game=$1
script=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

args=$(sed -n 's/^# args: *//p' "$script" | head -n 1)
want=$(sed -n 's/^# exit: *//p' "$script" | head -n 1)
want=${want:-0}

run() {
  rm -rf "$tmp/profile" "$tmp/t"
  mkdir "$tmp/t"
  # shellcheck disable=SC2086  # the flags are words
  TMPDIR="$tmp/t" "$game" --headless ${args//@fresh/$tmp/profile} --script "$script" >"$tmp/out$1" 2>"$tmp/err$1"
  echo $? >"$tmp/code$1"
  # A throwaway profile's data folder goes with its run.
  if [ -n "$(ls -A "$tmp/t")" ]; then
    echo "the run left files behind in its temporary folder:"
    ls -A "$tmp/t"
    exit 1
  fi
}

run 1
cat "$tmp/out1"
code=$(cat "$tmp/code1")
if [ "$code" != "$want" ]; then
  echo "exit status $code, expected $want"
  cat "$tmp/err1"
  exit 1
fi
while IFS= read -r text; do
  if ! grep -qF -- "$text" "$tmp/out1" "$tmp/err1"; then
    echo "no line of the output contains: $text"
    cat "$tmp/err1"
    exit 1
  fi
done < <(sed -n 's/^# prints: *//p' "$script")

run 2
if ! cmp -s "$tmp/out1" "$tmp/out2" || [ "$(cat "$tmp/code2")" != "$code" ]; then
  echo "a second run printed something else:"
  diff "$tmp/out1" "$tmp/out2"
  exit 1
fi
