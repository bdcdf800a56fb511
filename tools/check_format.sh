#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says, and names the files.
# usage: check_format.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$(readlink -f "$0")")/..}"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h'
else
    find src tests tools \( -name '*.cpp' -o -name '*.h' \) -print0
fi | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror
