#!/usr/bin/env python3
# Finds an input script that plays stage 2's open air on NORMAL from STAGE 2A: rooms 1 to 4 and
# through room 4's exit. A greedy search over short moves (walk and strike, jump and strike, hop
# in place, strike, step back, turn and strike, walk, wait), each candidate played by the headless game binary
# from the start of room 1; the move that gets the hunter furthest along without losing a life
# (and with the most hit points) is kept.
#
#     BIN=build/release/sixfold python3 tests/playthrough/data/find_open_air_run.py > stage2_open_air.txt
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

BIN = os.path.abspath(os.environ.get('BIN', 'build/release/sixfold'))
SEED = int(os.environ.get('SEED', '1'))
JOBS = int(os.environ.get('JOBS', '4'))
WORK = tempfile.mkdtemp(prefix='open_air_')
SEG = 40  # frames per move
HPW = int(os.environ.get('HPW', '24'))  # how many pixels of way one hit point is worth
GOAL_ROOM = 5  # the hunter has gone through room 4's exit
LOOK = int(os.environ.get('LOOK', '60'))  # frames of waiting played after a candidate, to see a fall through


def move(kind, t):
    return {
        'R': [f'{t}-{t+SEG-1} RIGHT', f'{t+2} ATTACK', f'{t+22} ATTACK'],
        'J': [f'{t}-{t+SEG-1} RIGHT', f'{t}-{t+14} JUMP', f'{t+4} ATTACK'],
        'H': [f'{t}-{t+14} JUMP', f'{t+4} ATTACK'],
        'A': [f'{t+2} ATTACK', f'{t+22} ATTACK'],
        'L': [f'{t}-{t+SEG-1} LEFT', f'{t+2} ATTACK'],
        'T': [f'{t} LEFT', f'{t+6} ATTACK', f'{t+26} ATTACK'],  # turn round and strike twice
        'M': [f'{t}-{t+SEG-1} RIGHT'],
        'W': [],
    }[kind]


def script(moves):
    lines = []
    for i, kind in enumerate(moves):
        lines += move(kind, SEG * i)
    return lines


def play(lines, frames):
    fd, path = tempfile.mkstemp(dir=WORK, suffix='.txt')
    with os.fdopen(fd, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    out = path + '.json'
    subprocess.run([BIN, '--headless', '--start', '2:1', '--frames', str(frames), '--seed', str(SEED),
                    '--difficulty', '0', '--input', path, '--dump-state', out], cwd=WORK, capture_output=True)
    with open(out) as f:
        j = json.load(f)
    os.remove(path)
    os.remove(out)
    return j


def score(j):
    rec = j['stageRecord']
    wx = rec['cameraX'] + j['actors'][0]['x']
    room = rec['room'] if rec['stage'] == 2 else 0
    return (j['lives'], room, wx + HPW * j['actors'][0]['hitPoints'])


def main():
    moves = list(os.environ.get('PREFIX', ''))  # resume from moves found before
    best = None
    with ThreadPoolExecutor(JOBS) as ex:
        for step in range(400):
            frames = SEG * (len(moves) + 1) + 1
            cands = [moves + [k] for k in ('M', 'R', 'J', 'H', 'A', 'L', 'T', 'W')]
            # Each candidate is judged a little later, after waiting or after walking on, whichever
            # turns out better: a fall or a hit it has already made certain counts against it.
            def judge(c):
                return max(score(play(script(c) + move(then, SEG * len(c)), frames + LOOK)) for then in ('W', 'M'))
            results = list(ex.map(judge, cands))
            # The best result; of equals, the move earliest in the list (walking on before waiting).
            best, i = max(zip(results, range(len(cands))), key=lambda r: (r[0], -r[1]))
            moves = cands[i]
            print(step, frames, best, ''.join(moves), file=sys.stderr, flush=True)
            if best[1] >= GOAL_ROOM:
                break
    if best is None or best[1] < GOAL_ROOM:
        return 1
    moves += ['M', 'M']  # the walk on that the last judgement looked ahead to
    print(f'# Stage 2 from STAGE 2A through rooms 1 to 4 and room 4\'s exit on NORMAL, seed {SEED}: found')
    print('# by find_open_air_run.py; run it again when a room, the hunter or an enemy of the stage changes.')
    print(f'# moves: {"".join(moves)}')
    for line in script(moves):
        print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main())
