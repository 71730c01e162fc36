#!/usr/bin/env bash
# The catalogues' workflow (po/README.md):
#   po.sh extract OUT.pot   the texts marked in the code (tr, trn, tr_noop) as a template
#   po.sh update [OUT.pot]  extract, then merge the template into every po/<code>.po
#   po.sh check             fails, listing them, on texts the player can see that a catalogue
#                           lacks: marked texts missing from a .po or left untranslated or fuzzy,
#                           entries the code no longer has, placeholders ("{name}") a translation
#                           drops or invents, and Russian string literals the code shows without
#                           marking them
set -euo pipefail
cd "$(dirname "$0")/.."

# Everything the player can see is built in these folders (tools/ and tests/ are not shown).
sources() {
  find movie game logic lessons ui host runtime -name '*.cpp' -o -name '*.h' | LC_ALL=C sort
}

# Every msgid (and msgid_plural) of a .po or .pot on standard input, one a line as the file quotes
# it, sorted.
msgids() {
  awk '
    /^msgid(_plural)? / { if (cur != "") print cur; cur = substr($0, index($0, " ") + 1); inid = 1; next }
    /^"/ && inid { cur = substr(cur, 1, length(cur) - 1) substr($0, 2); next }
    { if (cur != "") print cur; cur = ""; inid = 0 }
    END { if (cur != "") print cur }' | LC_ALL=C sort -u
}

# The msgids of a catalogue's entries still to translate: untranslated or fuzzy.
open_entries() {
  { msgattrib --untranslated --no-obsolete "$1"; msgattrib --only-fuzzy --no-obsolete "$1"; } 2>/dev/null |
    msgids | grep -v '^""$' || true
}

linguas() { grep -v '^#' po/LINGUAS | tr -d ' \t' | grep -v '^$'; }

xgettext_marked() {
  # trn's keys are its first and third forms (the Russian "one" and "many"), as gettext pairs a
  # singular with a plural; the Russian "few" form is only the fallback's.
  sources | xgettext --from-code=UTF-8 --language=C++ -k -ktr -ktrn:1,3 -ktr_noop \
    --add-comments=TRANSLATORS: --package-name=orvik --files-from=- "$@"
}

extract() {
  xgettext_marked -o "$1"
  # The template is for a new translation: its charset must be one.
  sed -i 's/charset=CHARSET/charset=UTF-8/' "$1"
}

update() {
  local pot=${1:-build/po/orvik.pot}
  mkdir -p "$(dirname "$pot")"
  extract "$pot"
  for lang in $(linguas); do
    msgmerge --quiet --update --backup=none "po/$lang.po" "$pot"
    echo "po/$lang.po merged: $(open_entries "po/$lang.po" | grep -c . || true) new or changed entries to translate"
  done
  echo "template: $pot (a new language: msginit -i $pot -l CODE -o po/CODE.po, and add CODE to po/LINGUAS)"
}

check() {
  local work failed=0
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  extract "$work/marked.pot"
  # The "few" forms, and every literal of the code, to find the Russian ones nobody marked.
  sources | xgettext --from-code=UTF-8 --language=C++ -k -ktrn:2 --files-from=- -o "$work/few.pot"
  sources | xgettext --from-code=UTF-8 --language=C++ -a --files-from=- -o "$work/all.pot" 2>/dev/null
  cat "$work/marked.pot" "$work/few.pot" | msgids >"$work/known"
  msgids <"$work/all.pot" >"$work/all"
  # Cyrillic letters are the bytes 0xD0 and 0xD1 followed by another in UTF-8.
  local unmarked
  unmarked=$(LC_ALL=C comm -23 "$work/all" "$work/known" | LC_ALL=C grep "[$(printf '\320\321')]" || true)
  if [ -n "$unmarked" ]; then
    echo "po: Russian texts in the code that do not go through tr(), trn() or tr_noop():"
    while IFS= read -r text; do
      echo "  $text"
      # Where they are: the first words of the text in the sources.
      local start=${text#\"}
      grep -rnF -- "\"${start:0:30}" movie game logic lessons ui host runtime | head -3 | sed 's/^/    /'
    done <<<"$unmarked"
    failed=1
  fi

  for lang in $(linguas); do
    local po=po/$lang.po
    [ -f "$po" ] || { echo "po: $po is named in po/LINGUAS but missing"; failed=1; continue; }
    msgfmt --check --statistics -o /dev/null "$po" 2>"$work/stats" || { cat "$work/stats"; failed=1; }
    msgids <"$po" >"$work/have"
    msgids <"$work/marked.pot" >"$work/want"
    local missing stale
    missing=$(LC_ALL=C comm -23 "$work/want" "$work/have" | grep -v '^""$' || true)
    stale=$(LC_ALL=C comm -13 "$work/want" "$work/have" | grep -v '^""$' || true)
    if [ -n "$missing" ]; then
      echo "po: texts the code shows that $po does not have (run tools/po.sh update, then translate them):"
      printf '%s\n' "$missing" | sed 's/^/  /'
      failed=1
    fi
    if [ -n "$stale" ]; then
      echo "po: entries of $po the code no longer has (tools/po.sh update marks them obsolete):"
      printf '%s\n' "$stale" | sed 's/^/  /'
      failed=1
    fi
    local open
    open=$(open_entries "$po")
    if [ -n "$open" ]; then
      echo "po: untranslated or fuzzy entries in $po:"
      printf '%s\n' "$open" | sed 's/^/  /'
      failed=1
    fi
    local holes
    holes=$(msgexec -i "$po" sh -c '
      str=$(cat)
      [ -z "$MSGEXEC_MSGID" ] || [ -z "$str" ] && exit 0
      want=$(printf "%s" "$MSGEXEC_MSGID" | grep -o "{[a-z_]*}" | sort -u | tr "\n" " ")
      have=$(printf "%s" "$str" | grep -o "{[a-z_]*}" | sort -u | tr "\n" " ")
      [ "$want" = "$have" ] || printf "  %s: \"%s\" has %s, its translation %s\n" \
        "$MSGEXEC_LOCATION" "$MSGEXEC_MSGID" "${want:-nothing}" "${have:-nothing}"' 2>/dev/null)
    if [ -n "$holes" ]; then
      echo "po: translations in $po whose places to fill differ from their text's:"
      echo "$holes"
      failed=1
    fi
  done
  [ "$failed" -eq 0 ] && echo "po: every text the code shows is in every catalogue"
  return "$failed"
}

case "${1:-}" in
  extract) extract "${2:?po.sh extract OUT.pot}" ;;
  update) update "${2:-}" ;;
  check) check ;;
  *) echo "usage: po.sh extract OUT.pot | update [OUT.pot] | check" >&2; exit 2 ;;
esac
