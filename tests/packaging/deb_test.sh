#!/usr/bin/env bash
# The Debian package: `cpack -G DEB` builds it, lintian has no error to report, and on a machine
# where we may (root, or sudo without a password, and no orvik package installed before) it
# installs with apt, the game starts from its menu entry headless, and it removes without a trace.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/out/orvik_*.deb)
[ -f "$deb" ] || fail "no package was made"
dpkg-deb -c "$deb" >"$work/contents"
grep -q "/usr/share/locale/en/LC_MESSAGES/orvik.mo" "$work/contents" || fail "the package has no English catalogue"

lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
grep -v "running with root privileges" "$work/lintian.log" || true
if grep -q "^E:" "$work/lintian.log"; then fail "lintian reports errors"; fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2>/dev/null; then sudo="sudo -n"; else
    echo "deb: not root and no sudo without a password: the install is not tried"; exit 77
  fi
fi
if dpkg-query -W -f='${Status}' orvik 2>/dev/null | grep -q "install ok installed"; then
  echo "deb: an orvik package is installed on this machine already: the install is not tried"; exit 77
fi

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log" >&2; fail "apt could not install the package"; }
installed=$(dpkg -L orvik)
remove() { $sudo apt-get remove --purge -y -qq orvik >"$work/remove.log" 2>&1; }
trap 'remove || true; rm -rf "$work"' EXIT
[ -x /usr/games/orvik ] || fail "no /usr/games/orvik"

# The menu entry's command, as a desktop starts it (Debian's PATH has /usr/games).
entry=/usr/share/applications/com.stonequill.Orvik.desktop
command=$(sed -n 's/^Exec=//p' "$entry")
[ -n "$command" ] || fail "the menu entry has no command"
mkdir -p "$work/home"
status=0
(cd "$work/home" && PATH=/usr/local/bin:/usr/bin:/bin:/usr/games HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 4 $command 2>"$work/stderr") || status=$?
[ "$status" -eq 124 ] || { cat "$work/stderr" >&2; fail "the installed game stopped with status $status"; }
if grep -Ei "sounds/|music/|mo3|\.ogg" "$work/stderr"; then fail "the installed game did not find its data"; fi
[ -f "$work/home/data/StoneQuill/Orvik/store.sqlite" ] || fail "the installed game kept no store"

remove || { cat "$work/remove.log" >&2; fail "apt could not remove the package"; }
trap 'rm -rf "$work"' EXIT
left=""
while IFS= read -r f; do
  [ -f "$f" ] || [ -L "$f" ] && left+="$f "
done <<<"$installed"
[ -z "$left" ] || fail "files left after the removal: $left"
if dpkg-query -W -f='${Status}' orvik 2>/dev/null | grep -q "ok installed"; then fail "dpkg still has the package"; fi
echo "deb: ok"
