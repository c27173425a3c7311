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
#   window  the windowed game (sanitized, offscreen) plays --window-minutes minutes of random input
#           (clicks at random pixels, Escape, F11, F12, Return, Alt+Return, window resizes, waits) in
#           runs that end at a random moment: the script's end (a quit), SIGTERM or SIGKILL. After a
#           quit a boot from the save must show what the window showed last; after a kill the save
#           must boot; no run may leave a sanitizer report or hang (a stuck screen).
#   saves   --save-rounds rounds on --save-chains saves, each round a window playing the calendar,
#           a level with its win collected and a park purchase, killed at a random moment: the save
#           must then hold the state of one of the steps the same round reached headless (nothing
#           lost, nothing paid twice); in half the rounds a second game starts on the save while
#           the window is held, and must refuse to start or play without writing the save.
# A part is skipped with 0 (--levels 0, --kills 0, --frames 0, --window-minutes 0, --save-rounds 0).
# The kills, the long run and the window parts go on while the monkey plays; each part's figures
# are printed when all are done.
set -uo pipefail
cd "$(dirname "$0")/.."

levels=10000 kills=200 frames=20000 jobs=4 kill_jobs=2 seed="" work=""
window_minutes=10 window_jobs=2 save_rounds=60 save_chains=2
sim=build/soak/app/munchlane-sim          # sanitized: monkey and kills
plain_sim=build/default/app/munchlane-sim # records the long run's script
game=build/default/app/munchlane          # the long run (resident memory of the shipped build)
window_game=build/soak/app/munchlane      # sanitized: the window's monkey and the saves part
last_level=30                             # the monkey's kill sessions start at a level up to this
max_growth=5                              # per cent

usage() {
    cat <<EOF
usage: scripts/soak.sh [--levels N] [--kills N] [--frames N] [--jobs N] [--kill-jobs N] [--seed S] [--work DIR]
                       [--window-minutes N] [--window-jobs N] [--save-rounds N] [--save-chains N]
                       [--sim PATH] [--plain-sim PATH] [--game PATH] [--window-game PATH]
defaults: --levels $levels --kills $kills --frames $frames --jobs $jobs --kill-jobs $kill_jobs, a new seed (printed),
          --window-minutes $window_minutes --window-jobs $window_jobs --save-rounds $save_rounds --save-chains $save_chains,
          --sim $sim --plain-sim $plain_sim --game $game --window-game $window_game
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
        --window-game) window_game="$2"; shift 2 ;;
        --window-minutes) window_minutes="$2"; shift 2 ;;
        --window-jobs) window_jobs="$2"; shift 2 ;;
        --save-rounds) save_rounds="$2"; shift 2 ;;
        --save-chains) save_chains="$2"; shift 2 ;;
        -h|--help) usage; exit 0 ;;
        *) echo "soak: unknown argument $1" >&2; usage >&2; exit 2 ;;
    esac
done
for n in "$levels" "$kills" "$frames" "$jobs" "$kill_jobs" "$window_minutes" "$window_jobs" "$save_rounds" "$save_chains"; do
    [[ "$n" =~ ^[0-9]+$ ]] || { echo "soak: expected a whole number, got \"$n\"" >&2; exit 2; }
done
[ "$jobs" -ge 1 ] || jobs=1
[ "$kill_jobs" -ge 1 ] || kill_jobs=1
[ "$window_jobs" -ge 1 ] || window_jobs=1
[ "$save_chains" -ge 1 ] || save_chains=1
[ -n "$seed" ] || seed=$(( $(date +%s) % 1000000 ))
[[ "$seed" =~ ^[0-9]+$ ]] || { echo "soak: --seed expects a whole number, got \"$seed\"" >&2; exit 2; }
[ -n "$work" ] || work=$(mktemp -d "${TMPDIR:-/tmp}/munchlane-soak-XXXXXX")
mkdir -p "$work"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A sanitizer report ends the process that made it; the monkey reports its seed and script.
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=0}"
# The window's GL driver keeps blocks it never gives back, so the window's runs leave leak checking
# off whatever the caller asked (make test-asan asks for it); every other check stays on.
window_asan="$ASAN_OPTIONS:detect_leaks=0"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# The programs run from copies, so a rebuild during a long run leaves it alone.
mkdir -p "$work/bin"
programs=(sim plain_sim game)
[ "$window_minutes" -eq 0 ] && [ "$save_rounds" -eq 0 ] || programs+=(window_game)
for v in "${programs[@]}"; do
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

# The window's monkey --------------------------------------------------------------------------------
# The clock a run starts at: rounds of one save follow one another three hours apart, so the hearts
# recover and the calendar turns its days as a player's would.
clock_at() { date -d "@$(( $(date -d 2026-06-01T10:00 +%s) + $1 ))" +%Y-%m-%dT%H:%M:%S; }

# A random script: clicks at random points of the canvas and around it, keys, resizes and waits.
random_script() {
    local n=$1 i r
    for ((i = 0; i < n; ++i)); do
        r=$(( RANDOM % 100 ))
        if [ "$r" -lt 45 ]; then echo "tapat $(( RANDOM % 830 - 40 )) $(( RANDOM % 1414 - 40 ))"
        elif [ "$r" -lt 75 ]; then printf 'wait %d.%02d\n' $(( RANDOM % 2 )) $(( RANDOM % 100 ))
        elif [ "$r" -lt 83 ]; then echo "key Escape"
        elif [ "$r" -lt 85 ]; then echo "key F11"
        elif [ "$r" -lt 86 ]; then echo "key F12"
        elif [ "$r" -lt 88 ]; then echo "key Alt+Return"
        elif [ "$r" -lt 90 ]; then echo "key Return"
        elif [ "$r" -lt 95 ]; then echo "resize $(( RANDOM % 1400 + 120 )) $(( RANDOM % 1400 + 120 ))"
        else echo "settle 5"
        fi
    done
    echo "wait 0.5"
}

# The values a player owns in a dump, as one line of JSON.
owned() { jq -c '{level, hearts, gold, diamonds, boosters, park: .park.count}' "$1" 2>/dev/null; }

# Boots the game headless from a copy of the save (the save itself stays as the window left it) and
# writes the dump: the values a player sees on coming back.
boot_copy() {
    local save=$1 clock=$2 out=$3 extra=${4:-}
    rm -rf "$out.save" && cp -r "$save" "$out.save" 2>/dev/null || mkdir -p "$out.save"
    printf 'wait 0.1\n' >"$out.script"
    "$sim" --play --save-dir "$out.save" --clock "$clock" $extra --script "$out.script" --dump "$out" \
        --log-level error >"$out.out" 2>&1
}

# Runs the window on a save until its script ends or the given end comes; prints the exit code.
# end: "quit" (the script's end), "term SECONDS" or "kill SECONDS".
run_window() {
    local save=$1 clock=$2 script=$3 dump=$4 log=$5 end=$6 extra=${7:-}
    ASAN_OPTIONS="$window_asan" XDG_STATE_HOME="$log.state" XDG_PICTURES_DIR="$log.pictures" "$window_game" --save-dir "$save" --clock "$clock" \
        $extra --script "$script" --dump "$dump" >"$log.out" 2>"$log.err" &
    local pid=$! waited=0 rc
    local limit=$(( 120 + $(grep -c '' "$script") / 4 ))  # a run that outlasts this has hung
    local signal="" at=0
    case "$end" in
        term*) signal=TERM at=${end#term } ;;
        kill*) signal=KILL at=${end#kill } ;;
    esac
    if [ -n "$signal" ]; then
        sleep "$at"
        kill -"$signal" "$pid" 2>/dev/null
    fi
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt "$limit" ]; do sleep 1; waited=$(( waited + 1 )); done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
        { wait "$pid"; } 2>/dev/null
        echo hung
        return
    fi
    { wait "$pid"; } 2>/dev/null
    rc=$?
    rm -rf "$log.pictures"
    echo "$rc"
}

sanitizer_report() { grep -q -E '(ERROR: AddressSanitizer|runtime error:|ERROR: LeakSanitizer)' "$1" 2>/dev/null; }

window_job() {
    local j=$1 deadline=$2 dir="$work/window-$j"
    mkdir -p "$dir"
    RANDOM=$(( (seed * 7 + j) % 32768 ))
    local r=0 save="" clock rc end shown got delay
    local runs=0 quits=0 terms=0 kills=0 faults=0 seconds=0 t
    while [ "$(now)" -lt "$deadline" ]; do
        # A new player every eight runs; the runs between go on from the save the last one left.
        if [ $(( r % 8 )) -eq 0 ]; then save="$dir/save-$r"; mkdir -p "$save"; fi
        clock=$(clock_at $(( r * 10800 )))
        random_script $(( RANDOM % 300 + 50 )) >"$dir/run-$r.script"
        case $(( RANDOM % 10 )) in
            0|1|2|3|4) end=quit ;;
            5|6) end="term $(( RANDOM % 8 )).$(( RANDOM % 10 ))" ;;
            *) end="kill $(( RANDOM % 8 )).$(( RANDOM % 10 ))" ;;
        esac
        rm -f "$dir/run-$r.dump"
        t=$(now)
        rc=$(run_window "$save" "$clock" "$dir/run-$r.script" "$dir/run-$r.dump" "$dir/run-$r" "$end" 2>>"$dir/shell.err")
        seconds=$(( seconds + $(now) - t ))
        runs=$(( runs + 1 ))
        local fault=""
        if sanitizer_report "$dir/run-$r.err"; then fault="a sanitizer report"
        elif [ "$rc" = hung ]; then fault="the window hung (a stuck screen)"
        elif [ "$rc" = 0 ]; then
            # SDL turns SIGTERM into the window's close: the game quits as it does when closed.
            case "$end" in term*) terms=$(( terms + 1 )) ;; *) quits=$(( quits + 1 )) ;; esac
            shown=$(owned "$dir/run-$r.dump")
            if [ -z "$shown" ]; then fault="the window quit without its dump"
            elif [ "$(jq -r '.errors | length' "$dir/run-$r.dump")" != 0 ]; then
                fault="errors logged: $(jq -c '.errors[:3]' "$dir/run-$r.dump")"
            else
                # A boot from the save at the run's own start time (no heart recovers before the stamps
                # the run wrote) shows what the window showed; a win left uncollected is paid on the boot.
                boot_copy "$save" "$clock" "$dir/run-$r.reload.json"
                got=$(owned "$dir/run-$r.reload.json")
                if [ "$(jq -r .result "$dir/run-$r.dump")" = won ]; then
                    shown=$(jq -c 'del(.gold, .diamonds, .hearts)' <<<"$shown"); got=$(jq -c 'del(.gold, .diamonds, .hearts)' <<<"$got")
                fi
                [ -n "$got" ] && [ "$got" = "$shown" ] || fault="the save reloads to $got, the window showed $shown"
            fi
        elif [ "$rc" = 143 ] || [ "$rc" = 137 ]; then
            [ "$rc" = 143 ] && terms=$(( terms + 1 )) || kills=$(( kills + 1 ))  # 143: SIGTERM before SDL took it
            boot_copy "$save" "$clock" "$dir/run-$r.reload.json"
            got=$(owned "$dir/run-$r.reload.json")
            if [ -z "$got" ]; then fault="the save does not boot after the ${end%% *}: $(head -3 "$dir/run-$r.reload.json.out")"
            elif jq -e '[.hearts, .gold, .diamonds, (.boosters // {} | .[]?)] | map(select(type == "number" and . < 0)) | length > 0' \
                <<<"$got" >/dev/null; then fault="a value below zero after the ${end%% *}: $got"
            fi
        else
            fault="the window exited with code $rc: $(grep -v '^ *$' "$dir/run-$r.err" | tail -3 | tr '\n' ' ')"
        fi
        if [ -n "$fault" ]; then
            faults=$(( faults + 1 ))
            echo "  window $j run $r (${end}, clock $clock): FAULT: $fault"
            echo "    replay: $window_game --save-dir <a copy of the save before it> --clock $clock --script $dir/run-$r.script"
            # The save stays for a look; the next player starts on a new one.
            r=$(( (r / 8 + 1) * 8 ))
            continue
        fi
        rm -rf "$dir/run-$r".* "$dir/run-$r.reload.json"*
        r=$(( r + 1 ))
    done
    echo "$runs $quits $terms $kills $faults $seconds" >"$dir/figures"
}

window_part() {
    local status=0
    t0=$(now)
    echo "soak: window: $window_minutes minutes of random input in $window_jobs windows ($window_game)"
    rm -rf "$work"/window-*
    local deadline=$(( $(now) + window_minutes * 60 ))
    for ((j = 0; j < window_jobs; ++j)); do window_job "$j" "$deadline" & done
    wait
    local runs=0 quits=0 terms=0 kills=0 faults=0 seconds=0 f
    for ((j = 0; j < window_jobs; ++j)); do
        read -r -a f <"$work/window-$j/figures" || { echo "soak: window $j left no figures"; status=1; continue; }
        runs=$(( runs + f[0] )) quits=$(( quits + f[1] )) terms=$(( terms + f[2] )) kills=$(( kills + f[3] ))
        faults=$(( faults + f[4] )) seconds=$(( seconds + f[5] ))
    done
    printf 'soak: window: %d.%d minutes played in %d runs (%d quits, %d SIGTERM, %d SIGKILL), %d fault%s, %d s\n' \
        $(( seconds / 60 )) $(( seconds % 60 / 6 )) "$runs" "$quits" "$terms" "$kills" "$faults" \
        "$([ "$faults" = 1 ] || echo s)" $(( $(now) - t0 ))
    [ "$faults" -eq 0 ] || status=1
    [ "$runs" -gt 0 ] || { echo "soak: window: no run played"; status=1; }
    return "$status"
}

# Two games and kills on one save ------------------------------------------------------------------
# The save's files as they lie on disk, to tell whether anything wrote them. The store's shared-memory
# index (prefs.db-shm) is left out: any reader of the store marks its reads there; so is an empty file,
# the empty journal (prefs.db-wal) a reader opening the store before the window has made one leaves.
save_files() { (cd "$1" && find . -type f ! -name '*-shm' ! -empty -print0 | sort -z | xargs -0 -r sha256sum); }

# One round on a chain's save: the steps (the calendar's day, the level with its win collected, a park
# building bought) are first played headless on a copy, step by step, each step's values noted; the
# window then plays them all and is killed at a random moment (or ends). The save must then hold the
# values of one of the steps: fewer is a loss, more a double payment.
save_round() {
    local c=$1 r=$2 dir="$work/saves-$c" save="$work/saves-$c/save"
    local d="$dir/round-$r" clock k rc states=() at fault="" got
    mkdir -p "$d"
    clock=$(clock_at $(( r * 86400 + 3600 )))  # a new day each round: the calendar has a day to give
    local opts="--skip-guides"
    # Step 0: the save as a player coming back sees it.
    boot_copy "$save" "$clock" "$d/state-0.json" "$opts"
    states+=("$(owned "$d/state-0.json")")
    rm -rf "$d/ref" && cp -r "$d/state-0.json.save" "$d/ref"
    : >"$d/round.script"
    local day
    local steps=(calendar level park)
    for ((k = 0; k < ${#steps[@]}; ++k)); do
        local step="$d/step-$k.script"
        case "${steps[$k]}" in
            calendar)
                # Today's day of the calendar: the one whose button takes the claim.
                : >"$step"
                for day in 1 2 3 4 5 6 7; do
                    printf '%s\n' "click MainWindow Root/BG/btnSign" "settle" \
                        "click SignWindow Root/BG/panelDay/day$day/btnCanGet" "settle" "click SignWindow Root/BG/btnClose" \
                        "settle" >"$d/probe.script"
                    rm -rf "$d/probe" && cp -r "$d/ref" "$d/probe"
                    if "$plain_sim" --play --save-dir "$d/probe" --clock "$clock" $opts --script "$d/probe.script" \
                        --log-level error >/dev/null 2>&1; then
                        cp "$d/probe.script" "$step"
                        break
                    fi
                done
                rm -rf "$d/probe"
                ;;
            level)
                local level
                level=$(jq -r .level "$d/state-$k.json")
                "$plain_sim" --play --save-dir "$d/ref" --clock "$clock" $opts --autoplay --all --to-level "$level" \
                    --record "$step" --log-level error >"$d/step-$k.out" 2>&1 || : >"$step"
                ;;
            park)
                printf '%s\n' "click MainWindow Root/BG/btnStreet" "wait 2" "click ParkUI UnlockUI/chatbg/btnUnlock" \
                    "wait 2" >"$step"
                ;;
        esac
        if [ ! -s "$step" ]; then
            cp "$d/state-$k.json" "$d/state-$(( k + 1 )).json"  # nothing to do today: the step is left out
            continue
        fi
        # The step headless on the reference save; its end is one of the states the window may leave.
        if [ "${steps[$k]}" != level ] &&
            ! "$plain_sim" --play --save-dir "$d/ref" --clock "$clock" $opts --script "$step" --log-level error \
                >"$d/step-$k.out" 2>&1; then
            cp "$d/state-$k.json" "$d/state-$(( k + 1 )).json"  # a button that is not there: the step is left out
            continue
        fi
        cat "$step" >>"$d/round.script"
        boot_copy "$d/ref" "$clock" "$d/state-$(( k + 1 )).json" "$opts"
        states+=("$(owned "$d/state-$(( k + 1 )).json")")
    done
    [ -f "$d/state-${#steps[@]}.json" ] || cp "$d/state-0.json" "$d/state-${#steps[@]}.json"
    echo "wait 1" >>"$d/round.script"
    # The window plays the round; half the rounds are cut by SIGKILL at a random moment.
    local end=quit second=""
    [ $(( RANDOM % 2 )) -eq 0 ] && end="kill $(( RANDOM % 10 )).$(( RANDOM % 10 ))"
    [ $(( RANDOM % 2 )) -eq 0 ] && second=$(( RANDOM % 2 ))
    ASAN_OPTIONS="$window_asan" XDG_STATE_HOME="$d/state" XDG_PICTURES_DIR="$d/pictures" "$window_game" --save-dir "$save" --clock "$clock" $opts \
        --script "$d/round.script" --dump "$d/window.json" >"$d/window.out" 2>"$d/window.err" &
    local pid=$! start
    start=$(now)
    if [ -n "$second" ]; then
        # A second game while the window plays: the window held still, the save's files must be the
        # same after the second game as before it. The window must hold its save's lock first (seen
        # in the kernel's table of locks, which a probe of the lock itself would take from it).
        local tries=0
        while ! awk -v p="$pid" '$2 == "FLOCK" && $5 == p { found = 1 } END { exit !found }' /proc/locks &&
            kill -0 "$pid" 2>/dev/null && [ "$tries" -lt 600 ]; do sleep 0.05; tries=$(( tries + 1 )); done
        sleep "0.$(( RANDOM % 10 ))$(( RANDOM % 10 ))"
        if kill -STOP "$pid" 2>/dev/null; then
            local before after src
            sleep 0.2
            save_files "$save" >"$d/files-before"
            before=$(cat "$d/files-before")
            if [ "$second" = 0 ]; then
                ASAN_OPTIONS="$window_asan" XDG_STATE_HOME="$d/state" "$window_game" --save-dir "$save" --if-running quit >"$d/second.out" 2>&1
                src=$?
                [ "$src" = 3 ] || fault="a second game on a held save exited with $src, not 3"
            else
                random_script 40 >"$d/second.script"
                ASAN_OPTIONS="$window_asan" XDG_STATE_HOME="$d/state" XDG_PICTURES_DIR="$d/pictures" "$window_game" --save-dir "$save" \
                    --if-running play-unsaved --script "$d/second.script" >"$d/second.out" 2>&1
                src=$?
                [ "$src" = 0 ] || fault="a second game playing unsaved exited with $src"
            fi
            sanitizer_report "$d/second.out" && fault="a sanitizer report from the second game"
            save_files "$save" >"$d/files-after"
            after=$(cat "$d/files-after")
            [ "$before" = "$after" ] ||
                fault="the second game ($([ "$second" = 0 ] && echo quit || echo play-unsaved)) changed the save:" \
                    "$(diff "$d/files-before" "$d/files-after" | grep '^>' | sed 's/.*  \.\///' | tr '\n' ' ')"
            echo "second $second" >"$d/second"
            kill -CONT "$pid"
        fi
    fi
    if [ "$end" != quit ]; then
        at=${end#kill }
        sleep "$at"
        kill -KILL "$pid" 2>/dev/null
    fi
    local waited=0
    while kill -0 "$pid" 2>/dev/null && [ "$waited" -lt 300 ]; do sleep 1; waited=$(( waited + 1 )); done
    kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fault="${fault:-the window hung}"; }
    { wait "$pid"; } 2>/dev/null
    rc=$?
    echo $(( $(now) - start )) >"$d/seconds"
    sanitizer_report "$d/window.err" && fault="${fault:-a sanitizer report}"
    [ "$rc" = 0 ] || [ "$rc" = 137 ] || fault="${fault:-the window exited with code $rc: $(tail -2 "$d/window.err" | tr '\n' ' ')}"
    [ "$rc" = 137 ] && echo killed >"$d/killed"
    # The save as the player comes back to it. A level started and not finished has its heart taken
    # (a loss it is), so the hearts are checked apart: never more than a step had, at most one fewer.
    boot_copy "$save" "$clock" "$d/after.json" "$opts"
    got=$(owned "$d/after.json")
    local match=-1 least most_hearts
    least=$(printf '%s\n' "${states[@]}" | jq -s 'map(.hearts) | min')
    most_hearts=$(printf '%s\n' "${states[@]}" | jq -s 'map(.hearts) | max')
    for ((k = 0; k < ${#states[@]}; ++k)); do
        [ "$(jq -c 'del(.hearts)' <<<"${states[$k]}")" = "$(jq -c 'del(.hearts)' <<<"$got" 2>/dev/null)" ] && match=$k
    done
    if [ -n "$got" ] && [ -z "$fault" ]; then
        local h
        h=$(jq .hearts <<<"$got")
        [ "$h" -le "$most_hearts" ] || fault="TWICE: $h hearts, more than any step had ($most_hearts)"
        [ "$h" -ge $(( least - 1 )) ] || fault="LOST: $h hearts, fewer than a started level takes ($least)"
    fi
    if [ -z "$fault" ]; then
        if [ -z "$got" ]; then
            fault="LOST: the save does not boot: $(head -3 "$d/after.json.out" | tr '\n' ' ')"
        elif [ "$match" -lt 0 ]; then
            local most
            most=$(printf '%s\n' "${states[@]}" | jq -s 'map(.gold + .diamonds * 1000) | max')
            if [ "$(jq '.gold + .diamonds * 1000' <<<"$got")" -gt "$most" ]; then fault="TWICE: the save holds $got, more than any step (${states[*]})"
            else fault="LOST: the save holds $got, none of the steps (${states[*]})"; fi
        elif [ "$rc" = 0 ] && [ "$match" -ne $(( ${#states[@]} - 1 )) ]; then
            fault="LOST: the window played the round to its end, the save holds step $match of $(( ${#states[@]} - 1 )): $got"
        fi
    fi
    echo "${fault:-held step $match of $(( ${#states[@]} - 1 ))}" >"$d/result"
    [ -z "$fault" ] && rm -rf "$d/ref" "$d"/*.save "$d/state" "$d/pictures"
}

save_part() {
    local status=0
    t0=$(now)
    echo "soak: saves: $save_rounds rounds on $save_chains saves, the window killed at random moments ($window_game)"
    rm -rf "$work"/saves-*  # a work folder used before starts its saves anew
    local c r
    for ((c = 0; c < save_chains; ++c)); do
        (
            RANDOM=$(( (seed * 13 + c) % 32768 ))
            mkdir -p "$work/saves-$c/save"
            # A player some way in, with diamonds for the park.
            printf 'wait 0.1\n' >"$work/saves-$c/first.script"
            "$plain_sim" --play --save-dir "$work/saves-$c/save" --clock "$(clock_at 0)" --skip-guides --diamonds 400 \
                --level $(( (seed + c) % 8 + 1 )) --script "$work/saves-$c/first.script" --log-level error >/dev/null 2>&1
            for ((r = c; r < save_rounds; r += save_chains)); do
                # The shell's own notes of the windows it killed go to a file of their own.
                save_round "$c" "$r" 2>>"$work/saves-$c/shell.err"
                # A round whose save went wrong ends its chain: the save stays for a look.
                grep -q '^held' "$work/saves-$c/round-$r/result" || break
            done
        ) &
    done
    wait
    local rounds=0 killed=0 held=0 lost=0 twice=0 other=0 seconds=0 refused=0 unsaved=0
    for d in "$work"/saves-*/round-*; do
        [ -f "$d/result" ] || continue
        rounds=$(( rounds + 1 ))
        seconds=$(( seconds + $(cat "$d/seconds" 2>/dev/null || echo 0) ))
        [ -f "$d/killed" ] && killed=$(( killed + 1 ))
        grep -q 'second 0' "$d/second" 2>/dev/null && refused=$(( refused + 1 ))
        grep -q 'second 1' "$d/second" 2>/dev/null && unsaved=$(( unsaved + 1 ))
        case "$(cat "$d/result")" in
            held*) held=$(( held + 1 )) ;;
            LOST*) lost=$(( lost + 1 )); echo "  $d: $(cat "$d/result")" ;;
            TWICE*) twice=$(( twice + 1 )); echo "  $d: $(cat "$d/result")" ;;
            *) other=$(( other + 1 )); echo "  $d: $(cat "$d/result")" ;;
        esac
    done
    echo "soak: saves: $rounds rounds ($seconds s of window), $killed windows killed, $refused second games refused," \
        "$unsaved played unsaved; $held held, $lost lost, $twice paid twice, $other other faults, $(( $(now) - t0 )) s"
    [ $(( lost + twice + other )) -eq 0 ] || status=1
    [ "$rounds" -ge "$save_rounds" ] || { echo "soak: saves: fewer rounds than asked"; status=1; }
    return "$status"
}

status=0
if [ "$levels" -gt 0 ]; then
    echo "soak: monkey: $levels levels in $jobs runs"
    monkey_part >"$work/monkey.log" 2>&1 &
    monkey_pid=$!
fi
if [ "$window_minutes" -gt 0 ]; then
    echo "soak: window: $window_minutes minutes of random input in the window"
    window_part >"$work/window.log" 2>&1 &
    window_pid=$!
fi
if [ "$save_rounds" -gt 0 ]; then
    echo "soak: saves: $save_rounds rounds of kills and second games on one save"
    save_part >"$work/saves.log" 2>&1 &
    saves_pid=$!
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
if [ "$window_minutes" -gt 0 ]; then
    wait "$window_pid" || status=1
fi
if [ "$save_rounds" -gt 0 ]; then
    wait "$saves_pid" || status=1
fi
for part in monkey kills memory window saves; do
    [ -f "$work/$part.log" ] && cat "$work/$part.log"
done

[ "$status" -eq 0 ] && echo "soak: every check held" || echo "soak: FAILED (the work folder $work keeps the details)"
exit "$status"
