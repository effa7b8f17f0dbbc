#!/usr/bin/env python3
# Extends the one-run script of stage 2 (stage2_run.txt, played from --start 2:1) through the rope
# boss's fight in room 6, from the state the run really arrives in (hit points, hearts, random
# numbers), which a fresh --start 2:6 does not give. A greedy search over pairs of short moves (walk, jump
# and strike in place, to the left or to the right, wait), each candidate played by the headless
# game binary from the start of the stage; the move that takes the most of the boss's hit points,
# keeps the most lives and hit points is kept. Before the boss comes in, walking left is progress.
# The run may lose a life here, never the game.
#
#     BIN=build/release/sixfold START=7098 python3 tests/playthrough/data/find_stage2_run.py \
#         tests/playthrough/data/stage2_run.txt > found.txt
import json
import os
import re
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

BIN = os.path.abspath(os.environ.get('BIN', 'build/release/sixfold'))
SEED = int(os.environ.get('SEED', '1'))
JOBS = int(os.environ.get('JOBS', '4'))
START = int(os.environ.get('START', '7098'))  # the poll at which the run enters the shaft
WORK = tempfile.mkdtemp(prefix='playthrough_')
SEG = 30  # frames per move
KINDS = ('H', 'J', 'K', 'L', 'R', 'W')


def move(kind, t):
    return {
        'H': [f'{t}-{t+12} JUMP', f'{t+6} ATTACK'],
        'J': [f'{t}-{t+12} JUMP', f'{t}-{t+10} RIGHT', f'{t+6} ATTACK'],
        'K': [f'{t}-{t+12} JUMP', f'{t}-{t+10} LEFT', f'{t+6} ATTACK'],
        'L': [f'{t}-{t+19} LEFT'],
        'R': [f'{t}-{t+19} RIGHT'],
        'A': [f'{t+1} ATTACK'],
        'W': [],
    }[kind]


def script(prefix, moves):
    lines = list(prefix)
    for i, kind in enumerate(moves):
        lines += move(kind, START + SEG * i)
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
    boss = [a for a in j['actors'] if a['kindName'] == 'RopeMidBoss']
    player = j['actors'][0]
    if j['lives'] <= 0 or j['stageRecord']['room'] != 6:
        return (-1, 0, 0)
    if not boss:
        return (1, j['lives'], 0)
    hp = boss[0]['hitPoints']
    walk = -abs(player['x'] - 170)
    return (0, j['lives'], 50 * (32 - hp) + 40 * player['hitPoints'] + walk)


def main():
    prefix = [l for l in open(sys.argv[1]).read().split('\n')
              if not re.match(r'\s*(\d+)', l) or int(re.match(r'\s*(\d+)', l).group(1)) < START]
    moves = list(os.environ.get('PREFIX', ''))
    with ThreadPoolExecutor(JOBS) as ex:
        for step in range(200):
            frames = START + SEG * (len(moves) + 2) + 1
            cands = [moves + [k, l] for k in KINDS for l in KINDS]
            results = list(ex.map(lambda c: score(play(script(prefix, c), frames)), cands))
            best, i = max(zip(results, range(len(cands))))
            moves = cands[i]
            print(step, frames, best, ''.join(moves), file=sys.stderr, flush=True)
            if best[0] == 1:
                break
    print(f'# The rope boss, from the state the run arrives in: found by find_stage2_run.py (moves {"".join(moves)}).')
    for line in script([], moves):
        print(line)
    return 0 if best[0] == 1 else 1


if __name__ == '__main__':
    sys.exit(main())
