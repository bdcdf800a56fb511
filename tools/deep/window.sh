# The game in a real window on a virtual X display: it opens, draws, answers a real click, and quits when
# asked to. Then the showcase scene does the same.
window_dir=$(mktemp -d)
window_pids=()
trap 'kill "${window_pids[@]}" 2>/dev/null; wait "${window_pids[@]}" 2>/dev/null; rm -rf "$window_dir"' EXIT

# Xvfb picks a free display and writes its number to the given descriptor.
Xvfb -displayfd 3 -screen 0 1600x900x24 -nolisten tcp 3>"$window_dir/display" >"$window_dir/xvfb.log" 2>&1 &
window_pids+=($!)
for _ in {1..50}; do [[ -s $window_dir/display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$window_dir/display")"

# open_window PROGRAM [ARGUMENT...]: starts it, with its output in $window_dir/game.out and game.log, and
# sets $game and $window.
open_window() {
    "$@" >"$window_dir/game.out" 2>"$window_dir/game.log" &
    game=$!
    window_pids+=("$game")
    window=
    for _ in {1..100}; do
        window=$(xdotool search --pid "$game" --name . 2>/dev/null | head -n 1) && [[ -n $window ]] && break
        sleep 0.1
    done
    [[ -n $window ]] || { cat "$window_dir/game.log"; echo "$1 opened no window" >&2; exit 1; }
}

# The desktop's way of asking a program to end reaches it as a request to quit.
quit_window() {
    kill -0 "$game" || { cat "$window_dir/game.log"; echo "the game ended after a click" >&2; exit 1; }
    kill -TERM "$game"
    for _ in {1..50}; do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$game" 2>/dev/null; then
        echo "the game did not quit when asked" >&2
        exit 1
    fi
    wait "$game" || { cat "$window_dir/game.log"; echo "the game failed on quitting" >&2; exit 1; }
}

# Mean brightness of the strip where the guest dialog puts its name field, in the screen's coordinates.
field_brightness() {
    xwd -root -silent | convert-im6 xwd:- -crop 400x40+560+450 -colorspace Gray -format '%[fx:mean*100]' info:
}

open_window build/bin/vantorix --profile "$window_dir/profile" --size 1280x720
# The sign-in screen settles once its background scene has loaded; at 1280x720 the guest button stands
# at (905, 550) of the window, and its dialog's dark name field then covers the lit scene behind.
sleep 6
before=$(field_brightness)
xdotool mousemove --window "$window" 905 550 click 1
sleep 2
after=$(field_brightness)
echo "brightness where the name field opens: ${before%.*} before the click, ${after%.*} after"
((${before%.*} > 20 && ${after%.*} < 15)) || { echo "the window did not answer a click" >&2; exit 1; }
quit_window
echo "the game's window opened, answered a click and quit"

# The coast with its vehicles and panel, as `vantorix-lab showcase --shot` draws it, in a window of the
# same 1280x720; its fire button stands at (231, 664), and the count of shots comes out on quitting.
open_window build/bin/vantorix-lab showcase
sleep 4
xdotool mousemove --window "$window" 231 664 click 1
sleep 1
quit_window
grep -q '"shots_fired": 1,' "$window_dir/game.out" ||
    { cat "$window_dir/game.out" "$window_dir/game.log"; echo "the showcase did not fire on a click" >&2; exit 1; }
echo "the showcase's window opened, fired on a click and quit: $(tail -n 1 "$window_dir/game.out")"
