# Both games lose the game server in the middle of each match and go on giving commands: for 15 s, and for
# 27 s, about the longest that a match outlives with the default time-outs. Each fails unless every command
# arrives once on both copies, and both end the match in the same state and with the same result.
build/bin/vantorix-lab duel --loss 0.05 --cut 15 --matches 2
build/bin/vantorix-lab duel --loss 0.05 --cut 27 --matches 1
