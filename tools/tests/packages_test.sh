#!/usr/bin/env bash
# The installer of ./play, ./test and .ci/run against stand-ins for dpkg-query, apt-get, sudo and
# id: it installs exactly the missing packages, through sudo when not root, and names them when
# it cannot.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

stubs=$work/bin
mkdir -p "$stubs"
for tool in grep env cat; do ln -s "$(command -v "$tool")" "$stubs/$tool"; done
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/bash
p=${!#}
if grep -qx "$p" "$STUB_INSTALLED"; then echo "install ok installed"; else exit 1; fi
STUB
cat >"$stubs/apt-get" <<'STUB'
#!/bin/bash
echo "apt-get $*" >>"$STUB_LOG"
[ "${STUB_APT_FAILS:-0}" = 1 ] && exit 100
if [ "$1" = install ]; then
  for a in "$@"; do case "$a" in install|-*) ;; *) echo "$a" >>"$STUB_INSTALLED" ;; esac; done
fi
exit 0
STUB
cat >"$stubs/id" <<'STUB'
#!/bin/bash
echo "$STUB_UID"
STUB
cat >"$stubs/sudo" <<'STUB'
#!/bin/bash
echo "sudo" >>"$STUB_LOG"
exec "$@"
STUB
chmod +x "$stubs"/*

# run CASE UID WITH_SUDO INSTALLED... -- WANTED...: runs the installer; its exit code, output
# and the calls it made are left in $status, $out and $work/log.
run() {
  local uid=$1 sudo=$2
  shift 2
  : >"$work/log"
  : >"$work/installed"
  while [ "$1" != -- ]; do echo "$1" >>"$work/installed"; shift; done
  shift
  local path=$stubs
  if [ "$sudo" = no ]; then
    path=$work/nosudo
    rm -rf "$path"; mkdir -p "$path"
    for f in "$stubs"/*; do [ "${f##*/}" = sudo ] || ln -s "$f" "$path/"; done
  fi
  out=$(STUB_UID=$uid STUB_LOG=$work/log STUB_INSTALLED=$work/installed PATH=$path \
        /bin/bash -c 'source "$0/tools/packages.sh" && install_missing_packages "${@:1}"' "$here" "$@" 2>&1)
  status=$?
}
expect() { # expect DESCRIPTION CONDITION...
  local what=$1
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; echo "  output: $out"; echo "  calls: $(cat "$work/log")"; failures=$((failures + 1)); fi
}
calls() { cat "$work/log"; }

run 0 yes a b -- a b
expect "all installed: nothing is run" [ "$status" = 0 -a -z "$(calls)" ]

run 0 yes a -- a b c
expect "as root: apt-get installs exactly the missing ones" \
  [ "$status" = 0 -a "$(calls)" = $'apt-get update -qq\napt-get install -y -qq b c' ]

run 1000 yes a -- a b
expect "not root: through sudo" \
  [ "$status" = 0 -a "$(calls)" = $'sudo\napt-get update -qq\nsudo\napt-get install -y -qq b' ]

run 1000 no -- a b
expect "not root and no sudo: fails and names the packages" \
  [ "$status" = 1 -a -z "$(calls)" ]
expect "  ... in its message" grep -q "sudo apt-get install a b" <<<"$out"

STUB_APT_FAILS=1 run 0 yes -- a
export -n STUB_APT_FAILS
expect "a failed install: fails and names the packages" [ "$status" = 1 ]
expect "  ... in its message" grep -q "install them with: sudo apt-get install a" <<<"$out"

echo "$((7 - failures)) passed, $failures failed"
[ "$failures" = 0 ]
