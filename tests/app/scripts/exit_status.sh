#!/usr/bin/env bash
# The program ends with status 0, its quit hooks having saved the game, however the run is
# ended: a script's `quit`, the back key's quit on the main menu, SIGTERM to a headless run, and a window's quit event (SDL makes
# one of SIGTERM, as of the closing of the window; SIGINT would do as well, but a shell
# without job control starts background programs with it ignored). Each run starts on a prepared campaign
# with the day's quests, whose manager outlives the engine until the program tears it down.
#   exit_status.sh REGIME PREPARER RECIPE WORK_DIR
set -euo pipefail
regime=$(realpath "$1")
preparer=$(realpath "$2")
recipe=$(realpath "$3")
work=$4
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failures=0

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
# read the day's quests, then sends the signal.
signal_when_started() {
    local name=$1 pid=$2 log=$3 signal=$4
    for _ in $(seq 1200); do
        if grep -q "quests.dat' is loaded" "$log"; then
            kill "-$signal" "$pid"
            return 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "$name: the game did not reach its quests"
    kill -KILL "$pid" 2>/dev/null || true
}

run_case() {
    local name=$1 signal=$2
    shift 2
    local data="$work/$name" log="$work/$name.log" status=0
    prepare "$data"
    "$regime" --data-dir "$data" "$@" >"$log" 2>&1 &
    local pid=$!
    if [[ -n "$signal" ]]; then
        signal_when_started "$name" "$pid" "$log" "$signal"
        # A run that goes on after the signal is stopped (at most two minutes on).
        for _ in $(seq 1200); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            fail "$name: the run went on after SIG$signal"
            kill -KILL "$pid"
        fi
    fi
    wait "$pid" || status=$?
    if [[ $status -ne 0 ]]; then
        fail "$name: status $status"
        tail -n 20 "$log" >&2
    fi
    grep -q "quests.dat' is loaded" "$log" || fail "$name: the day's quests were not read"
    check_saved "$name" "$data"
}

printf 'frames 3\nwait 3\nquit\n' >quit.txt
run_case script_quit "" --headless --script quit.txt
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
run_case back_key_quit "" --headless --script back.txt
run_case headless_sigterm TERM --headless
run_case window_quit_event TERM

if [[ $failures -ne 0 ]]; then
    exit 1
fi
echo "every way out ended with status 0 and the game saved"
