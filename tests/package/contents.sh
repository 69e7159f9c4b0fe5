#!/usr/bin/env bash
# Builds the Debian packages with scripts/package (lintian must find no error), then checks from
# their file lists that every installed file is where Debian puts it, that talkwarden-cli needs no
# Qt, and that both carry the project's version.
# $1: the folder for the packages, $2: the source folder, $3: the project's version.
set -euo pipefail
output=$1
source=$2
version=$3
fail() { echo "FAILED: $*" >&2; exit 1; }

for program in dpkg-buildpackage dpkg-checkbuilddeps lintian; do
  if ! command -v "$program" >/dev/null; then
    echo "SKIPPED: $program is not installed (scripts/setup installs it)"
    exit 77
  fi
done
if ! missing=$(cd "$source" && dpkg-checkbuilddeps 2>&1); then
  echo "SKIPPED: the build dependencies of the package are not installed: $missing"
  exit 77
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT
started=$SECONDS
# No debug symbol packages: nothing here looks at them.
if ! DEB_BUILD_OPTIONS="nocheck noautodbgsym parallel=$(nproc)" "$source/scripts/package" --no-setup "$output" >"$log" 2>&1; then
  tail -n 60 "$log"
  fail "scripts/package failed"
fi
echo "scripts/package took $((SECONDS - started)) s"
sed -n '/^Packages:/,$p' "$log"
grep -E '^[EW]: ' "$log" || true

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
window=$output/talkwarden_${version}_$arch.deb
cli=$output/talkwarden-cli_${version}_$arch.deb
for package in "$window" "$cli"; do
  [ -f "$package" ] || fail "no package $package"
  [ "$(dpkg-deb -f "$package" Version)" = "$version" ] || fail "$package does not carry version $version"
done

# The lines of `dpkg-deb -c` as "mode path" or "mode path -> target".
files_of() { dpkg-deb -c "$1" | awk '{ $2 = $3 = $4 = $5 = ""; print }' | tr -s ' '; }
expect() {
  local listing=$1 line=$2
  grep -qxF -- "$line" <<<"$listing" || fail "$3 lacks: $line"
}
window_files=$(files_of "$window")
cli_files=$(files_of "$cli")

expect "$window_files" "-rwxr-xr-x ./usr/lib/talkwarden/talkwarden" talkwarden
expect "$window_files" "lrwxrwxrwx ./usr/bin/talkwarden -> ../lib/talkwarden/talkwarden" talkwarden
for file in lib/talkwarden/english.ini lib/talkwarden/japanese.ini \
    share/applications/talkwarden.desktop share/icons/hicolor/scalable/apps/talkwarden.svg \
    share/metainfo/io.github.talkwarden.Talkwarden.metainfo.xml share/man/man1/talkwarden.1.gz \
    share/doc/talkwarden/copyright; do
  expect "$window_files" "-rw-r--r-- ./usr/$file" talkwarden
done
expect "$cli_files" "-rwxr-xr-x ./usr/bin/talkwarden-cli" talkwarden-cli
for file in share/man/man1/talkwarden-cli.1.gz share/bash-completion/completions/talkwarden-cli \
    share/doc/talkwarden-cli/copyright; do
  expect "$cli_files" "-rw-r--r-- ./usr/$file" talkwarden-cli
done
# Each file in one package only: the command line's are not in the window's package.
if grep -q 'talkwarden-cli' <<<"$window_files"; then fail "talkwarden holds files of talkwarden-cli"; fi

# What each needs: the window Qt, the command line no Qt; spelling dictionaries are recommended.
grep -q 'libqt6widgets6' <<<"$(dpkg-deb -f "$window" Depends)" || fail "talkwarden does not depend on Qt"
cli_depends=$(dpkg-deb -f "$cli" Depends)
[ -n "$cli_depends" ] || fail "talkwarden-cli has no computed dependencies"
if grep -qi 'qt' <<<"$cli_depends"; then fail "talkwarden-cli depends on Qt: $cli_depends"; fi
for package in "$window" "$cli"; do
  grep -q 'hunspell-en-us' <<<"$(dpkg-deb -f "$package" Recommends)" || fail "$package does not recommend a dictionary"
done

# The settings that root's run leaves beside the program go before dpkg removes the folder, in a
# prerm: with a postrm, dpkg would keep the package's entry after `apt remove` until a purge.
scripts=$(dpkg-deb -I "$window")
grep -qE '^ +[0-9]+ bytes, +[0-9]+ lines +\* +prerm ' <<<"$scripts" || fail "talkwarden has no prerm"
if grep -qE ' postrm ' <<<"$scripts"; then fail "talkwarden has a postrm"; fi

# The command line from its package runs, and links no Qt.
unpacked=$(mktemp -d)
trap 'rm -f "$log"; rm -rf "$unpacked"' EXIT
dpkg-deb -x "$cli" "$unpacked"
"$unpacked/usr/bin/talkwarden-cli" --version | grep -qF "$version" || fail "the packaged talkwarden-cli does not give $version"
if ldd "$unpacked/usr/bin/talkwarden-cli" | grep -i 'qt'; then fail "the packaged talkwarden-cli links Qt"; fi
echo "both packages hold their files where Debian puts them; talkwarden-cli needs no Qt"
