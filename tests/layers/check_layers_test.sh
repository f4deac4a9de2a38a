#!/usr/bin/env bash
# The layer check on a small tree that breaks each rule once: it must fail and name every upward
# include with its file and line, and nothing else.
set -u
here="$(cd "$(dirname "$0")" && pwd)"
output=$(python3 "$here/../../scripts/check-layers" "$here/fixture")
status=$?
if [ $status -ne 1 ]; then
  echo "expected exit code 1, got $status"
  exit 1
fi
if ! diff -u "$here/fixture/expected.txt" <(printf '%s\n' "$output"); then
  echo "the layer check's report differs from fixture/expected.txt"
  exit 1
fi
echo "the layer check found the $(grep -c ': .* includes ' "$here/fixture/expected.txt") upward includes of the fixture"
