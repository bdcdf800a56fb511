# The server's storage, web and program tests again, on a PostgreSQL that lives only as long as they do.
source tools/deep/postgresql.bash
build/bin/server_tests --gtest_brief=1 --gtest_filter='storage_test.*:web_rules.*:vouched_results.*:relayed_results.*:hostile.*:server_program.*'
