# Two servers on one PostgreSQL, each a program of its own, as an operator runs them when one host is outgrown:
# each matches its own players, and each result is booked once. The database lives only as long as the check.
cluster=$(mktemp -d)
programs=$(pg_config --bindir)
as_owner=()
if ((EUID == 0)); then
    # PostgreSQL refuses to run as root.
    chown postgres "$cluster"
    as_owner=(runuser -u postgres --)
fi
postgres_do() { (cd "$cluster" && "${as_owner[@]}" "$programs/$1" --pgdata data "${@:2}" >/dev/null); }
trap 'postgres_do pg_ctl stop --mode immediate; rm -rf "$cluster"' EXIT

postgres_do initdb --auth trust --username vantorix --encoding UTF8 --no-locale
postgres_do pg_ctl start --wait --log log --options "-c listen_addresses= -k $cluster"
VANTORIX_TEST_POSTGRESQL="postgresql:///postgres?user=vantorix&host=$cluster" timeout 120 \
    build/bin/server_tests --gtest_brief=1 --gtest_filter='server_program.two_programs_on_one_database_*'
