#!/bin/sh
# A game in a real window whose display server goes away ends on its own
# (within a few seconds) instead of drawing on for nobody at full speed.
# Usage: display_lost.sh KIVORA XVFB
set -u
kivora=$1
xvfb=$2
work=$(mktemp -d)
trap 'kill "$server" "$game" 2>/dev/null; rm -rf "$work"' EXIT
# A display number nobody else uses: the lowest free one from 140.
n=140
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
"$xvfb" ":$n" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
server=$!
i=0
while [ ! -e "/tmp/.X11-unix/X$n" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
DISPLAY=":$n" "$kivora" --save-file "$work/save.db" >"$work/game.log" 2>&1 &
game=$!
sleep 4
if ! kill -0 "$game" 2>/dev/null; then
  echo "the game did not stay up in the window:"; cat "$work/game.log"; exit 1
fi
kill "$server"
i=0
while kill -0 "$game" 2>/dev/null && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
if kill -0 "$game" 2>/dev/null; then
  echo "the game is still running 10 s after its display went away"; exit 1
fi
echo "the game ended $((i / 10)).$((i % 10)) s after its display went away"
