# The quickest play that we know of against computer players, from which the back end's bounds on results
# against them are drawn: the strongest computer player against the weakest, in every pairing of factions on
# the three maps, as duels and as two against two. Prints the quickest win and the most experience a second of
# play that a winner's game would report, and for every player the most buildings destroyed and missiles fired
# a second of play (at whatever second the match had ended) and in a match, and the earliest first missile.
# PACE_SEEDS gives the seeds (1 to 6 by default), PACE_DIFFICULTY the computer players (3,0 by default: the
# hardest against the easiest; 3,3 has both sides build and fire for longer), MATCH_JOBS how many run at once.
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
done | PACE_DIFFICULTY=${PACE_DIFFICULTY:-3,0} xargs -L 1 -P "${MATCH_JOBS:-$(nproc)}" bash -c '
    echo "$1 $(build/bin/vantorix-lab match --factions "$1" --map "$2" --seed "$3" --difficulty "$PACE_DIFFICULTY")"' pace |
    python3 -c '
import json, sys
matches = {"duels": [], "two against two": []}
for line in sys.stdin:
    seats, result = line.split(" ", 1)
    matches["duels" if seats.count(",") == 1 else "two against two"].append(json.loads(result))
for kind, played in matches.items():
    wins = [m for m in played if m["winner"] == "team0"]
    every = lambda field: [each for m in played for each in m[field]]
    fired = [each for each in every("first_fired_s") if each > 0]
    print(json.dumps({"kind": kind, "matches": len(played), "first_team_won": len(wins),
                      "quickest_win_s": min((m["game_seconds"] for m in wins), default=None),
                      "most_xp_per_s": round(max((max(m["experience"][: len(m["experience"]) // 2])
                                                  / m["game_seconds"] for m in wins), default=0), 1),
                      "most_xp": max(every("experience")),
                      "most_destroyed_per_s": max(every("most_destroyed_per_s")),
                      "most_destroyed": max(every("buildings_destroyed")),
                      "most_fired_per_s": max(every("most_fired_per_s")),
                      "most_fired": max(every("missiles_fired")),
                      "earliest_first_missile_s": min(fired, default=None),
                      "most_built_per_s": round(max(b / m["game_seconds"] for m in played
                                                    for b in m["buildings_built"]), 4)}))
'
