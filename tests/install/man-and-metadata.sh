#!/usr/bin/env bash
# Installed into a temporary prefix: `man` finds both programs' pages, bash completion is where
# bash-completion looks for it and completes the commands, and the desktop metadata validates.
# $1: the build folder, $2: the source folder.
source "$(dirname "$0")/installed.sh"
install_into_temporary_prefix "$1"

for program in talkwarden talkwarden-cli; do
  page=$(MANPATH="$prefix/share/man" MANWIDTH=200 man "$program" 2>&1) || fail "man $program: $page"
  grep -q -- "--version" <<<"$page" || fail "the man page of $program lacks --version"
done
for command in po-export check append set trim sheet-export sheet-import stats; do
  MANPATH="$prefix/share/man" MANWIDTH=200 man talkwarden-cli | grep -q -- "$command" || fail "the man page lacks $command"
done

completion=$prefix/share/bash-completion/completions/talkwarden-cli
[ -f "$completion" ] || fail "no bash completion at $completion"
words=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
  COMP_WORDS=(talkwarden-cli po-); COMP_CWORD=1; COMP_LINE="talkwarden-cli po-"; COMP_POINT=${#COMP_LINE}
  _talkwarden_cli; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = "po-export po-import" ] || fail "completion of po- gave: $words"
words=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
  COMP_WORDS=(talkwarden-cli sh); COMP_CWORD=1; COMP_LINE="talkwarden-cli sh"; COMP_POINT=${#COMP_LINE}
  _talkwarden_cli; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = "show sheet-export sheet-import" ] || fail "completion of sh gave: $words"
words=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
  COMP_WORDS=(talkwarden-cli check t.tlk --only tokens,ta); COMP_CWORD=4
  COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
  _talkwarden_cli; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = "tokens,tags" ] || fail "completion of --only tokens,ta gave: $words"
words=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
  COMP_WORDS=(talkwarden-cli check t.tlk --only fe); COMP_CWORD=4
  COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}
  _talkwarden_cli; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = "female-missing" ] || fail "completion of --only fe gave: $words"
words=$(bash -c 'source /usr/share/bash-completion/bash_completion; source "$1"
  COMP_WORDS=(talkwarden-cli set game --); COMP_CWORD=3; COMP_LINE="talkwarden-cli set game --"; COMP_POINT=${#COMP_LINE}
  _talkwarden_cli; echo "${COMPREPLY[*]}"' _ "$completion")
[ "$words" = "--codepage --help --sound --flags --volume --pitch --text --female" ] || fail "completion of set's options gave: $words"

appstreamcli validate --no-net "$prefix/share/metainfo/io.github.talkwarden.Talkwarden.metainfo.xml" >/dev/null ||
  fail "the AppStream metadata does not validate"
desktop-file-validate "$prefix/share/applications/talkwarden.desktop" || fail "the desktop entry does not validate"
grep -q '^Keywords=' "$prefix/share/applications/talkwarden.desktop" || fail "the desktop entry has no Keywords"
echo "man pages, completion and metadata installed"
