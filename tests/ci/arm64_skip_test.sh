#!/usr/bin/env bash
# .ci/arm64 with a fake scripts/test-arm64.sh: a machine that cannot have the arm64 tools (exit
# 3) is a skip on a developer's machine and a failure under CI=true; a real failure fails both.
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/.ci" "$work/scripts"
cp "$UNREAD_SOURCE_DIR/.ci/arm64" "$work/.ci/arm64"
cat >"$work/scripts/compare-arm64-saves.sh" <<'FAKE'
echo "compared"
FAKE
failures=0
check() {  # check <arm64 tests' exit> <CI value> <expected exit> <expected text>
  printf 'exit %s\n' "$1" >"$work/scripts/test-arm64.sh"
  local output status
  output=$(cd "$work" && CI="$2" bash .ci/arm64 2>&1)
  status=$?
  if [ "$status" -ne "$3" ] || [[ "$output" != *"$4"* ]]; then
    echo "FAIL: arm64 tests exit $1, CI='$2': expected exit $3 and '$4', got exit $status:" >&2
    echo "$output" >&2
    failures=$((failures + 1))
  fi
}
check 3 true 1 "arm64 FAILED: under CI the arm64 tests must run"
check 3 "" 0 "arm64 SKIPPED"
check 3 false 0 "arm64 SKIPPED"
check 0 true 0 "compared"
check 1 true 1 "== arm64: cross-built"
check 1 "" 1 "== arm64: cross-built"
exit $((failures > 0))
