#!/usr/bin/env bash
# Fails when a C++ file of the tree is not laid out as .clang-format says, and names the files.
# usage: check_format.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$(readlink -f "$0")")/..}"
tools/cpp_files.sh | xargs -0 -n 50 -P "$(nproc)" clang-format --dry-run --Werror
