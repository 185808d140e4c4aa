#!/usr/bin/env bash
# Builds the Debian package quorlyn32_<version>_<arch>.deb from the build folder $1 (default out/,
# configured as scripts/test.sh does when it does not exist yet) into $1/package/, and prints its
# path. The dependencies come from the binaries (dpkg-shlibdeps); the binaries are stripped. The
# package is reproducible: every time in it is that of the last commit (SOURCE_DATE_EPOCH), so the
# same tree packs into the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-out}
[ -f "$dir/CMakeCache.txt" ] || scripts/configure.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$dir" -j"$(nproc)" --target Quorlyn32 quorlyn_desktop_files
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null || true)
    # Outside a checkout: the release date of the build's own settings.
    [ -n "$SOURCE_DATE_EPOCH" ] || SOURCE_DATE_EPOCH=$(sed -n 's/^QUORLYN_RELEASE_EPOCH:[A-Z]*=//p' "$dir/CMakeCache.txt")
fi
export SOURCE_DATE_EPOCH
rm -f "$dir"/package/quorlyn32_*.deb
(cd "$dir" && cpack -G DEB >package.log 2>&1) || { cat "$dir/package.log" >&2; exit 1; }
ls "$dir"/package/quorlyn32_*.deb
