#!/usr/bin/env bash
# scripts/run builds what the program needs to start and no test program: it builds the run build
# preset alone, and nothing those targets need, however deep, lies in the build's tests/ folder,
# where every test target of the build is made.
# Arguments: the build folder (a Ninja build of the same sources) and the source folder.
set -euo pipefail
build=$1
source=$2

fail() {
  echo "$*" >&2
  exit 1
}

builds=$(grep -E '^\s*cmake --build' "$source/scripts/run") || fail "scripts/run builds nothing"
others=$(grep -v -E '^\s*cmake --build --preset run( |$)' <<<"$builds") &&
  fail "scripts/run builds more than the run preset:"$'\n'"$others"

targets=$(jq -r '.buildPresets[] | select(.name == "run") | .targets[]' "$source/CMakePresets.json")
[ -n "$targets" ] || fail "the run build preset names no targets"
# shellcheck disable=SC2086 # one word per target
inputs=$(ninja -C "$build" -t inputs $targets)
grep -q 'talkwarden' <<<"$inputs" || fail "ninja lists no inputs of the run preset's targets"
test_inputs=$(grep '^tests/' <<<"$inputs") &&
  fail "the run preset's targets (${targets//$'\n'/ }) need test targets:"$'\n'"$test_inputs"
echo "scripts/run builds $(tr '\n' ' ' <<<"$targets")and no test target"
