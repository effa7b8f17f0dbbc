#!/usr/bin/env python3
# Finds an input script that plays part of stage 3 on NORMAL: from STAGE 3A through room 1 and its
# exit (ROUTE=gallery), or from room 6 through rooms 7 and 8 and room 8's exit (ROUTE=depths). A
# greedy search over short moves, each candidate played by the headless game binary from the start;
# the move that gets the hunter furthest along its route without losing a life (and with the most
# hit points) is kept. The way along a room: rightward in rooms 1 and 6, down then right in room 7
# (a lift carries the hunter down), down in room 8.
#
#     BIN=build/release/sixfold ROUTE=depths python3 tests/playthrough/data/find_stage3_run.py > x.txt
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

BIN = os.path.abspath(os.environ.get('BIN', 'build/release/sixfold'))
SEED = int(os.environ.get('SEED', '1'))
JOBS = int(os.environ.get('JOBS', '4'))
ROUTE = os.environ.get('ROUTE', 'depths')
START, ROOMS = {'gallery': ('3:1', [1, 2]), 'depths': ('3:6', [6, 7, 8, 9])}[ROUTE]
WORK = tempfile.mkdtemp(prefix='stage3_run_')
SEG = 30  # frames per move
HPW = int(os.environ.get('HPW', '12'))  # how many pixels of way one hit point is worth
LOOK = int(os.environ.get('LOOK', '45'))


def move(kind, t):
    return {
        'R': [f'{t}-{t+SEG-1} RIGHT', f'{t+2} ATTACK'],
        'J': [f'{t}-{t+SEG-1} RIGHT', f'{t}-{t+14} JUMP', f'{t+4} ATTACK'],
        'K': [f'{t}-{t+SEG-1} RIGHT', f'{t}-{t+14} JUMP'],
        'H': [f'{t}-{t+14} JUMP', f'{t+4} ATTACK'],
        'A': [f'{t+2} ATTACK'],
        'L': [f'{t}-{t+SEG-1} LEFT', f'{t+2} ATTACK'],
        'T': [f'{t} LEFT', f'{t+6} ATTACK', f'{t+20} RIGHT'],  # turn round, strike, face on
        'M': [f'{t}-{t+SEG-1} RIGHT'],
        'S': [f'{t}-{t+9} RIGHT'],  # a short step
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
    subprocess.run([BIN, '--headless', '--start', START, '--frames', str(frames), '--seed', str(SEED),
                    '--difficulty', '0', '--input', path, '--dump-state', out], cwd=WORK, capture_output=True)
    with open(out) as f:
        j = json.load(f)
    os.remove(path)
    os.remove(out)
    return j


def score(j):
    rec = j['stageRecord']
    p = j['actors'][0]
    wx, wy = rec['cameraX'] + p['x'], rec['cameraY'] + p['y']
    room = rec['room'] if rec['stage'] == 3 and rec['room'] in ROOMS else -1
    order = ROOMS.index(room) if room in ROOMS else -1
    way = {1: wx, 6: wx, 7: 2 * wy + wx, 8: 2 * wy + wx // 4}.get(room, 0)
    return (j['lives'], order, way + HPW * p['hitPoints'])


def main():
    moves = list(os.environ.get('PREFIX', ''))
    best = None
    kinds = ('M', 'R', 'J', 'K', 'H', 'A', 'L', 'T', 'S', 'W')
    with ThreadPoolExecutor(JOBS) as ex:
        for step in range(300):
            frames = SEG * (len(moves) + 1) + 1
            cands = [moves + [k] for k in kinds]

            def judge(c):
                return max(score(play(script(c) + move(then, SEG * len(c)), frames + LOOK)) for then in ('W', 'M'))
            results = list(ex.map(judge, cands))
            best, i = max(zip(results, range(len(cands))), key=lambda r: (r[0], -r[1]))
            moves = cands[i]
            print(step, frames, best, ''.join(moves), file=sys.stderr, flush=True)
            if best[1] == len(ROOMS) - 1:
                break
    if best is None or best[1] < len(ROOMS) - 1:
        return 1
    moves += ['M', 'M']
    print(f'# Stage 3, {ROUTE}: from {START} on NORMAL, seed {SEED}; found by find_stage3_run.py')
    print(f'# (ROUTE={ROUTE}); run it again when a room, the hunter or an enemy of the stage changes.')
    print(f'# moves: {"".join(moves)}')
    for line in script(moves):
        print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main())
