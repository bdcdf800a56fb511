# The newcomer's match of tests/play/newcomer_win.play on every map kind over twelve seeds, each against the
# default computer player, and the wins of each kind. It fails when a kind is won fewer than 10 times of 12.
# NEWCOMER_SEEDS gives other seeds, and MATCH_JOBS says how many run at once (4 by default).
# Run from the top of the tree, after a build.
set -o pipefail
seeds=${NEWCOMER_SEEDS:-$(seq 1 12)}
out=build/newcomer
mkdir -p "$out"
for kind in 0 1 2; do
    # The battle page's own choice of map kind is the last one.
    cat > "$out/kind_$kind.play" <<PLAY
include ../../tests/play/to_menu.inc
include ../../tests/play/to_custom_game.inc
expect "آسان"
tap map_kind_$kind
include ../../tests/play/newcomer_match.inc
dump
expect "پیروز نبرد"
PLAY
done

for kind in 0 1 2; do
    for seed in $seeds; do
        echo "$kind $seed"
    done
done | xargs -L 1 -P "${MATCH_JOBS:-4}" bash -c '
    log='"$out"'/kind_$1_seed_$2.log
    build/bin/vantorix-lab drive '"$out"'/kind_$1.play --seed "$2" > "$log" 2>&1
    status=$?
    # The result banner says why, in brackets.
    why=$(grep -o "\"[^\"]*([^\"]*)[^\"]*\"" "$log" | head -1)
    error=$(grep -o "{\"error\".*" "$log")
    if ((status == 0)); then echo "kind $1 seed $2 won $why"
    elif grep -q "شکست خوردید" "$log"; then echo "kind $1 seed $2 lost $why"
    else echo "kind $1 seed $2 failed $error"; fi' match | sort -k2,2n -k4,4n | tee "$out/results.txt"

awk '{ played[$2]++ } $5 == "won" { won[$2]++ }
     END { for (kind = 0; kind < 3; kind++) {
               printf "map kind %d: won %d of %d\n", kind, won[kind], played[kind]
               if (won[kind] * 12 < played[kind] * 10) short = 1
           }
           exit short }' "$out/results.txt"
