#!/usr/bin/env bash
# Copies the built program with its assets to a fresh folder and runs it from there, headless,
# from yet another working folder: it must find its assets beside itself and draw a frame.
set -euo pipefail
runtime=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere" "$scratch/work"
# Hard links where the file system allows: the instrumented program alone is hundreds of MB.
# A copy written over half-made links would write through them into the build, so a failed
# linking starts the folder again.
if ! cp -rl "$runtime"/. "$scratch/elsewhere/" 2>/dev/null; then
    rm -rf "$scratch/elsewhere" && mkdir "$scratch/elsewhere"
    cp -r "$runtime"/. "$scratch/elsewhere/"
fi
cd "$scratch/work"
"$scratch/elsewhere/regime" --headless --frames 3 --screenshot shot.png --data-dir data
test -s shot.png
