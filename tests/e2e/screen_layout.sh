#!/usr/bin/env bash
# Runs every whole-game script at a phone's and two tablets' shapes with the layout check:
# each screen a script draws (its screenshots and goldens, taken once the animations have
# ended) must keep its texts and buttons on the screen and its texts within their widths,
# but for what the allow-list names. As many runs go at once as there are cores. A run is
# repeatable (one game clock, replies on fixed frames), so a run that fails has found a fault.
#   screen_layout.sh PROGRAM PREPARER COMPARER SCRIPT_DIR RECIPE_DIR ALLOW_LIST WORK_DIR
set -euo pipefail
program=$(realpath "$1")
preparer=$(realpath "$2")
comparer=$(realpath "$3")
scripts=$(realpath "$4")
recipes=$(realpath "$5")
allow=$(realpath "$6")
work=$7
here=$(dirname "$(realpath "$0")")
rm -rf "$work"
mkdir -p "$work"
run_one() {
    local size=$1 script=$2 name recipe
    name=$(basename "$script" .txt)
    recipe=$(sed -n 's/^# prepare: //p' "$script" | head -n 1)
    if ! E2E_PROGRAM_ARGS="--size $size --check-layout $allow" E2E_COMPARE=0 \
            bash "$here/run_e2e_script.sh" "$program" "$preparer" "$comparer" "$work/no-goldens" \
            "$work/$size/$name" "$script" ${recipe:+"$recipes/$recipe.txt"} > "$work/$name.$size.log" 2>&1; then
        echo "$name at $size" > "$work/$name.$size.failed"
    fi
}
export -f run_one
export program preparer comparer allow recipes work here
for size in 640x1136 640x1387 852x1136; do
    for script in "$scripts"/*.txt; do
        echo "$size $script"
    done
done | xargs -P "$(nproc)" -L 1 bash -c 'run_one "$0" "$1"'
shopt -s nullglob
failed=("$work"/*.failed)
for mark in "${failed[@]}"; do
    log=${mark%.failed}.log
    echo "== $(cat "$mark"):"
    grep -v '^\[info\]' "$log" || true
done
if (( ${#failed[@]} > 0 )); then
    echo "screen_layout: ${#failed[@]} runs found faults"
    exit 1
fi
echo "screen_layout: every screen of every script is sound at the three shapes"
