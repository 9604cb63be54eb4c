#!/usr/bin/env bash
# Completes spotcard-cli command lines with the built completion script under
# bash-completion and compares what is offered.
# Usage: completion-test.sh COMPLETION SPOTCARD_CLI TEMPLATE_WAVE
set -u
completion=$1 cli=$2 template=$3
source /usr/share/bash-completion/bash_completion || { echo "bash-completion is not installed" >&2; exit 1; }
source "$completion"
compopt() { :; }  # only valid while bash itself completes

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$template" a.wav
cp "$template" B.WAV
mkdir sub
touch notes.txt carts.csv

# The fields, as spotcard-cli itself names them.
fields=$("$cli" show a.wav | sed 's/:.*//' | sort | tr '\n' ' ')
[[ -n "$fields" ]] || { echo "spotcard-cli show printed no fields" >&2; exit 1; }
with_equals=$(for f in $fields; do printf '%s= ' "$f"; done)

# Prints what completing the last word of the line offers, sorted, on one
# line. Folders come without their slash: bash adds it when it shows them.
offered() {
  COMP_WORDS=(spotcard-cli "$@")
  COMP_CWORD=$#
  COMP_LINE="spotcard-cli $*"
  COMP_POINT=${#COMP_LINE}
  COMPREPLY=()
  _spotcard_cli spotcard-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

checks=0 failed=0
check() {  # check WHAT EXPECTED WORDS...
  local what=$1 expected=$2
  checks=$((checks + 1))
  shift 2
  local got
  got=$(offered "$@")
  expected=$(printf '%s\n' $expected | sort | tr '\n' ' ')
  if [[ "$got" != "$expected" ]]; then
    echo "FAIL $what: spotcard-cli $*|"
    echo "  expected: $expected"
    echo "  got:      $got"
    failed=$((failed + 1))
  fi
}

check "commands" "cart export import inspect set show --help --version" ""
check "the fields of the record, after the file" "$with_equals" set a.wav ""
check "a field by its start" "description=" set a.wav desc
check "a value is free text" "" set a.wav category=R
check "the file or a field first" "a.wav B.WAV sub $with_equals" set ""
check "wave files of any case and folders" "a.wav B.WAV sub" show ""
check "paths behind --" "a.wav B.WAV sub" set -r status=Hold -- ""
check "options of show" "--json" show --j
check "formats" "csv jsonl" export --format ""
check "a table or standard input" "a.wav B.WAV carts.csv notes.txt sub -" import ""
check "options of import" "--dry-run" import --d
check "what cart does" "export import show" cart ""
check "options of cart import" "--dry-run" cart import --d
check "paths for cart export" "a.wav B.WAV sub" cart export ""

echo "$((checks - failed)) passed, $failed failed"
((failed == 0))
