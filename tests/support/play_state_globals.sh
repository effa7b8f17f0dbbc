#!/usr/bin/env bash
# A saved state holds all of play's state only if play keeps it where the state file looks: in the
# core's globals listed in src/core/save_state.cpp. This check reads the data symbols of the built
# libraries: the actor kinds keep no variables of their own (their state lives in their records and
# the stage's blackboard), and every variable of the core is either saved or named below as not
# being play's state.
#
#     play_state_globals.sh CORE_LIBRARY ACTORS_LIBRARY SAVE_STATE_SOURCE
set -euo pipefail
core=$1 actors=$2 table=$3

# Variables (zero-filled or initialised data) defined in a library; constants (named kSomething)
# and the sanitizers' and the compiler's own entries are left out.
variables() {
  nm -C --defined-only "$1" | awk '$2 ~ /^[bBdD]$/ { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' |
    grep -v -e '__odr_asan' -e '^guard variable' -e '^typeinfo' -e '^vtable' |
    sed -e 's/^.*:://' | grep -v -e '^k[A-Z]' | sort -u
}

status=0
for name in $(variables "$actors"); do
  echo "actor files keep a variable of their own: $name (keep it in the actor's record or" \
       "the stage's blackboard; a saved state would not hold it)"
  status=1
done

# The core's variables that are not play's state: the dispatch tables filled at start, the spare
# record of a refused spawn, the play loop's note of where it stopped, and the player's own
# difficulty that setting.dat keeps while a run plays at another (--difficulty, a resumed state).
not_state="kindTable sceneHooks refusedActor refusedSpawns gPassStarting gStoppedLoop gStoppedAtPassStart gPlayersDifficulty"
for name in $(variables "$core"); do
  case " $not_state " in *" $name "*) continue ;; esac
  case "$name" in actorTable | actorCount) continue ;; esac # saved as the "actors" field
  if ! grep -q "plain(\"[A-Za-z]*\", $name\b" "$table"; then
    echo "the core keeps $name, which a saved state leaves out: add it to kPlainFields in" \
         "src/core/save_state.cpp (or to the list in this check, if it is not play's state)"
    status=1
  fi
done
exit $status
