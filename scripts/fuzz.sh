#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset) and runs each for FUZZ_SECONDS (default 30)
# from its corpus in fuzz/corpus/NAME. New inputs go to a scratch folder, never into the
# repository. A crash, leak or sanitizer report fails the run, and the input that caused it is
# copied into the target's corpus, to be committed with the fix as a regression case.
#   scripts/fuzz.sh [TARGET...]        e.g. FUZZ_SECONDS=600 scripts/fuzz.sh assets
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-30}"
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(script assets stored_values localization remote_config model)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzz_targets

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
for name in "${targets[@]}"; do
  binary="build-fuzz/fuzz/fuzz_$name"
  corpus="fuzz/corpus/$name"
  [ -x "$binary" ] && [ -d "$corpus" ] || { echo "fuzz: no target '$name'" >&2; exit 2; }
  mkdir -p "$scratch/$name"
  log="$scratch/$name.log"
  if "$binary" -max_total_time="$seconds" -timeout=20 -max_len=65536 -print_final_stats=1 \
       -artifact_prefix="$scratch/$name-" "$scratch/$name" "$corpus" >"$log" 2>&1; then
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    echo "fuzz $name: ${runs:-?} executions in ${seconds} s, nothing found"
  else
    failed=1
    echo "fuzz $name: FAILED" >&2
    grep -v '^#' "$log" | tail -n 60 >&2
    for artifact in "$scratch/$name"-*; do
      [ -e "$artifact" ] || continue
      cp "$artifact" "$corpus/"
      echo "fuzz $name: the input is kept as $corpus/$(basename "$artifact")" >&2
    done
  fi
done
exit "$failed"
