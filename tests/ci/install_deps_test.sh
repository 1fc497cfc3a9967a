#!/usr/bin/env bash
# scripts/install-deps.sh (with and without --arm64) against fake apt-get, dpkg, dpkg-query and
# sudo that record their calls and answer from a plan given for each case: only missing packages
# are installed, always with --no-upgrade; nothing is ever upgraded; an arm64 twin that would
# drag its installed native package up is asked for at the native version; a plan that still
# upgrades something installs nothing and names it.
set -uo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/tree/scripts" "$work/bin"
cp "$UNREAD_SOURCE_DIR/scripts/install-deps.sh" "$work/tree/scripts/"

# Installed: python3 only. The plan of a simulated install is the file $PLAN, unless the request
# holds the pinned twin $PINNED (then the plan is clean).
cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
echo "dpkg-query $*" >>"$CALLS"
[ "${*: -1}" = python3 ] && { printf 'install ok installed'; exit 0; }
exit 1
FAKE
cat >"$work/bin/dpkg" <<'FAKE'
#!/usr/bin/env bash
echo "dpkg $*" >>"$CALLS"
[ "$1" = --print-foreign-architectures ] && echo arm64
exit 0
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "apt-get $*" >>"$CALLS"
if [[ " $* " == *" -s "* ]]; then
  [ -n "${PINNED:-}" ] && [[ " $* " == *" $PINNED "* ]] && exit 0
  cat "$PLAN"
fi
exit 0
FAKE
cat >"$work/bin/sudo" <<'FAKE'
#!/usr/bin/env bash
exec "$@"
FAKE
chmod +x "$work/bin/"*

failures=0
fail() {
  echo "FAIL ($case_name): $*" >&2
  [ -f "$work/calls" ] && sed 's/^/  /' "$work/calls" >&2
  failures=$((failures + 1))
}
run() {  # run <name> <expected exit> <plan> <pinned> <installer arguments...>
  case_name=$1
  local expected=$2
  printf '%s' "$3" >"$work/plan"
  rm -f "$work/calls"
  output=$(cd "$work/tree" && PATH="$work/bin:$PATH" CALLS="$work/calls" PLAN="$work/plan" \
    PINNED="$4" bash scripts/install-deps.sh "${@:5}" 2>&1)
  status=$?
  [ "$status" -eq "$expected" ] || fail "exit $status, expected $expected: $output"
  installs=$(grep '^apt-get .*install' "$work/calls" | grep -v ' -s ' || true)
  if grep -Eq '^apt-get( [^ ]+)* (upgrade|dist-upgrade|full-upgrade)( |$)' "$work/calls"; then
    fail "an upgrade was run"
  fi
  if [ -n "$installs" ] && printf '%s\n' "$installs" | grep -vq -- '--no-upgrade'; then
    fail "an install without --no-upgrade"
  fi
  if printf '%s\n' "$installs" | grep -q ' python3'; then fail "an installed package was asked for"; fi
}

run "native, clean plan" 0 "" "" 
[[ "$installs" == *" cmake "* ]] || fail "the missing packages were not installed: $installs"

run "arm64, clean plan" 0 "" "" --arm64
[ "$(printf '%s\n' "$installs" | grep -c .)" -eq 2 ] || fail "expected two installs: $installs"
[[ "$installs" == *"libc6:arm64"* ]] || fail "the arm64 packages were not installed"

twin_plan='Inst libc6 [2.36-9+deb12u14] (2.36-9+deb12u15 Debian-Security:12/stable-security [amd64])
Inst libc6:arm64 (2.36-9+deb12u15 Debian-Security:12/stable-security [arm64])
'
run "arm64, a twin that would drag its native package up" 0 "$twin_plan" \
  "libc6:arm64=2.36-9+deb12u14" --arm64
last=$(printf '%s\n' "$installs" | tail -1)
[[ " $last " == *" libc6:arm64=2.36-9+deb12u14 "* ]] || fail "not pinned: $last"
[[ " $last " != *" libc6:arm64 "* ]] || fail "asked for unpinned as well: $last"

upgrade_plan='Inst perl-base [5.36.0-7+deb12u1] (5.36.0-7+deb12u2 Debian:12.9/stable [amd64])
Inst perl [5.36.0-7+deb12u1] (5.36.0-7+deb12u2 Debian:12.9/stable [amd64])
'
run "native, a plan that upgrades installed packages" 1 "$upgrade_plan" ""
[ -z "$installs" ] || fail "something was installed: $installs"
[[ "$output" == *"perl-base (installed: 5.36.0-7+deb12u1)"* ]] || fail "not named: $output"
[[ "$output" == *"Nothing was installed."* ]] || fail "not said: $output"

# A machine that is the build's own (CI's) takes the upgrades the plan needs, unpinned, and
# says which; still through install --no-upgrade, never an upgrade command.
export UNREAD_ALLOW_UPGRADES=1
run "arm64, upgrades allowed" 0 "$twin_plan" "" --arm64
last=$(printf '%s\n' "$installs" | tail -1)
[[ " $last " == *" libc6:arm64 "* ]] || fail "not installed unpinned: $last"
[[ "$output" == *"Upgrading, as UNREAD_ALLOW_UPGRADES=1 allows: libc6"* ]] || fail "not said: $output"
unset UNREAD_ALLOW_UPGRADES

exit $((failures > 0))
