# Two servers on one PostgreSQL, each a program of its own, as an operator runs them when one host is outgrown:
# each matches its own players, and each result is booked once. The database lives only as long as the check.
source tools/deep/postgresql.bash
timeout 120 build/bin/server_tests --gtest_brief=1 --gtest_filter='server_program.two_programs_on_one_database_*'
