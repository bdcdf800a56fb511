#!/usr/bin/env bash
# Two games play an online match by taps, and both lose the game server for a while in the middle of it: every
# UDP datagram between them and its port is dropped. Each places buildings before, during and after the cut,
# and takes screenshots. Prints what the server's recording of the match holds of each player's placements.
# usage: tools/deep/cut_taps.sh [SECONDS [SCREENSHOTS_FOLDER]]
set -euo pipefail
length=${1:-15} shots=${2:-$(mktemp -d)}
programs=$PWD/build/bin here=$(dirname "$(readlink -f "$0")")
scratch=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; wait; rm -rf "$scratch"' EXIT

cat >"$scratch/server.toml" <<TOML
folder = "data"
web.port = 0
game.port = 0
settings.xp_need_online = -1
settings.client_time_min_wait = 120
TOML
(cd "$scratch" && exec "$programs/vantorix-server" --config server.toml >server.out 2>&1) &
for _ in {1..300}; do grep -q "^Players need" "$scratch/server.out" 2>/dev/null || sleep 0.1; done
game_port=$(sed -n 's/^Game server: [^:]*:\([0-9]*\).*/\1/p' "$scratch/server.out")
python3 -u "$here/cut_proxy.py" "$game_port" "$scratch/cut" "$length" >"$scratch/proxy.out" &
for _ in {1..100}; do [[ -s $scratch/proxy.out ]] || sleep 0.1; done
proxy_port=$(head -n 1 "$scratch/proxy.out")

cp "$here/../../tests/play/online/arrive.inc" "$scratch/"
for side in North South; do
    sed "s/@PORT@/$proxy_port/; s/@NAME@/$side/; s/@LENGTH@/$length/; s/^$side| //; /^[A-Za-z]*| /d" \
        "$here/cut_taps.play" >"$scratch/$side.play"
done
drive() {
    "$programs/vantorix-lab" drive "$scratch/$1.play" --shots "$shots/$1" \
        --server "$scratch/data/server-address.json" --seed "$2"
}
drive North 1 >"$scratch/north.out" 2>&1 &
north=$!
drive South 2 >"$scratch/south.out" 2>&1 &
south=$!
for _ in {1..2400}; do
    [[ -e $shots/North/battle.png && -e $shots/South/battle.png ]] && break
    sleep 0.1
done
touch "$scratch/cut"
status=0
wait "$north" || status=$?
wait "$south" || status=$?
tail -n 5 "$scratch/north.out" "$scratch/south.out"
sed 1d "$scratch/proxy.out"
cp -r "$scratch/data/recordings" "$shots/" 2>/dev/null || true
# Each game placed four buildings: its headquarters, then three during the cut. Each must be recorded once.
for recording in "$scratch"/data/recordings/*/battle_data.txt; do
    python3 - "$recording" <<'PY' || status=1
import collections, json, sys
match = json.load(open(sys.argv[1]))
placed = collections.Counter()
ids = collections.Counter()
for text in match["list_data_act"]:
    action = json.loads(text)
    if action["data_mode"] == 0:
        record = json.loads(action["data"])
        placed[record["player_netid"]] += 1
        ids[record["uniq_id"]] += 1
doubled = sum(count - 1 for count in ids.values())
print("placements recorded by each player:", sorted(placed.values()), "doubled:", doubled)
sys.exit(0 if sorted(placed.values()) == [4, 4] and doubled == 0 else 1)
PY
done
echo "screenshots in $shots"
exit $status
