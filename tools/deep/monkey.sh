# Seeded random taps and drags over menus and battles, MONKEY_ACTIONS of them (default 100,000), in the
# real app under AddressSanitizer and UndefinedBehaviorSanitizer, which fail it on any fault or leak.
build build-asan vantorix-lab -DVANTORIX_SANITIZE=address,undefined
build-asan/bin/vantorix-lab monkey --actions "${MONKEY_ACTIONS:-100000}" --seed "${MONKEY_SEED:-1}"
