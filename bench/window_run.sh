#!/bin/sh
# A ten-minute autoplay session in a window under Xvfb, vsync off, every frame's times recorded,
# then their distribution (build/bench/frame_times) and the machine's load before and after.
#
#   bench/window_run.sh [FRAMES] [OUT]        defaults: 36000 frames (10 min at 60 Hz), build/window-run
#
# Sound goes through OpenAL Soft's file driver to /dev/null, so the mixer runs as with a device.
# The session is a first start: fresh player data, and a fresh cache folder (XDG_CACHE_HOME, where
# the game keeps its sounds and Mesa its compiled GL states), so every first use costs what it
# costs a new player; KEEP_CACHE=1 uses the user's cache instead (a returning player). OUT keeps
# ft.txt (the frame times), log.txt, report.json and summary.txt; the data and the fresh cache are
# removed at the end. Exits as frame_times does for the frames after the first second (the start,
# measured by startup_bench): 0 when they held 60 frames per second with none over 33 ms.
set -eu
frames=${1:-36000}
out=${2:-build/window-run}
build=${BUILD_DIR:-build}
rm -rf "$out" && mkdir -p "$out"
printf '[general]\nchannels=mono\n[wave]\nfile=/dev/null\n' > "$out/alsoft.conf"
printf '{"window.vsync": false}\n' > "$out/config.json"
{ echo "before: $(uptime)"; } > "$out/summary.txt"
if [ "${KEEP_CACHE:-0}" != 1 ]; then
    mkdir -p "$out/cache"
    export XDG_CACHE_HOME="$out/cache"
fi
status=0
ALSOFT_CONF="$out/alsoft.conf" ALSOFT_DRIVERS=wave xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/lanerush" --autoplay --frames "$frames" --config "$out/config.json" \
    --data-dir "$out/data" --frame-times "$out/ft.txt" --log "$out/log.txt" \
    --report "$out/report.json" > "$out/stdout.txt" 2>&1 || status=$?
echo "after:  $(uptime)" >> "$out/summary.txt"
rm -rf "$out/data" "$out/cache"
if [ "$status" -ne 0 ]; then
    echo "the game exited with status $status (see $out/stdout.txt)" >&2
    exit "$status"
fi
echo "every frame:" >> "$out/summary.txt"
"$build/bench/frame_times" "$out/ft.txt" --worst 0 >> "$out/summary.txt" || true
echo "after the first second:" >> "$out/summary.txt"
result=0
"$build/bench/frame_times" "$out/ft.txt" --skip 60 --worst 15 >> "$out/summary.txt" || result=$?
cat "$out/summary.txt"
exit "$result"
