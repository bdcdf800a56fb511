# Two servers on one PostgreSQL, each a program of its own, as an operator runs them when one host is outgrown:
# each matches its own players, each result is booked once, also when both hear of it at once or one of them
# goes down. The database lives only as long as the check.
set -e
source tools/deep/postgresql.bash
timeout 120 build/bin/server_tests --gtest_brief=1 --gtest_filter='server_program.two_programs_on_one_database_*'
# The same two programs attacked where they meet: results reported to both at once, and one going down.
timeout 400 python3 tools/deep/shared_database_races.py
