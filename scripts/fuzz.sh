#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into ./build-fuzz (or $MOCUNA_FUZZ_BUILD_DIR) and runs each
# for a bounded time: scripts/fuzz.sh [seconds per target, default 60]. Inputs found along the way go
# to the build folder, never into the committed seed corpus; an input that crashes is kept there as
# crash-* and the script fails. MOCUNA_FUZZ_SEED fixes libFuzzer's seed, so a short run in CI tries the
# same inputs every time instead of failing at random on a finding it did not make before.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${MOCUNA_FUZZ_BUILD_DIR:-$root/build-fuzz}
targets=(StrToInt StrToDateTime FormatFloat SqlParams TemplateReader ReportExpression FieldDisplayText)

"$root/scripts/install-deps.sh" clang-14 libclang-rt-14-dev
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMOCUNA_BUILD_FUZZERS=ON -DMOCUNA_BUILD_TESTS=OFF -DMOCUNA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}"

summary=()
for t in "${targets[@]}"; do
    work="$build/fuzz-work/$t"
    mkdir -p "$work"
    log="$build/fuzz-work/$t.log"
    echo "== fuzz_$t for ${seconds}s"
    status=0
    "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 ${MOCUNA_FUZZ_SEED:+-seed=$MOCUNA_FUZZ_SEED} \
        -artifact_prefix="$build/fuzz-work/$t-" "$work" "$root/fuzz/corpus/$t" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    found=$(find "$work" -mindepth 1 -maxdepth 1 | wc -l)
    seeds=$(find "$root/fuzz/corpus/$t" -mindepth 1 -maxdepth 1 | wc -l)
    summary+=("fuzz_$t: ${runs:-?} inputs, corpus $found found + $seeds seeds")
    if [ "$status" -ne 0 ]; then
        tail -n 60 "$log"
        echo "fuzz_$t failed (exit $status); the input is in $build/fuzz-work/" >&2
        exit "$status"
    fi
done
printf '%s\n' "${summary[@]}"
