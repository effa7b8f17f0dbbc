#!/usr/bin/env python3
# Appends the twin-arm boss's fight (tests/actors/stage1/data/boss_run.txt, played from the start
# of the hall) to a script found by find_playthrough.py that ends as the hunter enters the hall:
# the fight's polls are moved on by the frame at which the found script ends.
#
#     python3 tests/playthrough/data/join_boss_run.py found.txt > stage1_run.txt
import re
import sys
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BOSS = os.path.join(HERE, '..', '..', 'actors', 'stage1', 'data', 'boss_run.txt')


def main():
    found = open(sys.argv[1]).read().rstrip('\n').split('\n')
    end = 0
    for line in found:
        m = re.match(r'\s*(\d+)(?:-(\d+))?\s', line)
        if m:
            end = max(end, int(m.group(2) or m.group(1)) + 1)
    shift = int(sys.argv[2]) if len(sys.argv) > 2 else end
    out = list(found)
    out.append(f'# The twin-arm boss, from boss_run.txt, moved on by {shift} polls.')
    for line in open(BOSS).read().split('\n'):
        m = re.match(r'\s*(\d+)(?:-(\d+))?\s+(.*)$', line)
        if not m:
            continue
        a = int(m.group(1)) + shift
        b = int(m.group(2)) + shift if m.group(2) else None
        out.append(f'{a}-{b} {m.group(3)}' if b is not None else f'{a} {m.group(3)}')
    print('\n'.join(out))


if __name__ == '__main__':
    main()
