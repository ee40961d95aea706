#!/usr/bin/env bash
# A small campaign against the saved progress: headless runs started while another program holds
# the store locked (for a moment, and past the open's wait, so that the store is read late while
# the run plays), then runs killed with SIGKILL at random moments of their start-up, play and
# quit. After each, the store must pass its integrity check and hold the player's progress as it
# was (an unlocked achievement, a cleared level, both volumes).
#   KillAndLockCampaign.sh <moments> <work dir> [kills (24)] [seed]
# The moments of the kills are drawn over the length of a whole run as this build and machine
# take it (measured first), so that a slow build (the sanitizers) or a loaded machine still sees
# kills in its play and quit; nothing here depends on how fast a run is.
moments=$1
work=$2
kills=${3:-24}
RANDOM=${4:-126}
data=$work/data
db=$data/settings.db
fail() {
  echo "FAILED: $1"
  [ -f "$work/out.txt" ] && tail -15 "$work/out.txt"
  exit 1
}
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
rm -rf "$work"
mkdir -p "$work"
started=$(now_ms)
"$moments" --headless --seconds 2 --data-dir "$data" >"$work/out.txt" 2>&1 || fail "the first run"
run_ms=$(( $(now_ms) - started ))
[ -s "$db" ] || fail "the first run left no store"

# The player's progress, as the game stores it, with volumes no default has.
sqlite3 "$db" <<'SQL' || fail "cannot seed the store"
INSERT OR REPLACE INTO prefs VALUES ('AchievementStatusMap', 'string',
  '{"L001_A0":{"key":"L001_A0","progress":100.0,"lastProgressUpdate":0,"achieved":true}}');
INSERT OR REPLACE INTO prefs VALUES ('LevelStatusMap', 'string',
  '{"10001":{"levelIndex":10001,"isCleared":true,"isStarted":true,"lastPlayed":"2026-12-30T07:05:09+01:00"}}');
SQL
volumes=$(sqlite3 "$db" "SELECT key FROM prefs WHERE key LIKE '%olume%' AND kind = 'float' ORDER BY key")
[ -n "$volumes" ] || fail "the first run stored no volume"
for key in $volumes; do sqlite3 "$db" "UPDATE prefs SET value = 0.3125 WHERE key = '$key'"; done

check() {
  local what=$1
  [ "$(sqlite3 "$db" 'PRAGMA integrity_check')" = ok ] || fail "$what: the store is damaged"
  [ "$(sqlite3 "$db" "SELECT json_extract(value, '\$.L001_A0.achieved') FROM prefs WHERE key = 'AchievementStatusMap'")" = 1 ] ||
    fail "$what: the unlock of L001_A0 is lost"
  [ "$(sqlite3 "$db" "SELECT json_extract(value, '\$.\"10001\".isCleared') FROM prefs WHERE key = 'LevelStatusMap'")" = 1 ] ||
    fail "$what: the cleared level 10001 is lost"
  for key in $volumes; do
    [ "$(sqlite3 "$db" "SELECT value FROM prefs WHERE key = '$key'")" = 0.3125 ] || fail "$what: the volume $key is lost"
  done
  ls "$data" | grep -q 'corrupt-' && fail "$what: a store was moved aside"
  return 0
}
check "the seeded store"

# Another program holds the store locked (EXCLUSIVE) from before the run starts until the file
# "release" appears; "held" tells that it holds the lock.
lock_store() {
  rm -f "$work/held" "$work/release"
  printf 'touch "%s/held"\nwhile [ ! -e "%s/release" ]; do sleep 0.05; done\n' "$work" "$work" >"$work/hold.sh"
  sqlite3 "$db" "BEGIN EXCLUSIVE;" ".system sh $work/hold.sh" "ROLLBACK;" >/dev/null 2>&1 &
  locker=$!
  local tries=0
  until [ -e "$work/held" ]; do
    tries=$((tries + 1))
    [ $tries -gt 600 ] && fail "the lock holder never took the lock"
    sleep 0.05
  done
}
unlock_store() {
  touch "$work/release"
  wait $locker
}

# Locks of 0.5 s to 2.5 s from the launch: the open waits for them and reads the store first.
for hold in 0.5 1.5 2.5; do
  lock_store
  "$moments" --headless --seconds 4 --data-dir "$data" >"$work/out.txt" 2>&1 &
  pid=$!
  sleep $hold
  unlock_store
  wait $pid || fail "a run under a lock of $hold s"
  check "a lock of $hold s at start-up"
done

# A lock held past the open's wait: the run plays on while the store is unread (it says so), the
# lock goes a second later, and the run (without a frame limit) is stopped once it has read the
# store: what the store held joins what the run set meanwhile. Each step waits for what the run
# logs, never for a length of time, so that a slow run is only slow.
wait_for_line() {  # wait_for_line TEXT WHAT: until the run logs TEXT (at most 2 minutes)
  local tries=0
  until grep -q "$1" "$work/out.txt"; do
    tries=$((tries + 1))
    if [ $tries -gt 2400 ] || ! kill -0 $pid 2>/dev/null; then
      [ -e "$work/release" ] || unlock_store
      kill -9 $pid 2>/dev/null
      wait $pid
      fail "a run under a lock past the open's wait: $2"
    fi
    sleep 0.05
  done
}
lock_store
"$moments" --headless --data-dir "$data" >"$work/out.txt" 2>&1 &
pid=$!
wait_for_line "is locked by another program" "it never said the store is locked"
sleep 1
unlock_store
wait_for_line "now that it is free" "it never read the store"
sleep 0.5
kill -s TERM $pid
tries=0
while kill -0 $pid 2>/dev/null; do
  tries=$((tries + 1))
  if [ $tries -gt 1200 ]; then
    kill -9 $pid
    wait $pid
    fail "a run under a lock past the open's wait still ran a minute after SIGTERM"
  fi
  sleep 0.05
done
wait $pid || fail "a run under a lock past the open's wait did not quit as asked"
check "a lock past the open's wait"

# Kills at random moments over the length of a run: runs without a frame limit (start-up and
# play), and runs that quit by themselves after two seconds of game time (the quit and its save).
span=$(( run_ms + run_ms / 10 ))
inside=0
for ((n = 1; n <= kills; n++)); do
  if ((n % 2)); then
    "$moments" --headless --data-dir "$data" >"$work/out.txt" 2>&1 &
  else
    "$moments" --headless --seconds 2 --data-dir "$data" >"$work/out.txt" 2>&1 &
  fi
  pid=$!
  at=$(( (RANDOM * 32768 + RANDOM) % span ))
  sleep "$((at / 1000)).$(printf '%03d' $((at % 1000)))"
  kill -9 $pid 2>/dev/null && inside=$((inside + 1))
  wait $pid 2>/dev/null
  check "kill $n (after $at ms)"
done
echo "$kills kills over runs of $run_ms ms ($inside landed in a run), 4 locks at start-up: nothing lost, no store damaged"
