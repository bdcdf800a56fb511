# The real app under AddressSanitizer and UndefinedBehaviorSanitizer, which fail it on any fault or leak:
# whole computer matches from the menu and back, then seeded random taps and drags over menus and battles,
# MONKEY_ACTIONS of them (default 100,000).
build build-asan vantorix-lab -DVANTORIX_SANITIZE=address,undefined
build-asan/bin/vantorix-lab app-matches --matches 3 --factions ir,us
build-asan/bin/vantorix-lab app-matches --matches 2 --factions ru,nz,eu,is --map 1
build-asan/bin/vantorix-lab monkey --actions "${MONKEY_ACTIONS:-100000}" --seed "${MONKEY_SEED:-1}"
