#!/usr/bin/env bash
# Starts the Standalone build under its own Xvfb server, waits for its window, takes a
# screenshot of it and checks that the window is there and shows the whole editor: at least its
# default size of 700 x 305, with the panels' colours over large areas.
# Usage: screenshot-check.sh <standalone-binary> <output.png>
set -euo pipefail

binary=$1
screenshot=$2

if [ -z "${QUINDLE_UNDER_XVFB:-}" ]; then
    exec env QUINDLE_UNDER_XVFB=1 xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" "$0" "$@"
fi

home=$(mktemp -d)
work=$(mktemp -d)
HOME=$home "$binary" >"$work/standalone.log" 2>&1 &
pid=$!
cleanup() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$home" "$work"
}
trap cleanup EXIT

# Each wait is for what it checks, with a deadline that only a hang reaches.
deadline=$((SECONDS + 60))
in_time() {
    kill -0 "$pid" 2>/dev/null || { echo "the Standalone exited early:"; cat "$work/standalone.log"; exit 1; }
    [ "$SECONDS" -lt "$deadline" ]
}

window=""
until window=$(xwininfo -root -tree 2>/dev/null | awk '/"Quindle"/ { print $1; exit }'); [ -n "$window" ]; do
    in_time || { echo "no window named Quindle appeared"; cat "$work/standalone.log"; exit 1; }
    sleep 0.2
done

# Pixels of a colour, by the image's histogram.
pixels_of() {
    convert "$screenshot" -format %c histogram:info:- | awk -v c="$1" 'toupper($0) ~ c { n += $1 } END { print n + 0 }'
}

# Photographs the window; true once it shows the whole editor, otherwise `why` says what it lacks.
shows_the_editor() {
    xwd -id "$window" -silent >"$work/window.xwd" || { why="the window could not be read"; return 1; }
    convert "xwd:$work/window.xwd" "png:$screenshot"

    size=$(identify -format '%w %h' "$screenshot")
    colours=$(identify -format '%k' "$screenshot")
    read -r width height <<<"$size"
    [ "$width" -ge 700 ] && [ "$height" -ge 305 ] || { why="the window is smaller than the editor"; return 1; }
    [ "$colours" -ge 16 ] || { why="the window looks blank"; return 1; }

    # The middle panel (Stylesheet colour 6) and the input and output sections (colour 0) at the
    # default size each cover tens of thousands of pixels; the window alone has neither.
    for colour in 03497C 0B335C; do
        count=$(pixels_of "#$colour")
        [ "$count" -ge 20000 ] || { why="the editor's panels are not in the window (#$colour: $count pixels)"; return 1; }
    done
}

# The editor paints some time after its window appears.
why=""
until shows_the_editor; do
    in_time || { echo "$why"; exit 1; }
    sleep 0.2
done
echo "window $window: ${size/ /x} pixels, $colours colours, saved to $screenshot"
