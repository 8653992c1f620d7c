#!/usr/bin/env bash
# Runs a Windows program under Wine: wine-run.sh PREFIX PROGRAM [ARGUMENTS...]
# The prefix is made on first use, without a display; concurrent first uses wait for one
# another. Wine's own debug output and its offers to install Mono and Gecko are turned off.
set -euo pipefail

prefix=$1
shift
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

if [ ! -e "$prefix/.ready" ]; then
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -e "$prefix/.ready" ]; then
    echo "wine-run.sh: making the Wine prefix $prefix (once; this takes a while)" >&2
    env -u DISPLAY -u WAYLAND_DISPLAY wineboot -i >/dev/null 2>&1
    wineserver -w
    touch "$prefix/.ready"
  fi
  exec 9>&-
fi

exec wine "$@"
