#!/usr/bin/env bash
# Runs a whole-game script headless in a working folder of its own with a fresh data folder,
# written first by the preparer when the script names a recipe:
#   run_e2e_script.sh PROGRAM PREPARER WORK_DIR SCRIPT [RECIPE]
set -euo pipefail
program=$1
preparer=$2
work=$3
script=$4
recipe=${5:-}
rm -rf "$work"
mkdir -p "$work"
if [[ -n "$recipe" ]]; then
    "$preparer" "$work/data" "$recipe"
fi
cd "$work"
exec "$program" --headless --data-dir "$work/data" --script "$script"
