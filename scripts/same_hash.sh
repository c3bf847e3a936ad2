#!/usr/bin/env bash
# Plays one script twice with the same seed and checks that both end in the same state.
# usage: same_hash.sh PLAYTEST SCRIPT [playtest options...]
set -u
playtest=$1; script=$2; shift 2
a=$("$playtest" "$@" "$script" | grep '^state_hash') || { echo "first run failed"; exit 1; }
b=$("$playtest" "$@" "$script" | grep '^state_hash') || { echo "second run failed"; exit 1; }
echo "first:  $a"
echo "second: $b"
[ -n "$a" ] && [ "$a" = "$b" ]
