# Computer players in all 81 pairings on the three maps, with each faction's win rate; each strength against
# the one below it; and the hardest against the easiest.
# MATCH_SEED gives other matches, and MATCH_JOBS says how many run at once.
factions=(ir ch us tr ru nz eu is kr)
seed=${MATCH_SEED:-0}
# Each check below sets it, and the script fails at the end when one did.
failed=0
set -o pipefail

# Reads lines of "FIRST SECOND MAP SEED DIFFICULTIES", and prints each with its match's result.
play_all() {
    xargs -L 1 -P "${MATCH_JOBS:-$(nproc)}" bash -c '
        result=$(build/bin/vantorix-lab match --check --factions "$1,$2" --map "$3" --seed "$4" --difficulty "$5")
        status=$?
        echo "$* $result"
        ((status == 0)) || { echo "failed: $* $result" >&2; exit 1; }' match
}

# Each pairing on every map, so that a faction's rate stands on 48 matches and not on the luck of a few.
for first in {0..8}; do
    for second in {0..8}; do
        for map in 0 1 2; do
            echo "${factions[first]} ${factions[second]} $map $((seed * 1000 + first * 27 + second * 3 + map)) 2,2"
        done
    done
done | play_all > build/pairings.txt

awk '$1 != $2 && /"winner"/ { played[$1]++; played[$2]++; won[/"team0"/ ? $1 : $2]++ }
     END {
         for (faction in played) {
             rate = 100 * won[faction] / played[faction]
             printf "%s wins %d of %d: %.0f%%\n", faction, won[faction], played[faction], rate
             if (rate < 25 || rate > 75) unbalanced = 1
         }
         exit unbalanced
     }' build/pairings.txt | sort || failed=1

# Each strength against the one below it, in every faction and on every map, each side taking the stronger
# half the time; and the hardest against the easiest.
for low in 0 1 2; do
    for number in {0..26}; do
        first=$((number % 9)) second=$(((number + 1 + number / 9 * 3) % 9))
        if ((number % 2)); then strengths="$((low + 1)),$low"; else strengths="$low,$((low + 1))"; fi
        echo "${factions[first]} ${factions[second]} $((number / 9)) $((seed * 1000 + low * 100 + number)) $strengths"
    done
done | play_all > build/strengths.txt
awk '/"winner"/ { split($5, side, ","); low = side[1] < side[2] ? side[1] : side[2]; played[low]++
                  if (($0 ~ /"team0"/) == (side[1] > side[2])) won[low]++ }
     END { for (low = 0; low < 3; low++) {
               printf "difficulty %d beats difficulty %d in %d of %d\n", low + 1, low, won[low], played[low]
               if (2 * won[low] <= played[low]) unordered = 1
           }
           exit unordered }' build/strengths.txt || failed=1

for number in {0..9}; do
    echo "${factions[number % 9]} ${factions[(number * 4 + 1) % 9]} $((number % 3)) $((seed * 100 + number))" \
        "$((number % 2 * 3)),$((3 - number % 2 * 3))"
done | play_all | awk '/"winner"/ { played++ } ($5 == "3,0") == /"team0"/ && /"winner"/ { won++ }
                       END { print "difficulty 3 beats difficulty 0 in " won + 0 " of " played; exit won < 8 }' ||
    failed=1
exit $failed
