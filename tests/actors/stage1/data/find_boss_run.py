#!/usr/bin/env python3
# Finds an input script that beats the twin-arm boss on NORMAL: a beam search over short moves
# (jump and strike, step and strike, walk, wait), each candidate played by the headless game
# binary from the start of the boss's hall. The game is deterministic for a given script and
# seed, so the script found plays the same way every time.
#
#     BIN=build/release/sixfold python3 tests/actors/stage1/data/find_boss_run.py > boss_run.txt
import json
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

BIN = os.path.abspath(os.environ.get('BIN', 'build/release/sixfold'))
SEED = int(os.environ.get('SEED', '1'))
WORK = tempfile.mkdtemp(prefix='boss_run_')
SEG = 48  # frames per move
BASE = ['0-400 RIGHT', '460-540 RIGHT']  # walk in until the camera pans, then up to the core
START = 640


def move(kind, t):
    return {
        'J': [f'{t}-{t+14} JUMP', f'{t+3} ATTACK'],
        'R': [f'{t}-{t+9} RIGHT', f'{t+12}-{t+26} JUMP', f'{t+15} ATTACK'],
        'L': [f'{t}-{t+9} LEFT', f'{t+12}-{t+26} JUMP', f'{t+15} ATTACK'],
        'RR': [f'{t}-{t+20} RIGHT'],
        'LL': [f'{t}-{t+20} LEFT'],
        'S': [],
        'H': [f'{t}-{t+14} JUMP'],
    }[kind]


def script(moves):
    lines = list(BASE)
    for i, kind in enumerate(moves):
        lines += move(kind, START + SEG * i)
    return lines


def play(moves, frames):
    fd, path = tempfile.mkstemp(dir=WORK, suffix='.txt')
    with os.fdopen(fd, 'w') as f:
        f.write('\n'.join(script(moves)) + '\n')
    out = path + '.json'
    subprocess.run([BIN, '--headless', '--start', '1:8', '--frames', str(frames), '--seed', str(SEED),
                    '--input', path, '--dump-state', out], cwd=WORK, capture_output=True)
    with open(out) as f:
        j = json.load(f)
    os.remove(path)
    os.remove(out)
    boss = j['bossHp']
    return (j['lives'], j['actors'][0]['hitPoints'], 100 if boss <= 0 else -boss, j['score'])


def main():
    random.seed(SEED)
    beam = [[]]
    with ThreadPoolExecutor(os.cpu_count() or 4) as ex:
        for step in range(80):
            frames = START + SEG * (len(beam[0]) + 2) + 30
            cands = [b + [k1, k2] for b in beam for k1 in ('J', 'R', 'L', 'RR', 'LL', 'S', 'H')
                     for k2 in ('J', 'S', 'H')]
            random.shuffle(cands)
            cands = cands[:21]
            scored = sorted(zip(ex.map(lambda c: play(c, frames), cands), cands), reverse=True)
            print(step, frames, scored[0][0], ''.join(scored[0][1]), file=sys.stderr, flush=True)
            if scored[0][0][2] >= 100:
                print('\n'.join(script(scored[0][1])))
                return 0
            beam = [c for _, c in scored[:3]]
    return 1


if __name__ == '__main__':
    sys.exit(main())
