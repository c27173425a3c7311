#!/usr/bin/env bash
# The reliability run behind `make soak` (and, with small numbers, CI). Three parts, each printing
# its figures; the exit code is 0 only when all of them held:
#   monkey  munchlane-sim --monkey plays --levels levels of random input over random levels and
#           seeds, --jobs runs side by side, on the sanitized build;
#   kills   --kills monkey sessions are killed with SIGKILL at a random moment; after each the store
#           must open, hold everything committed a step or more before the kill, and a boot from it
#           must not count hearts twice;
#   memory  the windowed game runs offscreen for --frames frames playing the bot's run of every
#           level; its resident memory at the end must be within 5 % of the value after the first level.
# A part is skipped with 0 (--levels 0, --kills 0, --frames 0). The kills and the long run go on
# while the monkey plays; each part's figures are printed when all are done.
set -uo pipefail
cd "$(dirname "$0")/.."

levels=10000 kills=200 frames=20000 jobs=4 kill_jobs=2 seed="" work=""
sim=build/soak/app/munchlane-sim          # sanitized: monkey and kills
plain_sim=build/default/app/munchlane-sim # records the long run's script
game=build/default/app/munchlane          # the long run (resident memory of the shipped build)
last_level=30                             # the monkey's kill sessions start at a level up to this
max_growth=5                              # per cent

usage() {
    cat <<EOF
usage: scripts/soak.sh [--levels N] [--kills N] [--frames N] [--jobs N] [--kill-jobs N] [--seed S] [--work DIR]
                       [--sim PATH] [--plain-sim PATH] [--game PATH]
defaults: --levels $levels --kills $kills --frames $frames --jobs $jobs --kill-jobs $kill_jobs, a new seed (printed),
          --sim $sim --plain-sim $plain_sim --game $game
EOF
}
while [ $# -gt 0 ]; do
    case "$1" in
        --levels) levels="$2"; shift 2 ;;
        --kills) kills="$2"; shift 2 ;;
        --frames) frames="$2"; shift 2 ;;
        --jobs) jobs="$2"; shift 2 ;;
        --kill-jobs) kill_jobs="$2"; shift 2 ;;
        --seed) seed="$2"; shift 2 ;;
        --work) work="$2"; shift 2 ;;
        --sim) sim="$2"; shift 2 ;;
        --plain-sim) plain_sim="$2"; shift 2 ;;
        --game) game="$2"; shift 2 ;;
        -h|--help) usage; exit 0 ;;
        *) echo "soak: unknown argument $1" >&2; usage >&2; exit 2 ;;
    esac
done
for n in "$levels" "$kills" "$frames" "$jobs" "$kill_jobs"; do
    [[ "$n" =~ ^[0-9]+$ ]] || { echo "soak: expected a whole number, got \"$n\"" >&2; exit 2; }
done
[ "$jobs" -ge 1 ] || jobs=1
[ "$kill_jobs" -ge 1 ] || kill_jobs=1
[ -n "$seed" ] || seed=$(( $(date +%s) % 1000000 ))
[[ "$seed" =~ ^[0-9]+$ ]] || { echo "soak: --seed expects a whole number, got \"$seed\"" >&2; exit 2; }
[ -n "$work" ] || work=$(mktemp -d "${TMPDIR:-/tmp}/munchlane-soak-XXXXXX")
mkdir -p "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A sanitizer report ends the process that made it; the monkey reports its seed and script.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# The programs run from copies, so a rebuild during a long run leaves it alone.
mkdir -p "$work/bin"
for v in sim plain_sim game; do
    src="${!v}"
    [ -x "$src" ] || { echo "soak: $src is not built" >&2; exit 2; }
    cp "$src" "$work/bin/$v" && printf -v "$v" '%s' "$work/bin/$v"
done

echo "soak: seed $seed, work folder $work"
now() { date +%s; }

# The monkey ---------------------------------------------------------------------------------------
monkey_part() {
    local status=0
    t0=$(now)
    echo "soak: monkey: $levels levels in $jobs runs ($sim)"
    pids=()
    for ((j = 0; j < jobs; ++j)); do
        n=$(( levels / jobs + (j < levels % jobs ? 1 : 0) ))
        [ "$n" -gt 0 ] || continue
        "$sim" --monkey --levels "$n" --seed $(( seed * 100 + j )) --max-faults 100000 \
            --log-level error --work-dir "$work/monkey-$j" >"$work/monkey-$j.out" 2>"$work/monkey-$j.err" &
        pids+=($!)
    done
    for p in "${pids[@]}"; do wait "$p"; done
    played=0 faults=0
    for ((j = 0; j < jobs; ++j)); do
        out="$work/monkey-$j.out"
        [ -f "$out" ] || continue
        summary=$(grep '^monkey: run seed' "$out" | tail -1)
        if [ -z "$summary" ]; then
            echo "soak: monkey run $j ended without its summary; see $out and $work/monkey-$j.err"
            status=1
            continue
        fi
        echo "  $summary"
        played=$(( played + $(sed -E 's/.*: ([0-9]+) levels played.*/\1/' <<<"$summary") ))
        faults=$(( faults + $(sed -E 's/.*; ([0-9]+) faults?$/\1/' <<<"$summary") ))
        grep -E '^monkey: (FAULT|reproduce with)' "$out" | sed 's/^/  /'
        # The first lines of each sanitizer report (the rest is in the .err file).
        grep -E -A4 '(ERROR: AddressSanitizer|runtime error:)' "$work/monkey-$j.err" | head -40 | sed 's/^/    /'
    done
    echo "soak: monkey: $played levels played, $faults fault$([ "$faults" = 1 ] || echo s), $(( $(now) - t0 )) s"
    [ "$faults" -eq 0 ] || status=1
    [ "$played" -ge "$levels" ] || { echo "soak: monkey: fewer levels played than asked"; status=1; }
    return "$status"
}

# Kills --------------------------------------------------------------------------------------------
# One trial: a monkey session on a new save, killed after a random delay, then checked.
trial() {
    local k=$1 delay=$2
    local s=$(( seed * 1000 + k )) d="$work/kill-$k"
    local level=$(( s % last_level + 1 ))
    mkdir -p "$d/save"
    "$sim" --monkey --trace "$d/trace.jsonl" --save-dir "$d/save" --seed "$s" --level "$level" --levels 1000 \
        --log-level error >"$d/out" 2>"$d/err" &
    local pid=$!
    sleep "$delay"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    local rc=$?
    if [ "$rc" -ne 137 ]; then
        echo "ended $rc" >"$d/result"
        return
    fi
    if "$sim" --verify-kill "$d/save" --trace "$d/trace.jsonl" --log-level error >"$d/verify" 2>&1; then
        echo "held $(tail -1 "$d/verify")" >"$d/result"
        return
    fi
    # The kill may have fallen between a step's commit and its trace line: the same session, uncut
    # to two steps after the last line, tells what that next step committed.
    local last
    last=$(grep -c '}$' "$d/trace.jsonl" 2>/dev/null || true)
    mkdir -p "$d/ref-save"
    "$sim" --monkey --trace "$d/ref.jsonl" --save-dir "$d/ref-save" --seed "$s" --level "$level" --levels 1000 \
        --max-steps $(( ${last:-0} + 2 )) --log-level error >"$d/ref-out" 2>&1
    if "$sim" --verify-kill "$d/save" --trace "$d/trace.jsonl" --reference "$d/ref.jsonl" --log-level error \
        >"$d/verify" 2>&1; then
        echo "held $(tail -1 "$d/verify")" >"$d/result"
    else
        echo "lost $(grep -E 'LOSS|TWICE' "$d/verify" | head -1) (seed $s, level $level, killed after $delay s)" >"$d/result"
    fi
}

kill_part() {
    local status=0
    t0=$(now)
    echo "soak: kills: $kills sessions killed at random moments ($sim)"
    RANDOM=$(( seed % 32768 ))
    killed=0 held=0 lost=0 ended=0 k=0
    while [ "$killed" -lt "$kills" ] && [ "$k" -lt $(( kills * 3 + 10 )) ]; do
        batch=()
        for ((b = 0; b < kill_jobs && killed + b < kills; ++b)); do
            # From the first instants of the boot to a few seconds into play.
            delay=$(printf '%d.%03d' $(( RANDOM % 6 )) $(( RANDOM % 1000 )))
            trial "$k" "$delay" 2>/dev/null &
            batch+=("$k")
            k=$(( k + 1 ))
        done
        wait
        for t in "${batch[@]}"; do
            r=$(cat "$work/kill-$t/result" 2>/dev/null || echo "ended ?")
            case "$r" in
                held*) killed=$(( killed + 1 )); held=$(( held + 1 )) ;;
                lost*) killed=$(( killed + 1 )); lost=$(( lost + 1 )); echo "  kill $t: ${r#lost }" ;;
                *) ended=$(( ended + 1 )) ;;
            esac
        done
    done
    between=$(grep -l 'fell between' "$work"/kill-*/verify 2>/dev/null | wc -l)
    echo "soak: kills: $killed killed, $held held, $lost lost ($between between a commit and its trace line;" \
        "$ended sessions ended before their kill), $(( $(now) - t0 )) s"
    [ "$lost" -eq 0 ] || status=1
    [ "$killed" -ge "$kills" ] || { echo "soak: kills: fewer kills than asked"; status=1; }
    return "$status"
}

# Long run -----------------------------------------------------------------------------------------
memory_part() {
    local status=0
    t0=$(now)
    echo "soak: memory: the windowed game offscreen for $frames frames ($game)"
    if ! "$plain_sim" --play --fresh --skip-guides --autoplay --all --record "$work/long-run.script" \
        >"$work/long-run-record.out" 2>&1; then
        echo "soak: memory: the bot's run could not be recorded; see $work/long-run-record.out"
        status=1
    else
        "$game" --fresh --skip-guides --frames "$frames" --script "$work/long-run.script" --memory-report \
            >"$work/long-run.out" 2>"$work/long-run.err"
        rc=$?
        grep '^memory:' "$work/long-run.out" | sed 's/^/  /'
        line=$(grep '^memory: .* after the first level' "$work/long-run.out" | tail -1)
        if [ "$rc" -ne 0 ] || [ -z "$line" ]; then
            echo "soak: memory: the run failed (code $rc); see $work/long-run.out and $work/long-run.err"
            grep '^munchlane:' "$work/long-run.err" | head -5 | sed 's/^/  /'
            status=1
        else
            growth=$(sed -E 's/.*\(([-+][0-9.]+) %\).*/\1/' <<<"$line")
            if awk -v g="$growth" -v m="$max_growth" 'BEGIN { exit !(g > m) }'; then
                echo "soak: memory: grew $growth % (more than $max_growth %)"
                status=1
            fi
        fi
    fi
    echo "soak: memory: $(( $(now) - t0 )) s"
    return "$status"
}

status=0
if [ "$levels" -gt 0 ]; then
    echo "soak: monkey: $levels levels in $jobs runs"
    monkey_part >"$work/monkey.log" 2>&1 &
    monkey_pid=$!
fi
if [ "$kills" -gt 0 ]; then
    echo "soak: kills: $kills sessions killed at random moments"
    (kill_part) >"$work/kills.log" 2>&1 || status=1  # its own subshell: its waits are for its trials only
fi
if [ "$frames" -gt 0 ]; then
    echo "soak: memory: the windowed game offscreen for $frames frames"
    memory_part >"$work/memory.log" 2>&1 || status=1
fi
if [ "$levels" -gt 0 ]; then
    wait "$monkey_pid" || status=1
fi
for part in monkey kills memory; do
    [ -f "$work/$part.log" ] && cat "$work/$part.log"
done

[ "$status" -eq 0 ] && echo "soak: every check held" || echo "soak: FAILED (the work folder $work keeps the details)"
exit "$status"
