#!/bin/sh
# The solver loads the SDL libraries only when it calls them
# (tools/solver/LazySdl.cpp). Fails, naming them, when some SDL function the
# engine calls is missing from that list: the linker then took the library
# in again, and every process the search forks carries it.
# usage: solver_links_no_sdl.sh READELF NM SOLVER
readelf=$1 nm=$2 solver=$3
"$readelf" -d "$solver" | grep -q NEEDED || { echo "cannot read $solver"; exit 1; }
needed=$("$readelf" -d "$solver" | grep -E 'NEEDED.*SDL2')
[ -z "$needed" ] && exit 0
echo "the solver links SDL libraries:"
echo "$needed"
echo "add these functions to tools/solver/LazySdl.cpp (their declarations are in the SDL headers):"
"$nm" -D --undefined-only "$solver" | awk '$2 ~ /^(SDL|IMG|TTF|Mix)_/ {print "  " $2}'
exit 1
