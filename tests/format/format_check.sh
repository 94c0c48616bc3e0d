#!/usr/bin/env bash
# Every C++ source and header of the project is as the checked-in .clang-format lays it out:
# lists each file that differs (clang-format --dry-run names the lines) and fails.
#   format_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 77; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' \
        'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h')
else
    mapfile -t files < <(find src tests bench tools -name '*.cpp' -o -name '*.h' | sort)
fi
((${#files[@]} > 100)) || { echo "only ${#files[@]} sources found in $1"; exit 1; }
differ=()
for f in "${files[@]}"; do
    [[ -f "$f" ]] || continue
    clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || differ+=("$f")
done
if ((${#differ[@]})); then
    printf 'differs from .clang-format: %s\n' "${differ[@]}"
    exit 1
fi
echo "${#files[@]} sources as .clang-format lays them out"
