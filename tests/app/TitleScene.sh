#!/usr/bin/env bash
# `--scene L000Title` runs the start-up, then the title screen, which has no level flow: no error
# line, and the title's start button counts down.
#   TitleScene.sh <moments> <data dir>
moments=$1
data=$2
rm -rf "$data"
out=$("$moments" --headless --scene L000Title --seconds 15 --data-dir "$data" 2>&1)
code=$?
errors=$(grep -E '^\[(Error|Exception)\]' <<<"$out")
if [ $code -ne 0 ] || [ -n "$errors" ]; then
  echo "exit status $code; error lines:"
  echo "$errors"
  exit 1
fi
grep -q "LoadFirstGameLevel: L000Title runs without a level flow" <<<"$out" && grep -q "True - add extra visual effect" <<<"$out" || { echo "the title screen never started"; tail -20 <<<"$out"; exit 1; }
