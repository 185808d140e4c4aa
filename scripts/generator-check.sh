#!/usr/bin/env bash
# Checks that both CMake generators configure the tree and build its desktop files (the icons at
# every size, the manual page): Ninja, which the scripts use, and Make, which `cmake` picks without
# -G. Make, unlike Ninja, does not make the folder of a custom command's output by itself.
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for generator in Ninja "Unix Makefiles"; do
    dir=$work/${generator// /-}
    cmake -G "$generator" -S . -B "$dir" -DQUORLYN_TESTS=OFF -DQUORLYN_BENCH=OFF >/dev/null
    cmake --build "$dir" --target quorlyn_desktop_files >/dev/null
    for size in 16 22 24 32 48 64 128 256; do
        [ -s "$dir/dist/icons/${size}x$size/com.zentrix.Quorlyn32.png" ] ||
            { echo "generator-check: $generator drew no $size-pixel icon" >&2; exit 1; }
    done
    [ -s "$dir/dist/Quorlyn32.1.gz" ] || { echo "generator-check: $generator made no manual page" >&2; exit 1; }
done
echo "generator-check: Ninja and Make both build the desktop files"
