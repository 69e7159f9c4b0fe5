#!/usr/bin/env bash
# debian/rules takes the package's version from debian/changelog and stops when it is not the
# project's version in CMakeLists.txt. $1: the source folder, $2: the project's version.
set -euo pipefail
source=$1
version=$2
fail() { echo "FAILED: $*" >&2; exit 1; }
if [ ! -e /usr/share/dpkg/pkg-info.mk ]; then
  echo "SKIPPED: dpkg-dev is not installed (scripts/setup installs it)"
  exit 77
fi

cd "$source"
[ "$(make -s -f debian/rules check-version)" = "$version" ] ||
  fail "debian/rules does not read the version $version from CMakeLists.txt"

# A project version that the changelog does not name stops every build of the package.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/debian" "$work/"
sed "s/^project(Talkwarden VERSION [^ )]*/project(Talkwarden VERSION 99.0.0/" "$source/CMakeLists.txt" >"$work/CMakeLists.txt"
cd "$work"
if message=$(make -s -f debian/rules check-version 2>&1); then
  fail "debian/rules accepted project version 99.0.0 against changelog version $version"
fi
grep -qF "debian/changelog gives version $version but CMakeLists.txt gives 99.0.0" <<<"$message" ||
  fail "debian/rules stopped without saying why: $message"
echo "debian/changelog and CMakeLists.txt both give $version; a difference stops the package build"
