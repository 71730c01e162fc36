#!/usr/bin/env bash
# The installed game: its desktop entry and metainfo validate, `cmake --install` lays everything
# out under a prefix, and the game started from an unrelated folder finds its sounds and music
# and keeps its store in the player's data folder.
set -euo pipefail
src=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install: $*" >&2; exit 1; }

id=com.stonequill.Orvik
desktop-file-validate "$src/packaging/$id.desktop"
appstreamcli validate --no-net --explain "$build/packaging/$id.metainfo.xml"

cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/orvik share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/128x128/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
         share/orvik/Music/Music.mo3 share/orvik/Sounds/17_Pop.ogg share/locale/en/LC_MESSAGES/orvik.mo; do
  [ -s "$work/prefix/$f" ] || fail "$f is missing"
done
[ "$(ls "$work/prefix/share/orvik/Sounds" | wc -l)" -eq 29 ] || fail "not all 29 sounds were installed"

# Started from elsewhere, with no display and no sound device: it runs until stopped and names
# no missing file.
mkdir -p "$work/elsewhere"
status=0
(cd "$work/elsewhere" && LANGUAGE=en SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data" \
  timeout 4 "$work/prefix/bin/orvik" 2>"$work/stderr") || status=$?
[ "$status" -eq 124 ] || { cat "$work/stderr" >&2; fail "the game stopped with status $status"; }
if grep -Ei "sounds/|music/|mo3|\.ogg" "$work/stderr"; then fail "the installed game did not find its data"; fi
if grep -Ei "language" "$work/stderr"; then fail "the installed game could not read its catalogues"; fi
[ -f "$work/data/StoneQuill/Orvik/store.sqlite" ] || fail "no store in the player's data folder"
echo "install: ok"
