#!/usr/bin/env bash
# A headless run without a frame limit, sent SIGINT (Ctrl+C) or SIGTERM once the start menu plays,
# quits as the game's own quit does: exit status 0, the quit named in the log, the settings store
# saved in its data dir.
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
  "$moments" --headless --data-dir "$dir/data" >"$dir/out.txt" 2>&1 &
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
  [ -s "$dir/data/settings.db" ] || fail $sig "no settings store in $dir/data"
  rows=$(sqlite3 "$dir/data/settings.db" "select count(*) from prefs") || fail $sig "the store does not read"
  [ "$rows" -gt 0 ] || fail $sig "the store holds no setting"
  echo "SIG$sig: exit 0, $rows settings saved"
done
