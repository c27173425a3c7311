#!/usr/bin/env python3
"""Makes every sound effect and music loop of the game from code, into content/Sound/.

All of it is in C major (pentatonic for the melodies), soft sine and triangle tones with short
envelopes. Each clip is rendered at 44.1 kHz mono, matched in loudness (the loudest 100 ms of each
clip brought to one level, peaks kept below -1 dBFS), checked, and encoded with oggenc.

    python3 tools/gen_sounds.py            # writes content/Sound/*.ogg
    python3 tools/gen_sounds.py --check    # only renders and checks the loudness, writes nothing
    python3 tools/gen_sounds.py --out DIR  # writes there instead

Needs python3-numpy and vorbis-tools (oggenc). The same command gives the same sounds.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
TARGET_DB = -18.0     # level of the loudest 100 ms window of every clip
PEAK_CEILING_DB = -1.0
MAX_SPREAD_DB = 3.0   # the loudness check: every clip within this of the others' median


def hz(note):
    """Frequency of a note name like 'C4', 'G#3', 'Bb5'."""
    names = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}
    semis = names[note[0]]
    rest = note[1:]
    if rest and rest[0] in '#b':
        semis += 1 if rest[0] == '#' else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


def timeline(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def env(t, attack, decay):
    """A soft attack, then an exponential decay with time constant `decay`."""
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    return a * a * (3 - 2 * a) * np.exp(-np.maximum(t - attack, 0) / decay)


def tone(freq, seconds, attack=0.005, decay=0.12, kind='sine', glide=None):
    """One note; `glide` is the frequency it slides to over its length."""
    t = timeline(seconds)
    f = np.full_like(t, freq) if glide is None else np.geomspace(freq, glide, len(t))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    if kind == 'sine':
        w = np.sin(phase)
    elif kind == 'tri':
        w = 2 / np.pi * np.arcsin(np.sin(phase))
    elif kind == 'bell':  # a sine with a soft inharmonic partial
        w = np.sin(phase) + 0.3 * np.sin(2.76 * phase) * np.exp(-t / (decay * 0.4))
    elif kind == 'pluck':
        w = np.sin(phase) + 0.4 * np.sin(2 * phase) * np.exp(-t / (decay * 0.5)) + 0.15 * np.sin(3 * phase) * np.exp(-t / (decay * 0.3))
    else:
        raise ValueError(kind)
    x = w * env(t, attack, decay)
    fade = min(len(x), int(0.01 * RATE))  # no click at the cut
    x[len(x) - fade:] *= np.linspace(1, 0, fade)
    return x


def noise(seconds, decay, lowpass=0.2, seed=1):
    rng = np.random.default_rng(seed)
    t = timeline(seconds)
    n = rng.standard_normal(len(t))
    y = np.zeros_like(n)
    acc = 0.0
    for i, v in enumerate(n):  # a one-pole low-pass keeps it soft
        acc += lowpass * (v - acc)
        y[i] = acc
    return y * env(t, 0.002, decay)


def seq(*parts):
    """Notes placed at times: parts are (start_seconds, samples)."""
    end = max(int(round(s * RATE)) + len(x) for s, x in parts)
    out = np.zeros(end)
    for s, x in parts:
        i = int(round(s * RATE))
        out[i:i + len(x)] += x
    return out


def arpeggio(notes, step, length=0.35, **kw):
    return seq(*[(i * step, tone(hz(n), length, **kw)) for i, n in enumerate(notes)])


def effects():
    """Every effect by its content name."""
    fx = {}
    fx['tap'] = seq((0, tone(hz('G5'), 0.08, attack=0.002, decay=0.025)), (0, 0.3 * tone(hz('G6'), 0.05, attack=0.001, decay=0.012)))
    fx['animal_pick'] = tone(hz('C5'), 0.18, attack=0.004, decay=0.06, kind='tri', glide=hz('G5'))
    fx['animal_blocked'] = seq((0, tone(hz('D4'), 0.12, decay=0.05, kind='tri')), (0.09, tone(hz('C4'), 0.16, decay=0.06, kind='tri')))
    fx['food_arrive'] = seq((0, tone(hz('E5'), 0.16, attack=0.003, decay=0.05, kind='pluck')), (0, 0.3 * noise(0.06, 0.015, 0.3, seed=2)))
    fx['animal_leave'] = arpeggio(['C5', 'E5', 'G5'], 0.07, attack=0.003, decay=0.08, kind='pluck', length=0.25)
    fx['level_won'] = seq(*[(i * 0.12, tone(hz(n), 0.6 if i == 4 else 0.3, decay=0.35 if i == 4 else 0.12, kind='bell'))
                            for i, n in enumerate(['C5', 'E5', 'G5', 'A5', 'C6'])])
    fx['level_lost'] = seq(*[(i * 0.2, tone(hz(n), 0.5, decay=0.2, kind='tri')) for i, n in enumerate(['G4', 'E4', 'D4', 'C4'])])
    fx['coin_fly'] = seq((0, tone(hz('B5'), 0.1, decay=0.03, kind='bell')), (0.06, tone(hz('E6'), 0.25, decay=0.08, kind='bell')))
    fx['diamond_fly'] = seq((0, tone(hz('G6'), 0.3, decay=0.1, kind='bell')), (0.05, tone(hz('D6'), 0.3, decay=0.1, kind='bell')),
                            (0.1, tone(hz('G6') * 2, 0.3, decay=0.08, kind='sine')))
    fx['booster_magnet'] = tone(hz('C4'), 0.45, attack=0.05, decay=0.2, kind='tri', glide=hz('C5')) * (1 + 0.3 * np.sin(2 * np.pi * 18 * timeline(0.45)))
    fx['booster_recover'] = tone(hz('G5'), 0.4, attack=0.01, decay=0.15, kind='sine', glide=hz('C5'))
    fx['booster_switch'] = seq((0, tone(hz('E5'), 0.15, decay=0.05, kind='pluck')), (0.1, tone(hz('A5'), 0.15, decay=0.05, kind='pluck')),
                               (0.2, tone(hz('E5'), 0.2, decay=0.06, kind='pluck')))
    fx['booster_spring'] = tone(hz('C4'), 0.35, attack=0.003, decay=0.12, kind='sine', glide=hz('C6')) * (1 + 0.5 * np.sin(2 * np.pi * 25 * timeline(0.35)))
    fx['building_bought'] = seq(*[(i * 0.08, tone(hz(n), 0.5 if i == 3 else 0.2, decay=0.25 if i == 3 else 0.07, kind='bell'))
                                  for i, n in enumerate(['G4', 'C5', 'E5', 'G5'])])
    fx['bubble_collect'] = tone(hz('A5'), 0.14, attack=0.002, decay=0.04, kind='sine', glide=hz('E6'))
    return fx


def music(bpm, chords, melody_notes, seed, bars_per_chord=1, swing=0.0):
    """A loop of the chords (one bar each, 4/4) with bass, soft pad and a pentatonic melody; the
    tails at its end are wrapped to its start so it repeats without a seam."""
    beat = 60.0 / bpm
    bar = 4 * beat
    length = bar * bars_per_chord * len(chords)
    n = int(round(length * RATE))
    out = np.zeros(n + int(3 * RATE))
    rng = np.random.default_rng(seed)

    def put(start, x, gain):
        i = int(round(start * RATE))
        out[i:i + len(x)] += gain * x

    for ci, chord in enumerate(chords):
        for b in range(bars_per_chord):
            t0 = (ci * bars_per_chord + b) * bar
            root = chord[0]
            for k in range(4):  # bass on every beat, root and fifth
                note = root if k % 2 == 0 else chord[2]
                put(t0 + k * beat, tone(hz(note + '2') if len(note) <= 2 else hz(note), beat * 0.95, attack=0.01, decay=beat * 0.5, kind='tri'), 0.45)
            for note in chord:  # the pad: a slow swell per bar
                put(t0, tone(hz(note + '4'), bar, attack=bar * 0.3, decay=bar * 0.8, kind='sine'), 0.08)
            for k in range(8):  # the melody: eighth notes, some rests, near the chord
                if rng.random() < 0.35:
                    continue
                choice = melody_notes[rng.integers(len(melody_notes))]
                if rng.random() < 0.5:
                    choice = chord[rng.integers(len(chord))] + '5'
                start = t0 + k * beat / 2 + (swing * beat / 2 if k % 2 else 0)
                put(start, tone(hz(choice), beat * 0.9, attack=0.004, decay=beat * 0.35, kind='pluck'), 0.22)
    loop = out[:n].copy()
    tail = out[n:]
    loop[:len(tail)] += tail[:n]
    return loop


def music_loops():
    pent = ['C5', 'D5', 'E5', 'G5', 'A5', 'C6']
    home = music(84, [['C', 'E', 'G'], ['A', 'C', 'E'], ['F', 'A', 'C'], ['G', 'B', 'D']] * 2, pent, seed=7, swing=0.1)
    level = music(112, [['C', 'E', 'G'], ['F', 'A', 'C'], ['A', 'C', 'E'], ['G', 'B', 'D']] * 3, pent, seed=11, swing=0.2)
    return {'music_home': home, 'music_level': level}


def db(x):
    return 20 * np.log10(max(x, 1e-12))


def loudest_window_rms(x, window=0.1):
    w = max(1, int(window * RATE))
    if len(x) <= w:
        return float(np.sqrt(np.mean(x * x)))
    c = np.concatenate([[0.0], np.cumsum(x * x)])
    return float(np.sqrt(np.max(c[w:] - c[:-w]) / w))


def match(x):
    """Brings the loudest 100 ms to TARGET_DB, lowered again if that would push the peak past the ceiling."""
    x = x * (10 ** (TARGET_DB / 20) / loudest_window_rms(x))
    peak = np.max(np.abs(x))
    ceiling = 10 ** (PEAK_CEILING_DB / 20)
    if peak > ceiling:
        x = x * (ceiling / peak)
    return x


def check(clips):
    """Every clip's loud level and peak near the others'; prints a table, returns whether all pass."""
    rows = {name: (db(loudest_window_rms(x)), db(np.max(np.abs(x)))) for name, x in clips.items()}
    med_rms = float(np.median([r for r, _ in rows.values()]))
    med_peak = float(np.median([p for _, p in rows.values()]))
    ok = True
    print(f"{'clip':18} {'seconds':>7} {'loud dB':>8} {'peak dB':>8}")
    for name, (rms, peak) in sorted(rows.items()):
        bad = abs(rms - med_rms) > MAX_SPREAD_DB or abs(peak - med_peak) > 2 * MAX_SPREAD_DB or peak > PEAK_CEILING_DB + 0.01
        ok &= not bad
        print(f"{name:18} {len(clips[name]) / RATE:7.2f} {rms:8.1f} {peak:8.1f}{'   <- out of range' if bad else ''}")
    print(f"loudness within {MAX_SPREAD_DB} dB of {med_rms:.1f}, peaks within {2 * MAX_SPREAD_DB} dB of {med_peak:.1f}: "
          f"{'yes' if ok else 'NO'}")
    return ok


def write_ogg(x, path):
    pcm = (np.clip(x, -1, 1) * 32767).astype('<i2')
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, 'clip.wav')
        with wave.open(wav_path, 'wb') as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        # A fixed serial number keeps the files the same from run to run.
        subprocess.run(['oggenc', '-Q', '-q', '1', '--serial', '1', '-o', path, wav_path], check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--out', default=os.path.join(here, '..', 'content', 'Sound'), help='folder for the .ogg files')
    parser.add_argument('--check', action='store_true', help='render and check only')
    args = parser.parse_args()
    clips = {name: match(x) for name, x in {**effects(), **music_loops()}.items()}
    ok = check(clips)
    if not ok:
        print('gen_sounds: the loudness check failed; nothing written', file=sys.stderr)
        return 1
    if args.check:
        return 0
    os.makedirs(args.out, exist_ok=True)
    for name, x in sorted(clips.items()):
        write_ogg(x, os.path.join(args.out, name + '.ogg'))
    print(f'gen_sounds: wrote {len(clips)} clips to {os.path.normpath(args.out)}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
