#!/usr/bin/env bash
# A headless run without a frame limit, sent SIGINT (Ctrl+C) or SIGTERM once the start menu plays,
# quits as the game's own quit does: exit status 0, the quit named in the log, the settings store
# saved in its data dir. Such a run (nobody scripts or limits it: somebody playing without a
# display) keeps its frames to the frame rate instead of spinning a core, and says once how to
# quit; the SIGINT run has no display at all, the SIGTERM one asks for --headless.
#   StopSignals.sh <moments> <work dir>
moments=$1
work=$2
fail() {
  echo "$1: $2"
  [ -f "$work/$1/out.txt" ] && tail -20 "$work/$1/out.txt"
  exit 1
}
for sig in INT TERM; do
  dir=$work/$sig
  rm -rf "$dir"
  mkdir -p "$dir"
  if [ $sig = INT ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY "$moments" --data-dir "$dir/data" >"$dir/out.txt" 2>&1 &
    told="There is no display (DISPLAY is not set): the game runs without a window, at its frame rate. Press Ctrl+C to quit."
  else
    "$moments" --headless --data-dir "$dir/data" >"$dir/out.txt" 2>&1 &
    told="Headless: the game runs without a window, at its frame rate. Press Ctrl+C to quit."
  fi
  pid=$!
  tries=0
  until grep -q "enter Introduction" "$dir/out.txt"; do
    tries=$((tries + 1))
    if [ $tries -gt 1800 ] || ! kill -0 $pid 2>/dev/null; then
      kill -9 $pid 2>/dev/null
      fail $sig "the start menu never came"
    fi
    sleep 0.1
  done
  # Two seconds at the start menu: a run that kept to 60 frames a second uses a fraction of that
  # in processor time, one that spun used all of it.
  ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
  before=$(ticks)
  sleep 2
  used=$(( $(ticks) - before ))
  hz=$(getconf CLK_TCK)
  if [ $used -gt $(( hz * 3 / 2 )) ]; then
    kill -9 $pid 2>/dev/null
    fail $sig "the idle start menu took $used of $((hz * 2)) clock ticks in 2 s: it spins"
  fi
  kill -s $sig $pid
  # A run that ignores the signal is stopped after 60 s and fails the test.
  tries=0
  while kill -0 $pid 2>/dev/null && [ $tries -lt 600 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  if [ $tries -ge 600 ]; then
    kill -9 $pid 2>/dev/null
    wait $pid
    fail $sig "still running 60 s after the signal"
  fi
  wait $pid
  code=$?
  [ $code -eq 0 ] || fail $sig "exit status $code, expected 0"
  grep -q "^\[Info\] Quitting on SIG$sig$" "$dir/out.txt" || fail $sig "no line 'Quitting on SIG$sig'"
  [ "$(grep -cxF "[Info] $told" "$dir/out.txt")" = 1 ] || fail $sig "not said once: $told"
  [ -s "$dir/data/settings.db" ] || fail $sig "no settings store in $dir/data"
  rows=$(sqlite3 "$dir/data/settings.db" "select count(*) from prefs") || fail $sig "the store does not read"
  [ "$rows" -gt 0 ] || fail $sig "the store holds no setting"
  echo "SIG$sig: exit 0, $rows settings saved, $used clock ticks in 2 s at the start menu"
done
