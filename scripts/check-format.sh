#!/usr/bin/env bash
# Checks that every C++ file of the tree is formatted by the tree's .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' ':!bench/reference' 2>/dev/null || find . -path ./node_modules -prune -o -path './build*' -prune -o -path ./bench/reference -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} files formatted as .clang-format says"
