#!/usr/bin/env bash
# Layer check: fails when a source file includes a header of a layer above its own.
# Usage: scripts/check-layers.sh [<source root>]   (default: the repository this script lives in)
# Layers, lowest first: link, common, common.wx/base, common.wx/gui, src/device, the window folders
# (app, frames, params, items, scope, service; these may include each other). src/device and the
# core/ sub-folders of the window folders are headless: no common.wx/gui; core/ files include no
# window header outside core/ folders.
set -u
root=${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}
cd "$root" || { echo "check-layers: no folder $root" >&2; exit 2; }

folders=()
for f in link common common.wx src; do
    [[ -d $f ]] && folders+=("$f")
done
((${#folders[@]} > 0)) || { echo "check-layers: no layer folders in $root" >&2; exit 2; }

# Lines "file:line:#include "header"" of every quoted include, judged in one pass.
grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inl' \
    '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${folders[@]}" |
    awk -v windows='app|frames|params|items|scope|service' '
    function file_rank(p) {
        if (p ~ /^link\//) return 0
        if (p ~ /^common\//) return 1
        if (p ~ /^common\.wx\/base\//) return 2
        if (p ~ /^common\.wx\/gui\//) return 3
        if (p ~ /^src\/device\//) return 4
        if (p ~ ("^src/(" windows ")/")) return 5
        return -1
    }
    function include_rank(h) {
        if (h ~ /^link\//) return 0
        if (h ~ /^common\//) return 1
        if (h ~ /^common\.wx\/base\//) return 2
        if (h ~ /^common\.wx\/gui\//) return 3
        if (h ~ /^device\//) return 4
        if (h ~ ("^(" windows ")/")) return 5
        return -1
    }
    BEGIN {
        split("link,common,common.wx/base,common.wx/gui,src/device,the window folders", names, ",")
        failures = 0
    }
    {
        first = index($0, ":"); file = substr($0, 1, first - 1)
        rest = substr($0, first + 1); second = index(rest, ":"); line = substr(rest, 1, second - 1)
        text = substr(rest, second + 1)
        sub(/^[^"]*"/, "", text); sub(/".*$/, "", text); header = text
        rank = file_rank(file); target = include_rank(header)
        if (rank < 0 || target < 0) next
        if (target > rank) {
            printf "%s:%s: includes \"%s\" of %s, a layer above %s\n", file, line, header, names[target + 1], names[rank + 1]
            failures++
        } else if (target == 3 && (rank == 4 || file ~ ("^src/(" windows ")/core/"))) {
            printf "%s:%s: headless code includes the GUI header \"%s\"\n", file, line, header
            failures++
        } else if (file ~ ("^src/(" windows ")/core/") && target == 5 && header !~ ("^(" windows ")/core/")) {
            printf "%s:%s: core code includes the window header \"%s\" outside core/\n", file, line, header
            failures++
        }
    }
    END {
        if (failures > 0) {
            printf "check-layers: %d include(s) against the layer order\n", failures > "/dev/stderr"
            exit 1
        }
        print "check-layers: every include keeps the layer order"
    }'
