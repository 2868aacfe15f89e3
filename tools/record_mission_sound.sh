#!/usr/bin/env bash
# Records what a player hears in the first 20 seconds of a mission the bot plays, as
# docs/mission-sound.ogg. The game runs in a window under Xvfb, so it plays in real time, and
# OpenAL Soft writes its mix to a WAV file through its wave-file output instead of a sound card.
# Needs the release build (cmake --preset release && cmake --build --preset release), xvfb-run,
# sox and oggenc (vorbis-tools). Usage: tools/record_mission_sound.sh [GAME_EXECUTABLE]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/app/ridgeline}"
seconds=20
work="$(mktemp -d)"
[ -n "${KEEP_WORK:-}" ] || trap 'rm -rf "$work"' EXIT
echo "work folder $work" >&2

# A first start seeds the stored settings (music and effect volumes at a half) as a new
# player's first run does, so the mission is heard as it is out of the box.
"$game" --headless --scene startup --seconds 3 --data-dir "$work/data" >/dev/null 2>&1

cat >"$work/alsoft.conf" <<CONF
[general]
channels = stereo
frequency = 44100
sample-type = int16
[wave]
file = $work/mix.wav
CONF

# A window runs in real time; the run is stopped (as Ctrl+C would) two seconds after the 20 s,
# as the window and the device take a moment to start. Level 2: a full wave, no tutorial; the
# mission itself, not the menus on the way to it.
ALSOFT_DRIVERS=wave ALSOFT_CONF="$work/alsoft.conf" \
    timeout -s INT $((seconds + 2)) xvfb-run -a -s "-screen 0 1280x800x24" \
    "$game" --scene 1 --bot --level 2 --window 1280x800 --data-dir "$work/data" >/dev/null 2>"$work/game.log" || true
grep -q "Sound device" "$work/game.log" || { echo "the game opened no sound device; see $work/game.log" >&2; exit 1; }

# The device starts with the window, before the first frame; keep the first 20 s from there.
sox "$work/mix.wav" "$work/cut.wav" trim 0 "$seconds"
mkdir -p "$root/docs"
oggenc --quiet -q 4 -o "$root/docs/mission-sound.ogg" "$work/cut.wav"
echo "wrote docs/mission-sound.ogg:"
sox "$work/cut.wav" -n stat 2>&1 | grep -E "Maximum amplitude|Minimum amplitude|RMS     amplitude|Length"
