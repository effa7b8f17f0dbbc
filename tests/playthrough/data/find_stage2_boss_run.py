#!/usr/bin/env python3
# Finds an input script that plays STAGE 2C on NORMAL: the flooded hall (room 8) from its start,
# across its breaches to the pier, the drawbridge, the mimic boss beaten, the stage-clear item
# taken, the tally and the route map. A greedy search over short moves (walk and strike, jump
# and strike, strike in place, crouch and strike, throw the sub-weapon, wait, step back), each candidate played by the
# headless game binary from the room's start; the move that gets the hunter furthest (along the
# hall, then the boss's hit points down, then the item) without losing a life is kept.
#
#     BIN=build/release/sixfold python3 tests/playthrough/data/find_stage2_boss_run.py > stage2_boss_run.txt
#
# RUN=FILE AT=N LIVES=L plays FILE from --start 2:1 first, a run that enters the hall at poll N with
# L lives, and searches from the state it arrives in.
import json
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

BIN = os.path.abspath(os.environ.get('BIN', 'build/release/sixfold'))
SEED = int(os.environ.get('SEED', '1'))
JOBS = int(os.environ.get('JOBS', '4'))
WORK = tempfile.mkdtemp(prefix='playthrough_')
SEG = 40  # frames per move
HPW = int(os.environ.get('HPW', '40'))  # how many pixels of way one hit point is worth
BACK = int(os.environ.get('BACK', '3'))  # how many moves to step back when a life is lost
RUN = os.environ.get('RUN', '')  # a run from --start 2:1 that enters the hall at poll AT
AT = int(os.environ.get('AT', '0'))
LIVES = int(os.environ.get('LIVES', '3'))
KINDS = ('M', 'R', 'J', 'H', 'A', 'C', 'L', 'K', 'S', 'T', 'W')


def move(kind, t):
    return {
        'R': [f'{t}-{t+SEG-1} RIGHT', f'{t+2} ATTACK', f'{t+22} ATTACK'],
        'J': [f'{t}-{t+SEG-1} RIGHT', f'{t}-{t+14} JUMP', f'{t+4} ATTACK'],
        'H': [f'{t}-{t+14} JUMP', f'{t+4} ATTACK'],
        'A': [f'{t+2} ATTACK', f'{t+22} ATTACK'],
        'C': [f'{t}-{t+SEG-1} DOWN', f'{t+2} ATTACK', f'{t+22} ATTACK'],
        'L': [f'{t}-{t+SEG-1} LEFT', f'{t+2} ATTACK'],
        'K': [f'{t}-{t+14} JUMP', f'{t}-{t+SEG-1} LEFT', f'{t+4} ATTACK'],
        'S': [f'{t+2} SUB', f'{t+22} ATTACK'],
        'T': [f'{t}-{t+14} JUMP', f'{t+4} SUB'],
        'M': [f'{t}-{t+SEG-1} RIGHT'],
        'W': [],
    }[kind]


def script(moves):
    lines = []
    for i, kind in enumerate(moves):
        lines += move(kind, AT + SEG * i)
    return lines


PREFIX_LINES = open(RUN).read() if RUN else ''


def play(lines, frames):
    fd, path = tempfile.mkstemp(dir=WORK, suffix='.txt')
    with os.fdopen(fd, 'w') as f:
        f.write(PREFIX_LINES + '\n'.join(lines) + '\n')
    out = path + '.json'
    start = '2:1' if RUN else '2:8'
    subprocess.run([BIN, '--headless', '--start', start, '--frames', str(AT + frames), '--seed', str(SEED),
                    '--difficulty', '0', '--input', path, '--dump-state', out], cwd=WORK, capture_output=True)
    with open(out) as f:
        j = json.load(f)
    os.remove(path)
    os.remove(out)
    return j


def progress(j):
    rec = j['stageRecord']
    if rec['stage'] != 2 or j['sceneRequest'] != 0:
        return 20000
    kinds = [a['kindName'] for a in j['actors']]
    if 'StageClearTally' in kinds:
        return 15000
    if j['bossMaxHp'] == 80 and 'MimicBoss' not in kinds and j['bossHp'] <= 0:
        # The boss is gone: the stage-clear item waits to be taken.
        items = [a for a in j['actors'] if a['kindName'] == 'ItemPickup']
        near = min((abs(a['x'] - j['actors'][0]['x']) for a in items), default=320)
        return 12000 - near
    if 'MimicBoss' in kinds:
        return 6000 + 50 * (80 - j['bossHp'])
    return rec['cameraX'] + j['actors'][0]['x']


def score(j):
    # The longer lash and hearts for the sub-weapon are worth a detour.
    gear = 400 * j['lashLevel'] + 10 * j['hearts']
    return (j['lives'], progress(j) + HPW * j['actors'][0]['hitPoints'] + gear)


def main():
    moves = list(os.environ.get('PREFIX', ''))  # resume from moves found before
    goal = 20000
    best = None
    # For each move kept, the other candidates of its step, best first: when every candidate of a
    # step loses a life, the search steps back and takes the next best move a few steps earlier.
    options = [[] for _ in moves]
    with ThreadPoolExecutor(JOBS) as ex:
        for step in range(1500):
            frames = SEG * (len(moves) + 1) + 1
            cands = [moves + [k] for k in KINDS]
            results = list(ex.map(lambda c: score(play(script(c), frames)), cands))
            scored = sorted(zip(results, range(len(cands))), reverse=True)
            lives = scored[0][0][0]
            if moves and lives < LIVES:
                # Step back to the latest step that still has an untried alternative.
                back = min(len(moves), BACK)
                del moves[-back:], options[-back:]
                while moves and not options[-1]:
                    moves.pop(), options.pop()
                if not options:
                    return 1
                moves[-1] = options[-1].pop(0)
                print(step, 'back to', len(moves), ''.join(moves), file=sys.stderr, flush=True)
                continue
            best, i = scored[0]
            moves = cands[i]
            options.append([cands[j][-1] for r, j in scored[1:] if r[0] == LIVES][:3])
            print(step, frames, best, ''.join(moves), file=sys.stderr, flush=True)
            if best[1] >= goal:
                break
    if best is None or best[1] < goal:
        return 1
    print(f'# STAGE 2C on NORMAL, seed {SEED}: found by find_stage2_boss_run.py;')
    print('# run it again when the flooded hall, the hunter, the leapers or the mimic boss change.')
    print(f'# moves: {"".join(moves)}')
    for line in script(moves):
        print(line)
    return 0


if __name__ == '__main__':
    sys.exit(main())
