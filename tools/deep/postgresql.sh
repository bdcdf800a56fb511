# The server's storage, web and program tests again, on a PostgreSQL that lives only as long as they do.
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
VANTORIX_TEST_POSTGRESQL="postgresql:///postgres?user=vantorix&host=$cluster" \
    build/bin/server_tests --gtest_brief=1 --gtest_filter='storage_test.*:web_rules.*:vouched_results.*:relayed_results.*:hostile.*:server_program.*'
