#!/usr/bin/env bash
# Fails when a folder of src/ or tools/ includes a folder that it does not link, directly or through the
# folders that it links: the libraries that CMakeLists.txt declares are the one statement of the layering.
# usage: check_includes.sh [SOURCE_ROOT]
set -euo pipefail
cd "${1:-$(dirname "$(readlink -f "$0")")/..}"

# The includes that point down the table, each shared by the game's device layer and the server without the
# rest of protocol/ (docs/architecture.md).
allowed_exceptions=("engine protocol/send_mode.h" "desktop protocol/enet_backoff.h" "desktop protocol/enet_knock.h"
                    "desktop protocol/connection_notice.h")

# Each folder's name, its directory and the folders that it links, one folder a line.
folders=$(awk '
    /^vantorix_folder\(/ { text = ""; open = 1 }
    open { text = text " " $0 }
    open && /\)/ {
        open = 0
        gsub(/[()]/, " ", text)
        n = split(text, word, /[ \t]+/)
        name = ""; dir = ""; links = ""; mode = ""
        for (i = 1; i <= n; i++) {
            w = word[i]
            if (w == "" || w == "vantorix_folder") continue
            if (name == "") { name = w; continue }
            if (dir == "") { dir = w; continue }
            if (w == "LINKS" || w == "PRIVATE_LINKS" || w == "EXCEPT" || w == "HOT") { mode = w; continue }
            if (mode == "LINKS") links = links " " w
        }
        print name, dir, links
    }' CMakeLists.txt)

declare -A dir_of links_of
names=()
while read -r name dir rest; do
    names+=("$name")
    dir_of[$name]=${dir#*/}
    links_of[$name]=$rest
done <<<"$folders"

# What a folder may include: itself and all that it links, followed through.
declare -A reach
for name in "${names[@]}"; do
    seen=" $name " queue=("$name")
    while ((${#queue[@]})); do
        next=${queue[0]}
        queue=("${queue[@]:1}")
        for link in ${links_of[$next]:-}; do
            [[ -n ${dir_of[$link]:-} && $seen != *" $link "* ]] || continue
            seen+="$link "
            queue+=("$link")
        done
    done
    reach[$name]=$seen
done

# The folder that owns a path under src/ or tools/: the longest directory that holds it.
owner_of() {
    local path=$1 best="" best_length=0 name
    for name in "${names[@]}"; do
        local dir=${dir_of[$name]}
        if [[ $path == "$dir"/* ]] && ((${#dir} > best_length)); then
            best=$name best_length=${#dir}
        fi
    done
    echo "$best"
}

faults=0
for name in "${names[@]}"; do
    dir=${dir_of[$name]}
    root=src
    [[ -d src/$dir ]] || root=tools
    [[ -d $root/$dir ]] || continue
    while IFS=: read -r file line included; do
        file=${file#"$root"/}
        [[ $(owner_of "$file") == "$name" ]] || continue
        target=$(owner_of "$included")
        [[ -z $target || ${reach[$name]} == *" $target "* ]] && continue
        [[ " ${allowed_exceptions[*]} " == *" $name $included "* ]] && continue
        echo "$root/$file:$line: $name includes $included, of $target, which it does not link" >&2
        faults=$((faults + 1))
    done < <(grep -rnoE '^#include "[^"]+"' "$root/$dir" --include='*.h' --include='*.cpp' |
        sed -E 's/#include "([^"]+)"$/\1/')
done

if ((faults)); then
    echo "$faults includes break the layering" >&2
    exit 1
fi
echo "every folder includes only what it links"
