#!/usr/bin/env bash
# Runs the program headless on a script with a data folder emptied first:
#   fresh_run.sh REGIME DATA_DIR SCRIPT [more options]
set -euo pipefail
regime=$1
data=$2
script=$3
shift 3
rm -rf "$data"
exec "$regime" --headless --data-dir "$data" --script "$script" "$@"
