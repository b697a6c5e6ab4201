#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are there.
set -eu
packages="cmake ninja-build g++ make python3 libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev liblzo2-dev libpng-dev ccache lld clang-format"
# The window mode's display, sound device and gamepads (sdk/host/HostWindow.cpp).
packages="$packages libsdl2-dev"
# Peers the benchmarks compare with: linked by bench/ only, never by the
# engine or the tests (a benchmark builds without its peer when it is absent).
packages="$packages libmimalloc-dev libcereal-dev"
[ "${1:-}" = "--fuzz" ] && packages="$packages clang libclang-rt-14-dev"
# make video joins the frames and the sound into a film.
[ "${1:-}" = "--video" ] && packages="$packages ffmpeg"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
