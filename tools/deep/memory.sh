# Twenty computer matches, one after another in one run: the memory held after the last stays within 10%
# of what the second left. First through the real app, from the menu to the result screen and back each
# time, then the rules alone; each with two players and with four.
for factions in ir,us "ch,tr,eu,kr --map 2"; do
    build/bin/vantorix-lab app-matches --check --matches 20 --difficulty 2 --factions $factions
    build/bin/vantorix-lab match --check --matches 20 --difficulty 2 --seed 100 --factions $factions
done
