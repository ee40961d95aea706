#!/usr/bin/env bash
# A script means the same in a window as headless, also on a machine too busy to keep the frame
# rate: the menu script is played headless, then in a window under an X server of the test's own
# with the game held to one core that busy loops share (its frames take longer than a frame's
# time), and the two logs and last pictures must be the same.
#   WindowScriptSameAsHeadless.sh <moments> <script> <work dir>
# Skipped (status 77) without Xvfb or taskset.
moments=$1
script=$2
work=$3
xvfb=/usr/bin/Xvfb
if [ ! -x "$xvfb" ] || ! command -v taskset >/dev/null; then
  echo "Xvfb or taskset is not installed: the window cannot be played"
  exit 77
fi
rm -rf "$work"
mkdir -p "$work"
server=""
busy=()
cleanup() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  [ -n "$server" ] && kill "$server" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

# A screen as large as the largest mode of the headless screen, so that the settings' resolution
# row is given the same modes both ways (it offers the screen's largest).
exec 3>"$work/display"
"$xvfb" -displayfd 3 -screen 0 2560x1440x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
exec 3>&-
for _ in $(seq 150); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=$(head -n1 "$work/display")
if [ -z "$display" ]; then
  echo "Xvfb named no display"
  exit 1
fi

run=(--seed 1 --frames 460 --input "$script")
"$moments" --headless "${run[@]}" --data-dir "$work/headless" --screenshot "$work/headless.png" >"$work/headless.log" 2>&1
headless_code=$?

# The last core, shared by the game (all its threads) and four busy loops: a frame gets a fifth
# of the core at most.
core=$(( $(nproc) - 1 ))
for _ in 1 2 3 4; do
  taskset -c "$core" sh -c 'while :; do :; done' &
  busy+=($!)
done
start=$(date +%s.%N)
DISPLAY=":$display" taskset -c "$core" "$moments" "${run[@]}" --data-dir "$work/window" \
  --screenshot "$work/window.png" >"$work/window.log" 2>&1
window_code=$?
end=$(date +%s.%N)
for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
busy=()

status=0
if [ $headless_code -ne 0 ] || [ $window_code -ne 0 ]; then
  echo "exit status headless $headless_code, window $window_code"
  tail -5 "$work/headless.log" "$work/window.log"
  status=1
fi
grep -q "drawn by the" "$work/window.log" || { echo "the windowed run opened no window"; tail -5 "$work/window.log"; exit 1; }
# The lines only a window has (what draws it, the sound device it did not find), the clock time
# of the start-up's lines and the screenshot's own path aside, the logs are the same.
normal() {
  grep -v -e '^\[Info\] Window [0-9]*x[0-9]* drawn by the ' -e '^\[Info\] No sound device found' \
    -e '^\[Info\] Screenshot written to ' "$1" |
    sed -E 's#[0-9]{2}/[0-9]{2}/[0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}#<time>#'
}
if ! diff <(normal "$work/headless.log") <(normal "$work/window.log") >"$work/log.diff"; then
  echo "the logs differ (< headless, > window):"
  cat "$work/log.diff"
  status=1
fi
if ! cmp -s "$work/headless.png" "$work/window.png"; then
  echo "the last pictures differ: $work/headless.png, $work/window.png"
  status=1
fi
# The window's run was slowed: 460 frames at 60 a second take 7.7 s when kept to the rate.
seconds=$(echo "$end - $start" | bc -l 2>/dev/null || awk "BEGIN{print $end - $start}")
echo "window run: $seconds s for 460 frames"
exit $status
