# Both games lose the game server in the middle of each match and go on giving commands: for 15 s, and for
# 27 s, about the longest that a match outlives with the default time-outs. Each fails unless every command
# arrives once on both copies, and both end the match in the same state and with the same result. Then one
# game alone loses it; a fight across other factions, maps and arms is decided by combat through a cut; and
# two games place buildings by taps through a cut, with screenshots of what their players see.
set -e
build/bin/vantorix-lab duel --loss 0.05 --cut 15 --matches 2
build/bin/vantorix-lab duel --loss 0.05 --cut 27 --matches 1
build/bin/vantorix-lab duel --loss 0.2 --cut 25 --cut-one --matches 2
build/bin/vantorix-lab duel --combat --loss 0.05 --cut 15 --factions us,ru --fight 600 --air --matches 2
build/bin/vantorix-lab duel --combat --loss 0.05 --cut 15 --factions ir,eu --air --sea --matches 2
tools/deep/cut_taps.sh 15
