#!/usr/bin/env python3
# Finds an input script that plays stage 1 from the title on NORMAL: the intro skipped, GAME
# START, then rooms 1, 2, 3, back into 2 beyond its wall, 4 to 7, and up to the twin-arm boss's
# hall. A greedy search over short moves (walk and strike, jump and strike, wait, step back),
# each candidate played by the headless game binary from the title; the move that gets the hunter
# furthest along the route without losing a life is kept. The boss fight itself is the script
# found by tests/actors/stage1/data/find_boss_run.py, shifted to the frame the hall is entered.
#
#     BIN=build/release/sixfold python3 tests/playthrough/data/find_playthrough.py > stage1_run.txt
import json
import os
import random
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

BIN = os.path.abspath(os.environ.get('BIN', 'build/release/sixfold'))
SEED = int(os.environ.get('SEED', '1'))
JOBS = int(os.environ.get('JOBS', '4'))
WORK = tempfile.mkdtemp(prefix='playthrough_')
HERE = os.path.dirname(os.path.abspath(__file__))
SEG = 40  # frames per move
# Skip the intro, then GAME START; play begins once the title's countdown has run out.
# START_AT=S:R begins in that room instead (--start), for a stretch of the route on its own;
# GOAL is the index on the route (see route_index) at which the search stops.
START_AT = os.environ.get('START_AT', '')
TITLE = [] if START_AT else ['2 ATTACK', '6 ATTACK']
START = 0 if START_AT else 200
GOAL = int(os.environ.get('GOAL', '8'))
HPW = int(os.environ.get('HPW', '24'))  # how many pixels of way one hit point is worth


def move(kind, t):
    return {
        'R': [f'{t}-{t+SEG-1} RIGHT', f'{t+2} ATTACK', f'{t+22} ATTACK'],
        'J': [f'{t}-{t+SEG-1} RIGHT', f'{t}-{t+14} JUMP', f'{t+4} ATTACK'],
        'H': [f'{t}-{t+14} JUMP', f'{t+4} ATTACK'],
        'A': [f'{t+2} ATTACK', f'{t+22} ATTACK'],
        'L': [f'{t}-{t+SEG-1} LEFT', f'{t+2} ATTACK'],
        'M': [f'{t}-{t+SEG-1} RIGHT'],
        'W': [],
    }[kind]


def script(moves, tail=()):
    lines = list(TITLE)
    for i, kind in enumerate(moves):
        lines += move(kind, START + SEG * i)
    return lines + list(tail)


def route_index(j):
    rec = j['stageRecord']
    stage, room = rec['stage'], rec['room']
    if stage != 1:
        return 10
    wx = rec['cameraX'] + j['actors'][0]['x']
    order = {1: 0, 2: 1, 3: 2, 4: 4, 5: 5, 6: 6, 7: 7, 8: 8}
    idx = order.get(room, 0)
    if room == 2 and wx > 84 * 16:
        idx = 3
    return idx


def play(lines, frames):
    fd, path = tempfile.mkstemp(dir=WORK, suffix='.txt')
    with os.fdopen(fd, 'w') as f:
        f.write('\n'.join(lines) + '\n')
    out = path + '.json'
    start = ['--start', START_AT] if START_AT else []
    subprocess.run([BIN, '--headless'] + start + ['--frames', str(frames), '--seed', str(SEED), '--difficulty', '0',
                    '--input', path, '--dump-state', out], cwd=WORK, capture_output=True)
    with open(out) as f:
        j = json.load(f)
    os.remove(path)
    os.remove(out)
    return j


def score(j):
    rec = j['stageRecord']
    wx = rec['cameraX'] + j['actors'][0]['x']
    return (j['lives'], route_index(j), wx + HPW * j['actors'][0]['hitPoints'])


def main():
    random.seed(SEED)
    moves = list(os.environ.get('PREFIX', ''))  # resume from moves found before
    best = None
    with ThreadPoolExecutor(JOBS) as ex:
        for step in range(400):
            frames = START + SEG * (len(moves) + 1) + 1
            cands = [moves + [k] for k in ('M', 'R', 'J', 'H', 'A', 'L', 'W')]
            results = list(ex.map(lambda c: score(play(script(c), frames)), cands))
            scored = sorted(zip(results, range(len(cands))), reverse=True)
            best, i = scored[0]
            moves = cands[i]
            print(step, frames, best, ''.join(moves), file=sys.stderr, flush=True)
            if best[1] >= GOAL:
                break
    if best is None or best[1] < GOAL:
        return 1
    print(f'# Stage 1 from {"room " + START_AT if START_AT else "the title"} on NORMAL, seed {SEED}: found by '
          'find_playthrough.py;')
    print('# run it again when a room, the hunter or an enemy of the stage changes.')
    print(f'# moves: {"".join(moves)}')
    for line in script(moves):
        print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main())
