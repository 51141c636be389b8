#!/usr/bin/env bash
# The program ends with status 0, its quit hooks having saved the game, however the run is
# ended: a script's `quit`, the back key's quit on the main menu, SIGTERM and SIGINT to a
# headless run, SIGTERM to a windowed one (SDL makes a quit event of it) and the closing of
# the window itself, asked as a window manager's close button asks, on an X server of the
# test's own (Xvfb). Each run starts on a prepared campaign with the day's quests, whose
# manager outlives the engine until the program tears it down.
#   exit_status.sh REGIME PREPARER CLOSER RECIPE WORK_DIR
set -euo pipefail
regime=$(realpath "$1")
preparer=$(realpath "$2")
closer=$(realpath "$3")
recipe=$(realpath "$4")
work=$5
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failures=0

if ! command -v Xvfb >/dev/null; then
    echo "exit_status: Xvfb is missing (Debian package xvfb; ./scripts/setup-deps installs it)" >&2
    exit 1
fi
# The server picks a free display itself and names it once it accepts clients, so tests
# running side by side never race for one.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1600x1600x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 1200); do
    grep -qx '[0-9]\+' "$work/display" && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
done
if ! grep -qx '[0-9]\+' "$work/display"; then
    echo "exit_status: Xvfb did not start" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
x_display=":$(cat "$work/display")"

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A fresh data folder for a case; the recipe writes the files without their safe-save
# copies, which only a save of the running game leaves beside them.
prepare() {
    "$preparer" "$1" "$recipe"
}

check_saved() {
    local name=$1 data=$2 file
    for file in player session quests; do
        [[ -f "$data/${file}_old.dat" ]] || fail "$name: the quit did not save $file.dat"
    done
}

# Waits (at most two minutes: a bound for a stuck start, not a timing) until the game has
# read the day's quests, then ends it: a signal's name, or "close" for its window.
end_when_started() {
    local name=$1 pid=$2 log=$3 how=$4
    for _ in $(seq 1200); do
        if grep -q "quests.dat' is loaded" "$log"; then
            if [[ "$how" == close ]]; then
                DISPLAY=$x_display "$closer" Regime || fail "$name: the window was not found"
            else
                kill "-$how" "$pid"
            fi
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "$name: the game did not reach its quests"
    kill -KILL "$pid" 2>/dev/null || true
}

# run_case NAME HOW [ENV=VALUE...] -- REGIME_ARGS...
run_case() {
    local name=$1 how=$2
    shift 2
    local environment=()
    while [[ "$1" != -- ]]; do
        environment+=("$1")
        shift
    done
    shift
    local data="$work/$name" log="$work/$name.log" status=0
    prepare "$data"
    # A shell without job control starts its background programs with SIGINT ignored, and
    # SDL leaves an ignored signal alone: the game is given the default back.
    env --default-signal=INT "${environment[@]}" "$regime" --data-dir "$data" "$@" >"$log" 2>&1 &
    local pid=$!
    if [[ -n "$how" ]]; then
        end_when_started "$name" "$pid" "$log" "$how"
        # A run that goes on after it was ended is stopped (at most two minutes on).
        for _ in $(seq 1200); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            fail "$name: the run went on after its end ($how)"
            kill -KILL "$pid"
        fi
    fi
    wait "$pid" || status=$?
    if [[ $status -ne 0 ]]; then
        fail "$name: status $status"
        tail -n 20 "$log" >&2
    fi
    grep -q "quests.dat' is loaded" "$log" || fail "$name: the day's quests were not read"
    if [[ " $* " != *" --headless "* ]] && grep -q "running headless" "$log"; then
        fail "$name: no window opened"
    fi
    check_saved "$name" "$data"
}

printf 'frames 3\nwait 3\nquit\n' >quit.txt
run_case script_quit "" -- --headless --script quit.txt
# The back key on the main menu quits the game: the line after it is never reached.
cat >back.txt <<'SCRIPT'
frames 3
wait 3
tap-object SceneRoot/MenuButton
wait 1
tap-object "modalCamera/Leave the game/Back/Panel/Yes"
wait 3
expect-active SceneRoot/MenuPage/Campaign
back
wait 1
expect-active "the game has quit"
SCRIPT
run_case back_key_quit "" -- --headless --script back.txt
run_case headless_sigterm TERM -- --headless
run_case headless_sigint INT -- --headless
window=(SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "DISPLAY=$x_display")
run_case window_sigterm TERM "${window[@]}" -- --size 640x1136
run_case window_close close "${window[@]}" -- --size 640x1136

if [[ $failures -ne 0 ]]; then
    exit 1
fi
echo "every way out ended with status 0 and the game saved"
