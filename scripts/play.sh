#!/usr/bin/env bash
# make play: the game in a window (docs/play.md).
#   scripts/play.sh --check-display        fails at once without a display
#   scripts/play.sh BUILD DATA [ARG]...    writes the demo data into DATA and plays it
# Each ARG that is one of the program's host options (zok --help), with its
# value, and each engine option (key=value) goes to the program; every other
# option (a section of the demo: --bestiary, --players 2, ...) goes to
# demo_data with the word after it when that is its value.
set -eu

if [ "${1:-}" = "--check-display" ]; then
  if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
    echo "make play: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): run it on a desktop," \
      "or under a virtual one (xvfb-run make play)" >&2
    exit 1
  fi
  exit 0
fi

build=$1
data=$2
shift 2
zok="$build/zok"

# The host options, and those of them that take a value.
host_options=" $("$zok" --help | sed -n 's/^  \(--[a-z-]*\)\( [A-Z]*\)\{0,1\} .*/\1/p' | tr '\n' ' ') "
valued=" $("$zok" --help | sed -n 's/^  \(--[a-z-]*\) [A-Z][A-Z]* .*/\1/p' | tr '\n' ' ') "

program=()
sections=()
while [ $# -gt 0 ]; do
  arg=$1
  shift
  case "$host_options" in
  *" $arg "*)
    program+=("$arg")
    case "$valued" in
    *" $arg "*)
      [ $# -gt 0 ] && { program+=("$1"); shift; }
      ;;
    esac
    continue
    ;;
  esac
  case "$arg" in
  --*)
    sections+=("$arg")
    # A value: the next word when it is no option and no engine option.
    if [ $# -gt 0 ] && [ "${1#-}" = "$1" ] && [ "${1#*=}" = "$1" ]; then
      sections+=("$1")
      shift
    fi
    ;;
  *)
    program+=("$arg")
    ;;
  esac
done

"$build/tools/demo_data" --replace ${sections[@]+"${sections[@]}"} "$data"
# The storage is kept from one play to the next: the saves stay.
mkdir -p build/nand-play
exec "$zok" --data "$data" --nand build/nand-play --window fastexit=0 ${program[@]+"${program[@]}"}
