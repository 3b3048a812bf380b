# The desktop accessibility bus for the checks that read programs as a screen reader does.
# Sourced; then
#   with_accessibility_bus COMMAND [ARGUMENTS...]
# runs the command in a session bus of its own with the accessibility bus up and Qt programs
# speaking on it, and returns its status. The tools it needs are installed first where they
# are missing. Run inside run-with-display.sh, which provides the display.

accessibility_bus_script=$(readlink -f "${BASH_SOURCE[0]}")
# Seconds the accessibility bus may take to come up, by the clock, on a machine whose every
# core is busy with something else.
accessibility_bus_patience=60

accessibility_tools() {
  # Debian's python3-pyatspi belongs to the system's Python, whatever python3 is first on the path.
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null && [ -x /usr/libexec/at-spi-bus-launcher ] \
    && command -v dbus-run-session >/dev/null && command -v dbus-send >/dev/null && return 0
  bash "$(dirname "$accessibility_bus_script")/../../scripts/install-deps.sh" test
}

with_accessibility_bus() {
  accessibility_tools || {
    echo "with_accessibility_bus: the accessibility bus tools could not be installed" >&2
    return 1
  }
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 dbus-run-session -- \
    bash -c 'source "$0" && accessibility_bus_inside_session "$@"' "$accessibility_bus_script" "$@"
}

# Inside the session bus: starts the accessibility bus, waits until it answers, runs the command.
accessibility_bus_inside_session() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
  local launcher=$!
  local deadline=$((SECONDS + accessibility_bus_patience))
  until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
          >/dev/null 2>&1; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "with_accessibility_bus: the accessibility bus did not answer within $accessibility_bus_patience s" >&2
      kill "$launcher" 2>/dev/null
      return 1
    fi
    sleep 0.1
  done
  "$@"
  local status=$?
  kill "$launcher" 2>/dev/null
  return $status
}
