#!/usr/bin/env bash
# Installs the Debian package on this machine with apt, checks what a user gets
# (the commands, the manual pages, the file types known to the desktop), then
# removes it and checks that no file of it is left behind.
# It changes the machine (as root): it is not part of ./test.
# Usage: scripts/package-install-test.sh [PACKAGE.deb]   (default: scripts/package.sh builds it)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

[ "$(id -u)" -eq 0 ] || { echo "Run it as root: it installs and removes the package." >&2; exit 1; }
if pgrep -x apt-get >/dev/null || pgrep -x apt >/dev/null || pgrep -x dpkg >/dev/null; then
  echo "apt or dpkg is running: try again when it has finished." >&2
  exit 1
fi
if dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q 'ok installed'; then
  echo "quorvane is already installed: remove it first (apt remove quorvane)." >&2
  exit 1
fi

deb=$(realpath "${1:-$(scripts/package.sh | tail -n 1)}")
version=$(dpkg-deb -f "$deb" Version)
mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./|/|')
types=(puzzle choice market path)
app_id=org.quorvane.Quorvane

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
work=$(mktemp -d)
installed=false
cleanup() {
  # A run that stopped half-way leaves the machine as it found it.
  if $installed && dpkg-query -W -f='${Status}' quorvane 2>/dev/null | grep -q 'ok installed'; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq quorvane >/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

echo "== apt install $deb"
installed=true
DEBIAN_FRONTEND=noninteractive apt install -y "$deb"

dpkg-query -W -f='${Status}' quorvane | grep -qx 'install ok installed' || fail "dpkg does not list quorvane as installed"
[ "$(command -v quorvane-convert)" = /usr/bin/quorvane-convert ] || fail "quorvane-convert is not /usr/bin/quorvane-convert"
[ "$(quorvane-convert --version)" = "quorvane-convert $version" ] || fail "quorvane-convert --version: $(quorvane-convert --version 2>&1)"
[ "$(QT_QPA_PLATFORM=offscreen quorvane --version 2>/dev/null)" = "quorvane $version" ] || fail "quorvane --version"
for page in quorvane quorvane-convert; do
  [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page(1)"
done
quorvane-convert html "$root/tests/package/fixtures/choice.json" -o "$work/choice.HTML" && [ -s "$work/choice.HTML" ] ||
  fail "the installed quorvane-convert does not convert an exercise"
# The package's triggers compiled the file types into the system's databases.
for type in "${types[@]}"; do
  [ -f "/usr/share/mime/application/x-quorvane-$type.xml" ] || fail "the MIME database does not know application/x-quorvane-$type"
done
if [ -f /usr/share/applications/mimeinfo.cache ]; then
  grep -q "^application/x-quorvane-puzzle=.*$app_id.desktop" /usr/share/applications/mimeinfo.cache ||
    fail "the desktop database does not open puzzles with $app_id.desktop"
fi

echo "== apt remove quorvane"
DEBIAN_FRONTEND=noninteractive apt remove -y quorvane
installed=false

status=$(dpkg-query -W -f='${Status}' quorvane 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = "unknown ok not-installed" ] || fail "dpkg still lists quorvane: $status"
for file in "${files[@]}"; do
  [ ! -e "$file" ] || fail "$file is left behind"
done
[ ! -e /usr/share/doc/quorvane ] || fail "/usr/share/doc/quorvane is left behind"
for type in "${types[@]}"; do
  [ ! -e "/usr/share/mime/application/x-quorvane-$type.xml" ] || fail "the MIME database still knows application/x-quorvane-$type"
done
! grep -qs quorvane /usr/share/mime/globs2 || fail "/usr/share/mime/globs2 still names the exercise files"
! grep -qs "$app_id" /usr/share/applications/mimeinfo.cache || fail "the desktop database still names $app_id.desktop"

if [ "$failures" -gt 0 ]; then
  echo "$failures failure(s)" >&2
  exit 1
fi
echo "apt install and apt remove of $(basename "$deb"): all checks passed"
