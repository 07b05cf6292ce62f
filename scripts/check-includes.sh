#!/usr/bin/env bash
# Checks that the include graph of src/ only runs downward. Each side has floors;
# a file may include its own floor and the ones below, never one above:
#   ui:   forms < toolkit < every other folder (screens, reports, ...) < app
#   core: data < records < operations (the other core folders are not ranked)
# and nothing in core includes a ui header. Prints every offending include.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -d src/core ] && [ -d src/ui ] || { echo "src/core and src/ui not found" >&2; exit 1; }

# The floor of a folder under src/, or nothing when it is not ranked.
floor() {
    case "$1" in
    ui/forms) echo 0 ;;
    ui/toolkit) echo 1 ;;
    ui/app) echo 3 ;;
    ui/*) echo 2 ;;
    core/data) echo 0 ;;
    core/records) echo 1 ;;
    core/operations) echo 2 ;;
    esac
}

# The side and first folder of a path under src/: ui/screens/lists/X.h -> ui/screens.
folder() { cut -d/ -f1-2 <<<"$1"; }

faults=0
while IFS=: read -r file _ include; do
    from=$(folder "${file#src/}")
    to=$(folder "$include")
    [ "$from" = "$to" ] && continue
    if [[ $from == core/* && $to == ui/* ]]; then
        echo "$file includes $include: core must not include the UI"
        faults=$((faults + 1))
        continue
    fi
    [ "${from%%/*}" = "${to%%/*}" ] || continue
    f=$(floor "$from")
    t=$(floor "$to")
    if [ -n "$f" ] && [ -n "$t" ] && [ "$t" -gt "$f" ]; then
        echo "$file includes $include: $to is above $from"
        faults=$((faults + 1))
    fi
done < <(grep -rHoE --include='*.h' --include='*.cpp' '^#include "(core|ui)/[^"]+"' src/core src/ui |
    sed -E 's/:#include "(.*)"$/::\1/')

if [ "$faults" -gt 0 ]; then
    echo "$faults include(s) run upward" >&2
    exit 1
fi
echo "include graph: every include runs downward"
