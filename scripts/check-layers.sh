#!/usr/bin/env bash
# Layer check: fails when a source file includes a header of a layer above its own.
# Usage: scripts/check-layers.sh [<source root>]   (default: the repository this script lives in)
# Layers, lowest first: link, common, common.wx/base, common.wx/gui, src/device, the window folders.
# The window folders stand on floors, lowest first: app; params, service and scope; items; frames;
# program. A window folder (its core/ included) includes only its own headers and those of folders
# on lower floors, never one beside it or above it; a folder of src/ on no floor is refused.
# src/device and the core/ sub-folders of the window folders are headless: no common.wx/gui; core/
# files include no window header outside core/ folders.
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
    awk -v floors='app=0 params=1 service=1 scope=1 items=2 frames=3 program=4' '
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
    # The window folder of a path below src/ (file) or of an include (header); "" for none.
    function window_of(p) {
        sub(/^src\//, "", p)
        sub(/\/.*$/, "", p)
        return (p in floor) ? p : ""
    }
    BEGIN {
        split("link,common,common.wx/base,common.wx/gui,src/device,the window folders", names, ",")
        count = split(floors, pairs, " ")
        windows = ""
        for (i = 1; i <= count; i++) {
            split(pairs[i], pair, "=")
            floor[pair[1]] = pair[2] + 0
            windows = windows (windows == "" ? "" : "|") pair[1]
        }
        failures = 0
    }
    {
        first = index($0, ":"); file = substr($0, 1, first - 1)
        rest = substr($0, first + 1); second = index(rest, ":"); line = substr(rest, 1, second - 1)
        text = substr(rest, second + 1)
        sub(/^[^"]*"/, "", text); sub(/".*$/, "", text); header = text
        if (file ~ /^src\/[^\/]+\// && file !~ /^src\/device\// && window_of(file) == "") {
            split(file, parts, "/")
            if (!(parts[2] in unplaced)) {
                printf "%s: src/%s is on no floor of the window folders\n", file, parts[2]
                unplaced[parts[2]] = 1
                failures++
            }
            next
        }
        rank = file_rank(file); target = include_rank(header)
        if (rank < 0 || target < 0) next
        if (rank == 5 && target == 5) {
            own = window_of(file); other = window_of(header)
            if (other != own && floor[other] >= floor[own]) {
                where = (floor[other] > floor[own]) ? "a floor above" : "on the floor of"
                printf "%s:%s: includes \"%s\" of the window folder %s, %s %s\n", file, line, header, other, where, own
                failures++
                next
            }
        }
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
