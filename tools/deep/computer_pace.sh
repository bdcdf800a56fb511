# The quickest play that we know of against computer players, from which the back end's bound on wins against
# them is drawn: the strongest computer player against the weakest, in every pairing of factions on the three
# maps, as duels and as two against two. Prints the quickest win and the most experience a second of play that
# a winner's game would report. PACE_SEEDS gives the seeds (1 to 6 by default), MATCH_JOBS how many run at once.
# Run from the top of the tree, after a build.
set -euo pipefail
factions=(ch eu ir is kr nz ru tr us)
seeds=${PACE_SEEDS:-1 2 3 4 5 6}

for seed in $seeds; do
    for first in {0..8}; do
        for map in 0 1 2; do
            for second in {0..8}; do
                echo "${factions[first]},${factions[second]} $map $seed"
            done
            # Two against two, with the strongest as the first team.
            echo "${factions[first]},${factions[(first + 2) % 9]},${factions[(first + 4) % 9]},${factions[(first + 7) % 9]} $map $seed"
        done
    done
done | xargs -L 1 -P "${MATCH_JOBS:-$(nproc)}" bash -c '
    echo "$1 $(build/bin/vantorix-lab match --factions "$1" --map "$2" --seed "$3" --difficulty 3,0)"' pace |
    python3 -c '
import json, sys
matches = {"duels": [], "two against two": []}
for line in sys.stdin:
    seats, result = line.split(" ", 1)
    matches["duels" if seats.count(",") == 1 else "two against two"].append(json.loads(result))
for kind, played in matches.items():
    wins = [m for m in played if m["winner"] == "team0"]
    quickest = min(m["game_seconds"] for m in wins)
    rate = max(max(m["experience"][: len(m["experience"]) // 2]) / m["game_seconds"] for m in wins)
    print(json.dumps({"kind": kind, "matches": len(played), "strongest_won": len(wins),
                      "quickest_win_s": quickest, "most_xp_per_s": round(rate, 1),
                      "most_xp": max(max(m["experience"]) for m in played)}))
'
