#!/usr/bin/env bash
# Checks that the include graph of src/ only runs downward. Each side has floors;
# a file may include its own floor and the ones below, never one above:
#   ui:   forms < toolkit < every other folder (screens, reports, ...) < app
#   core: data < records < operations (the other core folders are not ranked)
# and nothing in core includes a ui header. Prints every offending include.
# One awk pass over grep's output, so the check costs no process per include.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d src/core ] && [ -d src/ui ] || { echo "src/core and src/ui not found" >&2; exit 1; }

grep -rHoE --include='*.h' --include='*.cpp' '^#include "(core|ui)/[^"]+"' src/core src/ui |
    sed -E 's/:#include "(.*)"$/:\1/' |
    awk -F: '
    # The floor of a folder under src/, or -1 when it is not ranked.
    function floor(f) {
        if (f == "ui/forms") return 0
        if (f == "ui/toolkit") return 1
        if (f == "ui/app") return 3
        if (f ~ /^ui\//) return 2
        if (f == "core/data") return 0
        if (f == "core/records") return 1
        if (f == "core/operations") return 2
        return -1
    }
    # The side and first folder of a path: ui/screens/lists/X.h -> ui/screens.
    function folder(p,   parts) { split(p, parts, "/"); return parts[1] "/" parts[2] }
    {
        file = $1; include = $2
        from = folder(substr(file, 5)); to = folder(include)
        if (from == to) next
        if (from ~ /^core\// && to ~ /^ui\//) {
            print file " includes " include ": core must not include the UI"; faults++; next
        }
        split(from, a, "/"); split(to, b, "/")
        if (a[1] != b[1]) next
        f = floor(from); t = floor(to)
        if (f >= 0 && t >= 0 && t > f) {
            print file " includes " include ": " to " is above " from; faults++
        }
    }
    END {
        if (faults > 0) { print faults " include(s) run upward" > "/dev/stderr"; exit 1 }
        print "include graph: every include runs downward"
    }'
