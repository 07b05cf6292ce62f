#!/bin/bash
# Proves the Debian package installs into a clean system and goes away again:
#   1. builds the program and the .deb (cpack) in the build folder;
#   2. makes a clean Debian root (debootstrap, or a copy of ORBEL_CLEAN_ROOT when
#      that names one already made) and installs the package's dependencies in it;
#   3. `dpkg -i` the package there, then starts the program offscreen as an
#      ordinary user with a fresh HOME and --connect-only: the default database
#      must be created under the user's data folder and the start must connect;
#   4. `dpkg -r` the package: every file it installed must be gone, and the root
#      must hold nothing the package left behind.
# Runs as root (debootstrap, chroot). Usage: scripts/check-deb-install.sh [build-dir]
set -euo pipefail

BUILD=$(realpath "${1:-build}")
WORK=$(mktemp -d /tmp/orbel-deb-check.XXXXXX)
ROOT="$WORK/root"
SUITE=${ORBEL_DEB_SUITE:-bookworm}
trap 'rm -rf "$WORK"' EXIT

say() { printf '== %s\n' "$*"; }
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }
in_root() { chroot "$ROOT" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

say "building the program and the package in $BUILD"
cmake --build "$BUILD" --target orbel orbel-admin orbel_dist -- -j2
rm -f "$BUILD"/orbel_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
DEB=$(ls "$BUILD"/orbel_*.deb)
say "package: $DEB"

say "making a clean $SUITE root"
if [ -n "${ORBEL_CLEAN_ROOT:-}" ]; then
    cp -a "$ORBEL_CLEAN_ROOT" "$ROOT"
else
    debootstrap --variant=minbase "$SUITE" "$ROOT" >"$WORK/debootstrap.log"
fi
cp /etc/resolv.conf "$ROOT/etc/resolv.conf"
# The same package sources as this machine.
cp -a /etc/apt/sources.list.d/. "$ROOT/etc/apt/sources.list.d/" 2>/dev/null || true
rm -f "$ROOT"/etc/apt/sources.list.d/*.disabled*

DEPENDS=$(dpkg-deb -f "$DEB" Depends | tr ',' '\n' | sed 's/(.*)//; s/ //g' | grep -v '^$')
say "installing the dependencies: $(echo $DEPENDS)"
in_root apt-get update -qq >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    $DEPENDS >"$WORK/apt.log" || { tail -20 "$WORK/apt.log"; fail "dependencies"; }

# What the root holds before the package, to compare after its removal.
snapshot() {
    (cd "$ROOT" && find . -xdev \( -path ./proc -o -path ./tmp -o -path ./home -o -path ./var/lib/dpkg \
        -o -path ./var/log -o -path ./var/cache -o -path ./run \) -prune -o -print | sort)
}
in_root useradd -m agent
snapshot >"$WORK/before.txt"

say "dpkg -i"
cp "$DEB" "$ROOT/tmp/orbel.deb"
in_root dpkg -i /tmp/orbel.deb >"$WORK/dpkg-i.log" || { cat "$WORK/dpkg-i.log"; fail "dpkg -i"; }
dpkg-deb -c "$DEB" | awk '{print $NF}' | sed 's|^\./|/|' | grep -v '/$' >"$WORK/files.txt"
while read -r f; do
    [ -e "$ROOT$f" ] || fail "installed file missing: $f"
done <"$WORK/files.txt"
[ -x "$ROOT/opt/orbel/orbel" ] || fail "no program /opt/orbel/orbel"
grep -q '^Name=朔禾房地产中介管理系统$' "$ROOT/usr/share/applications/orbel.desktop" ||
    fail "desktop entry"
echo "installed $(wc -l <"$WORK/files.txt") files"

say "first start as an ordinary user with a fresh HOME"
DATA=/home/agent/.local/share/orbel
set +e
in_root /usr/sbin/runuser -u agent -- env HOME=/home/agent QT_QPA_PLATFORM=offscreen \
    timeout 120 /opt/orbel/orbel --connect-only >"$WORK/start.log" 2>&1
code=$?
set -e
cat "$WORK/start.log"
[ "$code" = 0 ] || fail "the program did not connect (exit code $code)"
[ -s "$ROOT$DATA/orbel.db" ] || fail "no database under $DATA"
head -c 16 "$ROOT$DATA/orbel.db" | grep -q 'SQLite format 3' || fail "$DATA/orbel.db is no database"
[ -f "$ROOT$DATA/cfg.ini" ] || fail "no cfg.ini under $DATA"
[ "$(in_root stat -c %U "$DATA/orbel.db")" = agent ] || fail "the database does not belong to the user"
[ -z "$(find "$ROOT/opt/orbel" -newer "$WORK/files.txt" -type f)" ] ||
    fail "the start wrote into the program folder"
echo "database created: $DATA/orbel.db ($(stat -c %s "$ROOT$DATA/orbel.db") bytes)"

say "dpkg -r"
in_root dpkg -r orbel >"$WORK/dpkg-r.log" || { cat "$WORK/dpkg-r.log"; fail "dpkg -r"; }
left=0
while read -r f; do
    if [ -e "$ROOT$f" ]; then
        echo "left behind: $f"
        left=1
    fi
done <"$WORK/files.txt"
[ "$left" = 0 ] || fail "dpkg -r left installed files"
snapshot >"$WORK/after.txt"
# Anything that is there now and was not before is a leftover. dpkg also removes a
# directory the package listed (/opt) when it is empty and no other package owns it.
if comm -13 "$WORK/before.txt" "$WORK/after.txt" | grep .; then
    fail "the package left the files above behind"
fi
comm -23 "$WORK/before.txt" "$WORK/after.txt" | sed 's/^/removed with the package (empty, unowned): /'
say "PASS: the package installs, starts for a new user and removes cleanly"
