#!/usr/bin/env bash
# Copies the built program with its assets to a fresh folder and runs it from there, headless,
# from yet another working folder: it must find its assets beside itself and draw a frame.
set -euo pipefail
runtime=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/elsewhere" "$scratch/work"
cp -r "$runtime"/. "$scratch/elsewhere/"
cd "$scratch/work"
"$scratch/elsewhere/regime" --headless --frames 3 --screenshot shot.png --data-dir data
test -s shot.png
