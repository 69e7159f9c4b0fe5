#!/usr/bin/env bash
# The README's table of contents lists every section and subsection, in order, each linking to the
# anchor that the heading gets. $1: the README.
set -euo pipefail
readme=$1

# One contents line for each heading: "- [Title](#anchor)", indented by two spaces per level below ##.
expected=$(grep -E '^###? ' "$readme" | while IFS= read -r heading; do
  marks=${heading%% *}
  title=${heading#* }
  anchor=$(tr '[:upper:]' '[:lower:]' <<<"$title" | sed 's/[^a-z0-9 _-]//g; s/ /-/g')
  indent=$(printf '%*s' $(((${#marks} - 2) * 2)) '')
  echo "$indent- [$title](#$anchor)"
done)
contents=$(sed -n '/^Contents:$/,/^## /p' "$readme" | grep -E '^ *- \[' || true)
if [ "$contents" != "$expected" ]; then
  echo "FAILED: the README's contents do not match its headings; they should read:" >&2
  echo "$expected" >&2
  diff <(echo "$contents") <(echo "$expected") >&2 || true
  exit 1
fi
echo "the README's contents list its $(wc -l <<<"$expected") headings"
