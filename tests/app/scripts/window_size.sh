#!/usr/bin/env bash
# Opens the program's window at a phone's and two tablets' shapes on an X server of its own
# (Xvfb) and runs each shape's script in it, on a fresh data folder; the phone's again on
# SDL's software renderer and on its GL one (which the default passes over where the GL
# driver draws in software, as Mesa's does under Xvfb):
#   window_size.sh REGIME SCRIPT_DIR WORK_DIR
set -euo pipefail
regime=$(realpath "$1")
scripts=$(realpath "$2")
work=$3
rm -rf "$work"
mkdir -p "$work"
cd "$work"
if ! command -v xvfb-run > /dev/null; then
    echo "window_size: xvfb-run is missing (Debian package xvfb; ./scripts/setup-deps installs it)" >&2
    exit 1
fi
for run in phone:640x1136: tablet:852x1136: tall:640x1387: phone:640x1136:software phone:640x1136:opengl; do
    IFS=: read -r name size driver <<< "$run"
    echo "window_size: $name at $size${driver:+ on the $driver renderer}"
    env ${driver:+SDL_RENDER_DRIVER=$driver} SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1600x1600x24" \
        "$regime" --size "$size" --data-dir "$work/$name$driver" --script "$scripts/window_$name.txt"
done
