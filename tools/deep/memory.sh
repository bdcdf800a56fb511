# Twenty computer matches in one process, two-player and four-player: the memory held after the last stays
# within 10% of what the second left.
build/bin/vantorix-lab match --check --matches 20 --factions ir,us --difficulty 2,2 --seed 100
build/bin/vantorix-lab match --check --matches 20 --factions ch,tr,eu,kr --map 2 --difficulty 2 --seed 200
