#!/usr/bin/env bash
# Installs what is needed, builds with warnings as errors and runs every test on
# both engines: SQLite always, and PostgreSQL on a throw-away cluster started here
# (initdb into a temporary folder, a free port, owned by the postgres user).
set -euo pipefail
cd "$(dirname "$0")/.."

# The include graph runs only downward (see the script for the floors).
bash scripts/check-includes.sh

bash scripts/install-deps.sh

# Ninja keeps every core busy; a build folder made earlier keeps its generator.
CONFIGURE=(-DORBEL_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null; then
  CONFIGURE+=(-G Ninja)
fi
# The compiler cache survives between builds on this machine. Paths are made
# relative to the project folder so a clone in another folder finds the same
# results; the precompiled headers need the pch sloppiness.
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_STATSLOG="$PWD/build/ccache-stats.log"
  mkdir -p build && rm -f "$CCACHE_STATSLOG"
  CONFIGURE+=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# A full disk shows up as odd database errors in the tests; say what there was.
echo "free disk before the build: $(df -h --output=avail . | tail -n 1 | tr -d ' ')"
cmake -S . -B build "${CONFIGURE[@]}"
TIMEFORMAT='build time: %0R s wall, %0U s user + %0S s system CPU'
time cmake --build build -j "$(nproc)"
if [ -n "${CCACHE_STATSLOG:-}" ] && [ -f "$CCACHE_STATSLOG" ]; then
  echo "compiler cache of this build:"
  ccache --show-log-stats | grep -Ei 'hits|misses|cacheable' || true
fi

PGBIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
PGDIR=$(mktemp -d /tmp/orbel-pg.XXXXXX)
chown postgres "$PGDIR" 2>/dev/null || true
as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then su postgres -s /bin/bash -c "$*"; else bash -c "$*"; fi
}
stop_cluster() {
  as_postgres "$PGBIN/pg_ctl -D $PGDIR/data -m immediate stop" >/dev/null 2>&1 || true
  rm -rf "$PGDIR"
}
trap stop_cluster EXIT

as_postgres "$PGBIN/initdb -D $PGDIR/data -U postgres -A trust -E UTF8 --locale=C.UTF-8" >/dev/null
PORT=""
for p in $(seq 54330 54430); do
  if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then PORT=$p; break; fi
done
[ -n "$PORT" ] || { echo "no free port for the test cluster" >&2; exit 1; }
as_postgres "$PGBIN/pg_ctl -D $PGDIR/data -l $PGDIR/log -w -o '-p $PORT -k $PGDIR -c listen_addresses=127.0.0.1 -c fsync=off' start" >/dev/null

export ORBEL_TEST_PG="host=127.0.0.1 port=$PORT user=postgres dbname=postgres"
echo "PostgreSQL test cluster on port $PORT: database tests run on SQLite and PostgreSQL"
cd build
ctest --output-on-failure -j "$(nproc)"
