# Sourced by the deep checks that need a PostgreSQL: starts one that lives only as long as the check, and
# sets VANTORIX_TEST_POSTGRESQL to reach it.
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
export VANTORIX_TEST_POSTGRESQL="postgresql:///postgres?user=vantorix&host=$cluster"
