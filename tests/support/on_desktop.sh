#!/bin/sh
# Runs a test program on a desktop of its own: a virtual X server with a
# window manager, so windows lose and regain the activation and the focus as a
# desktop gives them (minimising, restoring, another program's window). Needs
# no display of the caller's.
#
#   on_desktop.sh PROGRAM [ARGUMENTS...]
set -eu
if [ -z "${CORVINA_DESKTOP:-}" ]; then
  exec env CORVINA_DESKTOP=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
openbox >/dev/null 2>&1 &
manager=$!
trap 'kill $manager 2>/dev/null || true' EXIT
# The manager is ready once it names itself on the screen's root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ]; then
    echo "on_desktop.sh: the window manager did not start" >&2
    exit 1
  fi
  sleep 0.05
done
QT_QPA_PLATFORM=xcb "$@"
