#!/usr/bin/python3
"""Writes the game's sounds under assets/audio/ as Ogg Vorbis.

- voice/: the radio voice, spoken by espeak-ng and sent through a field radio: a narrow
  telephone band, a little overdrive and a bed of static with a key click at each end.
- soldier/: the enemy soldiers' shouts and death cries in German, spoken by espeak-ng and
  roughened a little, heard in the world rather than on the radio.
- fx/: effects layered from sox's noise and tone generators (rifle shots, distant rifles,
  footsteps on earth and on wood, clicks, the air strike's jet and explosions) and two short
  result stings rendered like the music.
- music/: two looping tracks (menu and mission) written here as MIDI scores and rendered by
  fluidsynth with the General MIDI sound font FluidR3_GM (MIT, Frank Wen; see CREDITS.md). The
  release tail past the loop point is folded back onto the start, so the loop has no seam.

Voice and effects are mono 22.05 kHz, music stereo 44.1 kHz; all Vorbis at quality 3.
The outputs are committed; only someone changing the sounds runs this. It needs:
    apt-get install espeak-ng sox libsox-fmt-all fluidsynth fluid-soundfont-gm vorbis-tools
and runs as
    python3 tools/generate_audio.py [--only voice|fx|music]
"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "audio")
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
RATE = 22050

# The radio voice's lines: file stem -> words.
VOICE_LINES = {
    "mission_accomplished": "Mission accomplished.",
    "area_secured": "Good work, sniper. The area is secured.",
    "mission_failed": "Mission failed. Fall back.",
    "reinforcements": "Enemy reinforcements incoming!",
    "more_troops": "More troops on the ridge!",
    "you_are_spotted": "You have been spotted!",
    "they_see_you": "They see you. Change position!",
    "dont_waste_bullets": "Don't waste bullets.",
    "make_it_count": "Make every shot count.",
    "kill_them_all": "Take them all out!",
    "clear_the_village": "Clear the village!",
    "enemy_down": "Enemy down.",
    "target_down": "Target down.",
    "one_left": "One enemy left.",
    "two_left": "Two enemies left.",
    "three_left": "Three enemies left.",
    "four_left": "Four enemies left.",
    "five_left": "Five enemies left.",
    "head_shot": "Head shot!",
    "looser": "Is that all you've got, soldier?",
    "open_fire": "Open fire!",
    "request_air_support": "Requesting air support.",
    "shoot_for_head": "Aim for the head.",
    "try_again": "Try again.",
    "try_some_time": "Try some other time.",
    "under_heavy_fire": "We are under heavy fire!",
    "you_are_notgood": "You are not good enough.",
    "you_not_forjob": "You are not fit for this job.",
    "spotted": "Spotted!",
    "man_down": "Man down!",
    "sniper_hit": "The sniper is hit!",
}


# The soldiers' shouts: file stem -> (espeak-ng voice, pitch, words).
SOLDIER_LINES = {
    "alert_achtung": ("de+m1", "30", "Achtung!"),
    "alert_da_ist_er": ("de+m4", "45", "Da drüben! Da ist er!"),
    "taunt_komm_raus": ("de+m1", "35", "Komm raus!"),
    "taunt_feuer": ("de+m4", "40", "Feuer frei!"),
    "death_1": ("de+m1", "25", "Aaah!"),
    "death_2": ("de+m4", "40", "Ughhh!"),
}


def run(*args):
    subprocess.run([str(a) for a in args], check=True)


def sox(*args):
    run("sox", "-R", "-V1", *args)


def encode(wav, dest):
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    pcm16 = wav[:-4] + "_16.wav"  # oggenc reads 16-bit PCM; sox's generators write 32-bit
    sox(wav, "-b", "16", pcm16)
    run("oggenc", "-Q", "-q", "3", "-o", dest, pcm16)


def duration(wav):
    out = subprocess.run(["soxi", "-D", wav], check=True, capture_output=True, text=True).stdout
    return float(out.strip())


# ---- voice ---------------------------------------------------------------------------------

def radio_line(tmp, stem, words):
    spoken = os.path.join(tmp, stem + "_spoken.wav")
    run("espeak-ng", "-v", "en-gb+m3", "-s", "160", "-p", "38", "-a", "170", "-w", spoken, words)
    band = os.path.join(tmp, stem + "_band.wav")
    sox(spoken, "-r", RATE, "-c", "1", band, "highpass", "450", "lowpass", "2900", "overdrive", "6",
        "gain", "-n", "-4", "pad", "0.12", "0.14")
    length = duration(band)
    static = os.path.join(tmp, stem + "_static.wav")
    sox("-n", "-r", RATE, "-c", "1", static, "synth", length, "whitenoise", "highpass", "600", "lowpass",
        "4200", "gain", "-n", "-27")
    press = os.path.join(tmp, stem + "_press.wav")  # the press-to-talk click and its release
    release = os.path.join(tmp, stem + "_release.wav")
    for f, pad in ((press, ("0", length - 0.05)), (release, (length - 0.06, "0"))):
        sox("-n", "-r", RATE, "-c", "1", f, "synth", "0.05", "whitenoise", "fade", "l", "0", "0.05", "0.045",
            "highpass", "500", "gain", "-n", "-12", "pad", *pad)
    wav = os.path.join(tmp, stem + ".wav")
    # Peaks at -7 dB: the radio plays some lines at up to five times their level, two of them at
    # once now and then, and the mix must not clip.
    sox("-m", "-v", "1", band, "-v", "1", static, "-v", "1", press, "-v", "1", release, wav, "gain", "-n", "-7")
    encode(wav, os.path.join(OUT, "voice", stem + ".ogg"))


def voice(tmp):
    for stem, words in VOICE_LINES.items():
        radio_line(tmp, stem, words)


def soldier_line(tmp, stem, voice_name, pitch, words):
    spoken = os.path.join(tmp, stem + "_spoken.wav")
    run("espeak-ng", "-v", voice_name, "-s", "170", "-p", pitch, "-a", "190", "-w", spoken, words)
    wav = os.path.join(tmp, stem + ".wav")
    sox(spoken, "-r", RATE, "-c", "1", wav, "highpass", "120", "overdrive", "4", "reverb", "25", "50", "40",
        "gain", "-n", "-1")
    encode(wav, os.path.join(OUT, "soldier", stem + ".ogg"))


def soldiers(tmp):
    for stem, (voice_name, pitch, words) in SOLDIER_LINES.items():
        soldier_line(tmp, stem, voice_name, pitch, words)


# ---- effects -------------------------------------------------------------------------------

def layer(tmp, stem, parts, effects=()):
    """Mixes parts (lists of sox synthesis arguments, each optionally starting with a delay)
    into one effect."""
    files = []
    for i, part in enumerate(parts):
        delay = 0.0
        if isinstance(part[0], float):
            delay, part = part[0], part[1:]
        f = os.path.join(tmp, "%s_%d.wav" % (stem, i))
        sox("-n", "-r", RATE, "-c", "1", f, *part, "pad", delay, "0")
        files.append(f)
    wav = os.path.join(tmp, stem + ".wav")
    inputs = []
    for f in files:
        inputs += ["-v", "1", f]
    if len(files) > 1:
        sox("-m", *inputs, wav, *effects, "gain", "-n", "-1")
    else:
        sox(files[0], wav, *effects, "gain", "-n", "-1")
    return wav


def rifle_parts(gain_db=0.0):
    return [
        ["synth", "0.04", "whitenoise", "fade", "l", "0", "0.04", "0.038", "gain", gain_db],
        ["synth", "1.1", "brownnoise", "fade", "l", "0.001", "1.1", "1.08", "lowpass", "1800", "gain",
         gain_db + 8],
        ["synth", "0.25", "sine", "90-45", "fade", "l", "0", "0.25", "0.24", "gain", gain_db - 2],
    ]


def effects(tmp):
    fx = {}
    fx["rifle_shot"] = layer(tmp, "rifle_shot", rifle_parts(), ["echo", "0.8", "0.7", "160", "0.25", "430",
                                                                  "0.15"])
    distant = []
    for delay, gain in ((0.0, 0), (0.55, -4), (0.9, -2), (1.7, -6), (2.2, -3)):
        distant += [[delay] + p for p in rifle_parts(gain)[:2]]
    fx["distant_rifles"] = layer(tmp, "distant_rifles", distant,
                                 ["lowpass", "700", "reverb", "60", "50", "90", "gain", "-6"])
    fx["footstep_ground"] = layer(tmp, "footstep_ground", [
        ["synth", "0.2", "brownnoise", "fade", "l", "0.004", "0.2", "0.18", "lowpass", "450"],
        [0.03, "synth", "0.12", "pinknoise", "fade", "l", "0", "0.12", "0.11", "lowpass", "1500", "gain",
         "-14"]])
    fx["footstep_wood"] = layer(tmp, "footstep_wood", [
        ["synth", "0.16", "sine", "210-170", "fade", "l", "0", "0.16", "0.15"],
        ["synth", "0.06", "pinknoise", "fade", "l", "0", "0.06", "0.055", "bandpass", "1400", "600", "gain",
         "-4"]], ["reverb", "20", "50", "20"])
    fx["click"] = layer(tmp, "click", [
        ["synth", "0.035", "square", "1900", "fade", "l", "0", "0.035", "0.033", "gain", "-6"],
        ["synth", "0.012", "whitenoise", "fade", "l", "0", "0.012", "0.011", "highpass", "2000"]])
    fx["back"] = layer(tmp, "back", [
        ["synth", "0.05", "square", "900", "fade", "l", "0", "0.05", "0.048", "gain", "-6"]])
    fx["lock"] = layer(tmp, "lock", [
        ["synth", "0.14", "square", "140-90", "fade", "l", "0", "0.14", "0.13", "lowpass", "900"],
        ["synth", "0.03", "whitenoise", "fade", "l", "0", "0.03", "0.028", "bandpass", "2500", "800"]])
    fx["buy"] = layer(tmp, "buy", [
        ["synth", "0.35", "sine", "1976", "fade", "l", "0", "0.35", "0.33"],
        [0.09, "synth", "0.5", "sine", "2637", "fade", "l", "0", "0.5", "0.48"],
        [0.09, "synth", "0.5", "sine", "5274", "fade", "l", "0", "0.5", "0.48", "gain", "-12"]])
    fx["upgrade"] = layer(tmp, "upgrade", [
        [d, "synth", "0.3", "triangle", f, "fade", "l", "0.005", "0.3", "0.28"]
        for d, f in ((0.0, "523"), (0.08, "659"), (0.16, "784"), (0.24, "1047"))])
    fx["equip"] = layer(tmp, "equip", [  # a rifle bolt worked back and home
        ["synth", "0.05", "whitenoise", "fade", "l", "0", "0.05", "0.045", "bandpass", "3200", "1200"],
        [0.05, "synth", "0.09", "pinknoise", "bandpass", "1800", "900", "gain", "-10"],
        [0.2, "synth", "0.06", "whitenoise", "fade", "l", "0", "0.06", "0.055", "bandpass", "2600", "900"]])
    fx["medic"] = layer(tmp, "medic", [
        ["synth", "0.6", "pinknoise", "fade", "q", "0.1", "0.6", "0.3", "bandpass", "3000", "2000",
         "tremolo", "18", "80"]])
    fx["play"] = layer(tmp, "play", [
        ["synth", "0.12", "square", "660", "fade", "l", "0", "0.12", "0.1", "gain", "-6"],
        [0.1, "synth", "0.2", "square", "990", "fade", "l", "0", "0.2", "0.18", "gain", "-6"]])
    fx["jet"] = layer(tmp, "jet", [
        ["synth", "5.0", "pinknoise", "fade", "q", "2.2", "5.0", "2.4", "lowpass", "2600"],
        ["synth", "5.0", "sawtooth", "700-380", "fade", "q", "2.2", "5.0", "2.4", "lowpass", "1500", "gain",
         "-18"]], ["phaser", "0.8", "0.74", "3", "0.4", "0.5", "-t"])
    boom = [
        ["synth", "3.2", "brownnoise", "fade", "l", "0.004", "3.2", "3.1", "lowpass", "380", "overdrive",
         "12", "gain", "4"],
        ["synth", "0.5", "whitenoise", "fade", "l", "0", "0.5", "0.48", "lowpass", "3000", "gain", "-8"],
        ["synth", "1.4", "sine", "60-28", "fade", "l", "0", "1.4", "1.35"],
    ]
    fx["explosion"] = layer(tmp, "explosion", boom, ["reverb", "50", "50", "100"])
    fx["explosion_far"] = layer(tmp, "explosion_far", [[0.0] + p for p in boom],
                                ["lowpass", "500", "reverb", "80", "50", "100", "gain", "-4"])
    for stem, wav in fx.items():
        encode(wav, os.path.join(OUT, "fx", stem + ".ogg"))
    for stem, score in (("sting_success", sting_success()), ("sting_fail", sting_fail())):
        wav = render(tmp, stem, score, None)
        mono = os.path.join(tmp, stem + "_mono.wav")
        sox(wav, "-r", RATE, "-c", "1", mono, "gain", "-n", "-1")
        encode(mono, os.path.join(OUT, "fx", stem + ".ogg"))


# ---- music ---------------------------------------------------------------------------------

TICKS = 480  # per quarter note


def var_len(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


class Score:
    """A type-1 MIDI file: one track per channel, notes as (start beat, beats, pitch, velocity)."""

    def __init__(self, bpm):
        self.bpm = bpm
        self.tracks = []

    def track(self, channel, program, volume=100):
        t = {"channel": channel, "program": program, "volume": volume, "notes": []}
        self.tracks.append(t)
        return t["notes"]

    def midi(self):
        tempo = int(60_000_000 / self.bpm)
        chunks = [self._chunk([(0, b"\xff\x51\x03" + tempo.to_bytes(3, "big"))])]
        for t in self.tracks:
            ch = t["channel"]
            events = [(0, bytes([0xC0 | ch, t["program"]])), (0, bytes([0xB0 | ch, 7, t["volume"]]))]
            for start, beats, pitch, vel in t["notes"]:
                on = int(round(start * TICKS))
                off = int(round((start + beats) * TICKS)) - 1
                events.append((on, bytes([0x90 | ch, pitch, vel])))
                events.append((off, bytes([0x80 | ch, pitch, 0])))
            chunks.append(self._chunk(sorted(events, key=lambda e: (e[0], e[1][0] & 0xF0 == 0x90))))
        header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS)
        return header + b"".join(chunks)

    @staticmethod
    def _chunk(events):
        data, now = b"", 0
        for tick, message in events:
            data += var_len(tick - now) + message
            now = tick
        data += b"\x00\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(data)) + data


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def n(name):
    """'D4', 'Bb3', 'F#5' -> MIDI number."""
    pitch = NOTE[name[0]]
    rest = name[1:]
    if rest[0] == "b":
        pitch, rest = pitch - 1, rest[1:]
    elif rest[0] == "#":
        pitch, rest = pitch + 1, rest[1:]
    return 12 * (int(rest) + 1) + pitch


def chord(names):
    return [n(x) for x in names.split()]


def menu_score():
    """A slow field march in D minor: strings and low brass under a horn tune, snare and timpani."""
    s = Score(92)
    strings = s.track(0, 48, 82)
    brass = s.track(1, 58, 70)   # tuba
    horn = s.track(2, 60, 96)
    timpani = s.track(3, 47, 90)
    drums = s.track(9, 0, 70)
    progression = ["D3 F3 A3", "Bb2 D3 F3", "F3 A3 C4", "C3 E3 G3", "G2 Bb2 D3", "D3 F3 A3", "A2 C#3 E3",
                   "D3 F3 A3"]
    tune = [  # (beat in the 8-bar phrase, beats, note)
        (0, 1.5, "A4"), (1.5, 0.5, "A4"), (2, 1, "D5"), (3, 1, "C5"), (4, 2, "Bb4"), (6, 1, "A4"), (7, 1, "G4"),
        (8, 3, "A4"), (11, 1, "F4"), (12, 2, "G4"), (14, 1, "E4"), (15, 1, "C4"),
        (16, 1.5, "D4"), (17.5, 0.5, "F4"), (18, 1, "Bb4"), (19, 1, "A4"), (20, 2, "F4"), (22, 2, "D4"),
        (24, 2, "E4"), (26, 1, "C#4"), (27, 1, "E4"), (28, 4, "D4")]
    bars = 24
    for bar in range(bars):
        beat = bar * 4
        root = chord(progression[bar % 8])
        for p in root:
            strings.append((beat, 4, p + 12, 70))
        brass.append((beat, 2, root[0] - 12, 72))
        brass.append((beat + 2, 2, root[0] - 12 + 7, 64))
        timpani.append((beat, 1, n("D2") if bar % 2 == 0 else n("A1"), 88))
        for step in range(8):  # the march snare: a roll on the fourth beat of every second bar
            vel = 70 if step % 2 == 0 else 46
            drums.append((beat + step * 0.5, 0.25, 38, vel))
        if bar % 2 == 1:
            for k in range(4):
                drums.append((beat + 3 + k * 0.25, 0.2, 38, 40 + 8 * k))
    for phrase in (8, 16):  # the tune twice after an opening phrase of accompaniment alone
        for start, beats, note in tune:
            horn.append((phrase * 4 + start, beats, n(note), 92))
    return s, bars * 4


def mission_score():
    """Tension under fire: low strings held in C minor, a cello ostinato, distant timpani and a
    muted trumpet call now and then."""
    s = Score(76)
    strings = s.track(0, 49, 78)   # slow strings
    cello = s.track(1, 42, 92)
    timpani = s.track(2, 47, 96)
    trumpet = s.track(3, 59, 70)   # muted trumpet
    progression = ["C3 Eb3 G3", "Ab2 C3 Eb3", "F2 Ab2 C3", "G2 B2 D3"]
    bars = 20
    for bar in range(bars):
        beat = bar * 4
        root = chord(progression[(bar // 2) % 4])
        if bar % 2 == 0:
            for p in root:
                strings.append((beat, 8, p + 12, 64))
        pattern = [0, 12, 7, 12, 0, 12, 7, 10]
        for step, interval in enumerate(pattern):
            cello.append((beat + step * 0.5, 0.45, root[0] - 12 + interval, 78 if step % 4 == 0 else 60))
        timpani.append((beat, 1, n("C2") if (bar // 2) % 4 != 3 else n("G1"), 90))
        if bar % 4 == 3:
            for k in range(6):
                timpani.append((beat + 2.5 + k * 0.25, 0.25, n("G1"), 50 + 6 * k))
    call = [(0, 0.5, "G4"), (0.5, 0.5, "G4"), (1, 1, "C5"), (2, 2, "Bb4"), (4, 3, "G4")]
    for phrase in (4, 12):
        for start, beats, note in call:
            trumpet.append((phrase * 4 + start, beats, n(note), 84))
    return s, bars * 4


def sting_success():
    s = Score(120)
    brass = s.track(0, 61, 110)  # brass section
    for start, beats, notes in ((0, 0.5, "C4 E4 G4"), (0.5, 0.5, "C4 E4 G4"), (1, 0.5, "C4 E4 G4"),
                                (1.5, 2.5, "C4 F4 A4"), (4, 4, "C4 E4 G4 C5")):
        for p in chord(notes):
            brass.append((start, beats, p, 100))
    return s


def sting_fail():
    s = Score(70)
    low = s.track(0, 57, 100)  # trombone
    for start, beats, note in ((0, 1, "G3"), (1, 1, "F#3"), (2, 1, "F3"), (3, 3, "E3")):
        low.append((start, beats, n(note), 96))
        low.append((start, beats, n(note) - 12, 80))
    return s


def render(tmp, stem, score, loop_beats):
    mid = os.path.join(tmp, stem + ".mid")
    with open(mid, "wb") as f:
        f.write(score.midi())
    raw = os.path.join(tmp, stem + "_raw.wav")
    run("fluidsynth", "-ni", "-q", "-g", "0.6", "-r", "44100", "-F", raw, SOUND_FONT, mid)
    if loop_beats is None:
        wav = os.path.join(tmp, stem + ".wav")
        sox(raw, wav, "silence", "1", "0.01", "0.1%", "reverse", "silence", "1", "0.01", "0.1%", "reverse")
        return wav
    # Fold everything past the loop point onto the start, so the end runs on into the beginning.
    length = loop_beats * 60.0 / score.bpm
    body = os.path.join(tmp, stem + "_body.wav")
    tail = os.path.join(tmp, stem + "_tail.wav")
    sox(raw, body, "trim", "0", length)
    sox(raw, tail, "trim", length)
    wav = os.path.join(tmp, stem + ".wav")
    sox("-m", "-v", "1", body, "-v", "1", tail, wav, "trim", "0", length, "gain", "-n", "-1")
    return wav


def music(tmp):
    for stem, (score, beats) in (("menu", menu_score()), ("mission", mission_score())):
        wav = render(tmp, stem, score, beats)
        print("%s: %.1f s" % (stem, duration(wav)))
        encode(wav, os.path.join(OUT, "music", stem + ".ogg"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", choices=("voice", "fx", "music"))
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as tmp:
        if args.only in (None, "voice"):
            voice(tmp)
            soldiers(tmp)
        if args.only in (None, "fx"):
            effects(tmp)
        if args.only in (None, "music"):
            music(tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
