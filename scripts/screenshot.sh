#!/usr/bin/env bash
# Takes the screenshot of the main window shown by software centres
# (data/screenshots/main-window.png) under a virtual X server.
# Usage: scripts/screenshot.sh [PROGRAM]   (default: build/quorvane)
# Needs xvfb, x11-utils and imagemagick.
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/quorvane}")
out=$PWD/data/screenshots/main-window.png
for tool in xvfb-run xwininfo import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (apt-get install xvfb x11-utils imagemagick)" >&2; exit 1; }
done
mkdir -p "$(dirname "$out")"

# The start-up window leaves after three seconds; then the main window shows,
# with its title "Quorvane - Exercices".
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  set -euo pipefail
  "$1" & pid=$!
  trap "kill $pid 2>/dev/null || true" EXIT
  for _ in $(seq 50); do
    sleep 0.2
    id=$(xwininfo -root -tree | awk "/\"Quorvane - Exercices/ { print \$1; exit }")
    [ -n "$id" ] && [ "$(xwininfo -id "$id" | awk "/Map State/ { print \$3 }")" = IsViewable ] && break
    id=
  done
  [ -n "$id" ] || { echo "the main window did not show" >&2; exit 1; }
  sleep 1
  import -window "$id" -strip "png:$2"
' screenshot "$program" "$out"
echo "$out"
