# A server upgraded over the oldest database that a server of ours ever made, on SQLite and on PostgreSQL: the
# server from the commit that began the database's schema is built (once, under build/oldest-server/), fills a
# database, and today's server starts on it. The old server is built inside its own source, so that it reads
# the data of its own time. Fails when an account, a sign-in, a recovery, a ban or a reserved
# name is lost.
set -e
oldest=$(git log --diff-filter=A --format=%h -- src/server/storage/schema.cpp | tail -1)
old=build/oldest-server
old_build=$old/source/build
if [[ ! -x $old_build/bin/vantorix-server || $(cat "$old/commit" 2>/dev/null) != "$oldest" ]]; then
    rm -rf "$old"
    mkdir -p "$old/source"
    git archive "$oldest" | tar -x -C "$old/source"
    cmake -S "$old/source" -B "$old_build" -G Ninja >/dev/null
    cmake --build "$old_build" -j4 --target vantorix-server >/dev/null
    echo "$oldest" >"$old/commit"
fi
tools/deep/old_database.py build "$old_build"
# And on PostgreSQL.
source tools/deep/postgresql.bash
tools/deep/old_database.py build "$old_build"
