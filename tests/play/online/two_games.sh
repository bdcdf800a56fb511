#!/usr/bin/env bash
# Two games and a server, each a process of its own, play two matches by taps; a third game watches a recording.
# usage: two_games.sh PROGRAMS_FOLDER [SCREENSHOTS_FOLDER]
set -euo pipefail
programs=$1 shots=${2:-}
here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

drive() {
    exec "$programs/vantorix-lab" drive "$here/$1.play" ${shots:+--shots "$shots/$1"} "${@:2}"
}

cat >"$scratch/server.toml" <<TOML
folder = "data"
web.port = 0
game.port = 0
settings.xp_need_online = -1
settings.client_time_min_wait = 120
TOML
"$programs/vantorix-server" --config "$scratch/server.toml" &
address=$scratch/data/server-address.json
for _ in {1..300}; do [[ -s $address ]] || sleep 0.1; done

drive north --server "$address" --seed 1 &
north=$!
drive south --server "$address" --seed 2 &
south=$!
wait "$north"
wait "$south"

recordings=("$scratch"/data/recordings/*/battle_data.txt)
((${#recordings[@]} == 2))
(drive watcher --replay "${recordings[0]}")
