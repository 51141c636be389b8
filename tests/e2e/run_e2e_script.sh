#!/usr/bin/env bash
# Runs a whole-game script headless in a working folder of its own with a fresh data folder,
# written first by the preparer when the script names a recipe; the pictures its `golden`
# lines wrote are then compared with the goldens of GOLDEN_DIR:
#   run_e2e_script.sh PROGRAM PREPARER COMPARER GOLDEN_DIR WORK_DIR SCRIPT [RECIPE]
# A line "# reopen" ends one run of the program and starts the next on the same data folder,
# as a player opens the game again after the phone killed it. E2E_PROGRAM_ARGS adds options
# to every run of the program; E2E_COMPARE=0 skips the comparison with the goldens.
set -euo pipefail
program=$(realpath "$1")
preparer=$(realpath "$2")
comparer=$(realpath "$3")
goldens=$4
work=$5
script=$(realpath "$6")
recipe=${7:-}
rm -rf "$work"
mkdir -p "$work"
if [[ -n "$recipe" ]]; then
    "$preparer" "$work/data" "$recipe"
fi
cd "$work"
runs=$(( $(grep -cx '# reopen' "$script" || true) + 1 ))
for (( run = 1; run <= runs; run++ )); do
    # The other runs' lines are left blank, so the program's messages keep the script's line
    # numbers.
    part="$work/run$run.txt"
    awk -v run="$run" 'BEGIN { n = 1 } { if ($0 == "# reopen") n++; print (n == run ? $0 : "") }' \
        "$script" > "$part"
    # shellcheck disable=SC2086
    "$program" --headless --data-dir "$work/data" ${E2E_PROGRAM_ARGS:-} --script "$part"
done
# A line "# expect-link: URL" asks that the runs opened that link: headless, the game writes
# every link it opens as a line of the data folder's Links.txt.
while IFS= read -r link; do
    if ! grep -qxF -- "$link" "$work/data/Links.txt" 2>/dev/null; then
        echo "$script: the link $link was never opened" >&2
        exit 1
    fi
done < <(sed -n 's/^# expect-link: //p' "$script")
mapfile -t pictures < <(awk '$1 == "golden" { print $2 }' "$script")
if (( ${#pictures[@]} > 0 )) && [[ ${E2E_COMPARE:-1} != 0 ]]; then
    "$comparer" "$goldens" "${pictures[@]}"
fi
