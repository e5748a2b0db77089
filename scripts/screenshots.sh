#!/usr/bin/env bash
# Pictures of every window (the start-up window, the main window and the main
# window back after "Fermer", the lesson's window, the editors with the edit panel of the grid
# editors, the About window, "Préférences", the progress window of a long wait,
# the file dialog) as they open on a 1366×768 laptop screen and on a 1920×1080 screen at 200 % (QT_SCALE_FACTOR=2), under
# Xvfb, into docs/screenshots/; fails when a window is not whole on the screen.
# Not part of ./test: look at the pictures.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${BUILD_DIR:-build}"
out="${1:-docs/screenshots}"
command -v xvfb-run >/dev/null || { echo "xvfb-run manque (paquet xvfb)" >&2; exit 1; }
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target quorvane-screenshots
mkdir -p "$out"
# A settings folder of its own: the windows open at their first size, and the
# places kept of the teacher's own editors are left alone.
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
mkdir -p "$config/lesson"
cp tests/browser/lesson/* "$config/lesson/"
shoot() { # SCREEN SCALE NAME
  env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$2" LC_ALL=C.UTF-8 XDG_CONFIG_HOME="$config/$3" \
    xvfb-run -a -s "-screen 0 ${1}x24 -dpi 96" "$build/tests/gui/quorvane-screenshots" "$out" "$3" "$config/lesson/seance.quorvane-lesson"
}
shoot 1366x768 1 1366x768
shoot 1920x1080 2 1920x1080-x2
echo "Captures dans $out/"
