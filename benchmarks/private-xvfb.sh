# shellcheck shell=bash
# Sourced by the benchmark scripts: start_private_xvfb DIR starts an Xvfb on
# a display it picks itself, exports DISPLAY and sets xvfb_pid, whose
# process the caller ends. DIR is a scratch folder for the display number.
start_private_xvfb() {
  # Xvfb writes the number of the display it took once it is ready.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$1/display" >/dev/null 2>&1 &
  # shellcheck disable=SC2034 # read by the caller
  xvfb_pid=$!
  for _ in $(seq 100); do
    if grep -q . "$1/display"; then break; fi
    sleep 0.1
  done
  DISPLAY=:$(head -n 1 "$1/display")
  export DISPLAY
}
