#!/usr/bin/env bash
# Prints the tree's C++ files, each ended by a NUL: those that git tracks, or in a copy without git every one
# under src, tests and tools. Run from the top of the tree.
set -euo pipefail
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h'
else
    find src tests tools \( -name '*.cpp' -o -name '*.h' \) -print0
fi
