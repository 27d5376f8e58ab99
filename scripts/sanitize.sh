#!/usr/bin/env bash
# Builds the platform, mocuna.so, the sample host and every test with AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer into ./build-sanitize (or $MOCUNA_SANITIZE_BUILD_DIR),
# then runs the whole test suite as scripts/test.sh does (SQLite and a throwaway PostgreSQL). The first
# finding stops the test binary that made it and fails the run. Not part of CI: it doubles the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${MOCUNA_SANITIZE_BUILD_DIR:-$root/build-sanitize}

# GCC's sanitizer run-times; g++ usually brings them already.
"$root/scripts/install-deps.sh" libasan8 libubsan1
cmake -S "$root" -B "$build" -G Ninja -DMOCUNA_SANITIZE=ON -DMOCUNA_BUILD_BENCH=OFF >/dev/null

# An allocation too large for memory fails as it does without the sanitizer (Qt then makes a null image
# for a window as large as a host may ask for) rather than stopping the run.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1:allocator_may_return_null=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0
MOCUNA_BUILD_DIR="$build" exec "$root/scripts/test.sh" "$@"
