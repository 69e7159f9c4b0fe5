#!/usr/bin/env bash
# Uses the built program as a person would, under Xvfb with the keyboard through xdotool: go to an
# entry by number, type into its text, also into one that holds no-break spaces (byte A0 in 1252),
# move a piece of text from one entry to another with Alt+E, T (Cut) and Alt+E, P (Paste), find an
# entry in the entry list (Ctrl+L, a query, Enter) and type into it, WRITE, leave by the File menu. Then the table on disk and its backup are compared byte for byte with what
# they must hold.
set -euo pipefail
program=$1
languages=$2

work=$(mktemp -d)
cleanup() {
  [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

le32() {
  local v=$1
  # shellcheck disable=SC2059 # the format is the four escaped bytes
  printf "$(printf '\\x%02x\\x%02x\\x%02x\\x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255)))"
}
# A table of the given texts, back to back, with a sound resref on every entry.
table() {
  local count=$# offset=0 index=0 text length
  printf 'TLK V1  \x00\x00'; le32 "$count"; le32 $((18 + 26 * count))
  for text in "$@"; do
    length=$(printf '%s' "$text" | wc -c) # bytes, whatever the locale
    printf '\x01\x00SOUND%03d' "$index"; le32 0; le32 0; le32 "$offset"; le32 "$length"
    offset=$((offset + length)); index=$((index + 1))
  done
  for text in "$@"; do printf '%s' "$text"; done
}

mkdir "$work/program" "$work/game"
cp "$program" "$languages/english.ini" "$languages/japanese.ini" "$work/program/"
printf '[ProgramOption]\r\nPath=%s/\r\n' "$work/game" > "$work/program/talkwarden.INI"
# Entry 4 is French in code page 1252: a no-break space (A0) before "!" and "?", and an a grave (E0).
french=$'Bonjour\xa0! Qui va l\xe0\xa0?'
table "Greetings." "The innkeeper nods." "Farewell, friend." "The guard" "$french" > "$work/game/dialog.tlk"
cp "$work/game/dialog.tlk" "$work/original.tlk"

exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
read -r -t 20 number <&"$display_fd"
export DISPLAY=":$number"

TALKWARDEN_CODEPAGE=1252 QT_QPA_PLATFORM=xcb "$work/program/talkwarden" &
app=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Talkwarden$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 0.5

keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
keys ctrl+a                       # the reference number box has the focus at start
xdotool type --delay 60 "2"
keys Return                       # entry 2 is shown
keys Tab Tab Tab                  # RELOAD, JUMP, the text box (WRITE is disabled and passed over)
keys ctrl+End
xdotool type --delay 60 " Safe travels."
goto() {                          # from the text box to entry $1, and back into the text box
  keys Tab ctrl+a                 # Tab leaves the text box for the reference number box
  xdotool type --delay 60 "$1"
  keys Return shift+Tab ctrl+End  # the entry is shown; back into its text, at the end
}
goto 4                            # the French entry: its no-break spaces must survive an edit
xdotool type --delay 60 " Entrez."
goto 1
keys shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left   # selects " nods."
# Edit, Cut from the menu opened by the keyboard. Should the entry be greyed out, the menu stays
# open: Escape closes it (and leaves the menu bar), so that the failure shows in the bytes below.
keys alt+e t Escape Escape
goto 3
keys alt+e p Escape Escape        # Edit, Paste
keys ctrl+l                       # the entry list, its filter field taking the keys
xdotool type --delay 60 "innkeeper"
keys Return ctrl+End              # entry 1 is shown, and its text takes the keys
xdotool type --delay 60 " smiles."
keys shift+Tab shift+Tab shift+Tab space   # back to WRITE and press it
keys alt+f x                      # File, Exit
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.2; done
if kill -0 "$app" 2>/dev/null; then echo "the program did not end"; exit 1; fi
app=

table "Greetings." "The innkeeper smiles." "Farewell, friend. Safe travels." "The guard nods." "$french Entrez." \
  > "$work/expected.tlk"
# The offsets of the entries after the edited ones move by what was typed, cut and pasted; every
# other byte is as it was, the no-break spaces of entry 4 included.
# The same bytes, or the end of both files (the texts) to show where they differ.
same() {
  cmp "$1" "$2" && return
  echo "expected:"; od -c "$1" | tail -n 9
  echo "found:"; od -c "$2" | tail -n 9
  exit 1
}
same "$work/expected.tlk" "$work/game/dialog.tlk"
same "$work/original.tlk" "$work/game/dialog.bak"
grep -q "^Path=$work/game/" "$work/program/talkwarden.INI"
grep -q "^ListOpen=1" "$work/program/talkwarden.INI"
echo "dialog.tlk and dialog.bak hold exactly what they must"
