#!/usr/bin/env bash
# The layer check on small fixture trees: a clean tree passes; an upward include, a window folder
# that includes one beside or above it, a folder of src/ on no floor, and a core/ file that includes
# a window header outside core/, make it fail and name the file.
# Usage: tests/layers/check-layers-test.sh <check-layers.sh>
set -u
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# A tree with one file per layer and window folder, each including only what lies below it. The
# window folders stand on floors: app; params, service, scope; items; frames; program.
write_clean_tree() {
    local tree=$1
    rm -rf "$tree"
    mkdir -p "$tree"/link "$tree"/common "$tree"/common.wx/base/formats "$tree"/common.wx/gui/dialogs \
        "$tree"/src/device/protocol "$tree"/src/app/core "$tree"/src/app/docview "$tree"/src/params \
        "$tree"/src/service "$tree"/src/scope "$tree"/src/items/core "$tree"/src/frames/core "$tree"/src/program
    printf '#include "link/Port.h"\n#include <cstdint>\n' >"$tree"/link/Port.cpp
    printf '#include "common/Curve.h"\n#include "link/Port.h"\n' >"$tree"/common/Curve.cpp
    printf '#include "common/Curve.h"\n#include "DrevanVersion.h"\n' >"$tree"/common.wx/base/formats/Xml.cpp
    printf '#include "common.wx/base/formats/Xml.h"\n' >"$tree"/common.wx/gui/dialogs/Box.cpp
    printf '#include "common.wx/base/formats/Xml.h"\n#include "link/Port.h"\n' >"$tree"/src/device/protocol/Session.cpp
    printf '#include "device/protocol/Session.h"\n' >"$tree"/src/app/core/Rules.cpp
    printf '#include "app/core/Rules.h"\n#include "common.wx/gui/dialogs/Box.h"\n' >"$tree"/src/app/docview/Panel.cpp
    printf '#include "app/docview/Panel.h"\n' >"$tree"/src/params/Grid.cpp
    printf '#include "app/core/Rules.h"\n' >"$tree"/src/service/Dialog.cpp
    printf '#include "app/docview/Panel.h"\n' >"$tree"/src/scope/Scope.cpp
    printf '#include "app/core/Rules.h"\n' >"$tree"/src/items/core/Geometry.cpp
    printf '#include "items/core/Geometry.h"\n#include "params/Grid.h"\n' >"$tree"/src/items/Item.cpp
    printf '#include "device/protocol/Session.h"\n#include "app/core/Rules.h"\n' >"$tree"/src/frames/core/Table.cpp
    printf '#include "items/Item.h"\n#include "scope/Scope.h"\n#include "service/Dialog.h"\n' >"$tree"/src/frames/Main.cpp
    printf '#include "frames/Main.h"\n#include "frames/core/Table.h"\n' >"$tree"/src/program/App.cpp
}

# expect <passes|fails> <what> <tree> [<text the report names>]
expect() {
    local want=$1 what=$2 tree=$3 names=${4:-}
    local out rc
    out=$(bash "$check" "$tree" 2>&1)
    rc=$?
    if [[ $want == passes && $rc -ne 0 ]]; then
        echo "FAIL: $what: the check refused a clean tree:"; echo "$out"; failures=$((failures + 1))
    elif [[ $want == fails && $rc -eq 0 ]]; then
        echo "FAIL: $what: the check passed"; failures=$((failures + 1))
    elif [[ -n $names && $out != *"$names"* ]]; then
        echo "FAIL: $what: the report does not name $names:"; echo "$out"; failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

tree=$scratch/tree
write_clean_tree "$tree"
expect passes "clean tree" "$tree"

# Upward includes, one per case: "<file> <include>".
while read -r file header; do
    write_clean_tree "$tree"
    printf '#include "%s"\n' "$header" >>"$tree/$file"
    expect fails "$file includes $header" "$tree" "$file:"
done <<'CASES'
link/Port.cpp common/Curve.h
common/Curve.cpp common.wx/base/formats/Xml.h
common.wx/base/formats/Xml.cpp common.wx/gui/dialogs/Box.h
common.wx/base/formats/Xml.cpp device/protocol/Session.h
common.wx/gui/dialogs/Box.cpp device/protocol/Session.h
src/device/protocol/Session.cpp common.wx/gui/dialogs/Box.h
src/device/protocol/Session.cpp frames/Main.h
src/frames/core/Table.cpp app/docview/Panel.h
src/frames/core/Table.cpp common.wx/gui/dialogs/Box.h
CASES

# A window folder including one above it or beside it on its floor, one per case.
while read -r file header; do
    write_clean_tree "$tree"
    printf '#include "%s"\n' "$header" >>"$tree/$file"
    expect fails "window folder: $file includes $header" "$tree" "$file:"
done <<'CASES'
src/app/docview/Panel.cpp frames/Main.h
src/app/core/Rules.cpp items/core/Geometry.h
src/params/Grid.cpp service/Dialog.h
src/scope/Scope.cpp items/Item.h
src/items/Item.cpp frames/Main.h
src/items/core/Geometry.cpp frames/core/Table.h
src/frames/Main.cpp program/App.h
CASES

# A folder of src/ that stands on no floor is refused.
write_clean_tree "$tree"
mkdir -p "$tree"/src/extra
printf '#include "app/core/Rules.h"\n' >"$tree"/src/extra/Helper.cpp
expect fails "folder on no floor" "$tree" "src/extra"

# A spaced directive counts as well.
write_clean_tree "$tree"
printf '  #  include "device/protocol/Session.h"\n' >>"$tree"/common/Curve.cpp
expect fails "indented directive" "$tree" "common/Curve.cpp:3"

# Angle-bracket and unknown roots are not the check's business.
write_clean_tree "$tree"
printf '#include <wx/frame.h>\n#include "support/Fake.h"\n' >>"$tree"/common/Curve.cpp
expect passes "system and test headers" "$tree"

if ((failures > 0)); then
    echo "$failures case(s) failed"
    exit 1
fi
