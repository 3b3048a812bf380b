#!/usr/bin/env python3
"""Reads and presses the card programs through the desktop accessibility bus, as a screen reader does.

Usage: screenreader.py <Settings binary> [<AnalogSettings binary>]. Exits 0 when every check
passes. Every step waits for the state it needs on the bus or on the display, never for a fixed
time.
"""
import os
import subprocess
import sys
import time

import pyatspi

failures = []
# Seconds any one state may take to come on a machine whose every core is busy.
PATIENCE = 60.0


def check(condition, what):
    print(("PASS: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def wait_for(predicate, seconds=PATIENCE):
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = predicate()
        except Exception:  # the tree changes under our feet while windows come and go
            value = None
        if value:
            return value
        time.sleep(0.1)
    return None


def wait_until(fetch, holds, seconds=PATIENCE):
    """Fetches the value again until holds(value) is true or the time is up, and returns the
    last value fetched (None when fetching failed), so that a failure shows what was there."""
    end = time.time() + seconds
    while True:
        try:
            value = fetch()
            if holds(value):
                return value
        except Exception:  # the tree changes under our feet while windows come and go
            value = None
        if time.time() >= end:
            return value
        time.sleep(0.1)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find_all(root, role, name=None):
    return [n for n in walk(root) if n.getRole() == role and (name is None or n.name == name)]


def has_state(node, state):
    return node.getState().contains(state)


def showing(node):
    return has_state(node, pyatspi.STATE_SHOWING)


def showing_dialogs(app, name):
    return [d for d in find_all(app, pyatspi.ROLE_DIALOG, name) if showing(d)]


def menu_open(app):
    return [m for m in walk(app) if m.getRole() in (pyatspi.ROLE_MENU, pyatspi.ROLE_POPUP_MENU) and showing(m)]


def focused_in(root):
    return next((n for n in walk(root) if has_state(n, pyatspi.STATE_FOCUSED)), None)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            action.doAction(i)
            return True
    return False


def xdotool(*args):
    return subprocess.run(["xdotool", *args], stderr=subprocess.DEVNULL).returncode == 0


def active_window():
    return subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True).stdout.strip()


def activate(window):
    # The window manager may refuse while the window is still being mapped: ask again until the
    # window is the active one.
    return wait_for(lambda: xdotool("windowactivate", "--sync", window) and active_window() == window) is not None


def start(program, title):
    """Starts the program, waits for its main window and its entry on the bus."""
    process = subprocess.Popen([program])
    window = subprocess.run(["timeout", str(int(PATIENCE)), "xdotool", "search", "--all", "--sync", "--onlyvisible",
                             "--pid", str(process.pid), "--name", "^%s$" % title],
                            capture_output=True, text=True).stdout.split()
    app = wait_for(lambda: application(process.pid)) if window else None
    return process, (window[0] if window else None), app


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()


def settings_checks(program):
    settings, window, app = start(program, "Setup")
    try:
        if not check(window is not None, "the Setup window appears"):
            return
        if not check(app is not None, "Settings is on the accessibility bus"):
            return
        check(app.name == "Settings", "the program is announced by its name: %s" % app.name)
        # Away from the highlights, so that no popup opens under the pointer.
        xdotool("mousemove", "5", "5")
        help_windows = wait_for(lambda: showing_dialogs(app, "Instructions for Settings utility"))
        check(help_windows is not None, "the help window is a dialog named by its caption")
        check(activate(window), "the Setup window becomes active")

        names = ["DIO Headers, %d of 3" % n for n in (1, 2, 3)]
        buttons = wait_until(lambda: [b for b in find_all(app, pyatspi.ROLE_PUSH_BUTTON) if b.name in names],
                             lambda found: sorted(b.name for b in found) == names)
        check(buttons is not None and sorted(b.name for b in buttons) == names,
              "the three linked highlights are buttons told apart: %s" % [b.name for b in buttons or []])
        graphics = wait_until(lambda: [g.name for g in find_all(app, pyatspi.ROLE_IMAGE)], any)
        check(any(graphics or []), "the board image is a named graphic: %s" % graphics)
        if not buttons:
            return
        check(wait_for(lambda: any("50 pin headers" in (b.description or "") for b in buttons)) is not None,
              "the buttons are described by their info panel's text")

        # Pressing one opens the group's popup, pinned, with the focus on a named control.
        check(press(buttons[1]), "the button has a press action")
        popups = wait_for(lambda: showing_dialogs(app, "DIO Headers"))
        check(bool(popups), "pressing opens the DIO Headers popup")
        check(wait_for(lambda: buttons[1].getState().contains(pyatspi.STATE_PRESSED)) is not None,
              "the pressed button reads as pressed while its popup is pinned")
        if popups:
            popup = popups[0]
            check(wait_for(lambda: "50 pin headers" in (popup.description or "")) is not None,
                  "the popup's text is read as its description")
            first = wait_for(lambda: focused_in(popup))
            check(first is not None and first.name == "DIO Headers" and "50 pin headers" in (first.description or ""),
                  "the popup's first focus is its info panel, named by the title and described by the text: %s"
                  % (first.name if first else None))

        # Escape in the popup closes it.
        check(wait_for(lambda: has_state(popups[0], pyatspi.STATE_ACTIVE)) is not None, "the popup is active")
        xdotool("key", "Escape")
        check(wait_for(lambda: not showing_dialogs(app, "DIO Headers")) is not None, "Escape in the popup closes it")
        check(wait_for(lambda: any(has_state(b, pyatspi.STATE_FOCUSED) for b in buttons)) is not None,
              "the focus is back on a highlight")

        # Tab, then Return, from the main window.
        check(activate(window), "the Setup window is active again")
        xdotool("key", "Tab")
        check(wait_for(lambda: any(has_state(b, pyatspi.STATE_FOCUSED) for b in buttons)) is not None,
              "Tab focuses a highlight")
        shot = os.environ.get("SCREENREADER_SHOT")
        if shot:
            subprocess.run([shot, "focus"], check=False)
        xdotool("key", "Return")
        check(wait_for(lambda: showing_dialogs(app, "DIO Headers")) is not None, "Tab then Return opens the popup")
        if shot:
            subprocess.run([shot, "popup"], check=False)
        xdotool("key", "Escape")
        check(wait_for(lambda: not showing_dialogs(app, "DIO Headers")) is not None, "Escape closes it again")

        # Help > Technical Support.
        check(activate(window), "the Setup window is active for the Help menu")
        xdotool("key", "alt+h")
        check(wait_for(lambda: menu_open(app)) is not None,
              "Alt+H opens the Help menu")
        xdotool("key", "t")
        check(wait_for(lambda: showing_dialogs(app, "Technical Support")) is not None,
              "the support window is a dialog named by its caption")
    finally:
        stop(settings)


def analogsettings_checks(program):
    analog, window, app = start(program, "NVA-1616 Setup")
    try:
        if not check(window is not None and app is not None, "AnalogSettings is on screen and on the bus"):
            return
        check(app.name == "AnalogSettings", "the program is announced by its name: %s" % app.name)
        check(wait_for(lambda: showing_dialogs(app, "NVA-1616 Cards installed")) is not None,
              "the installed-cards window is a dialog named by its caption")
        xdotool("mousemove", "5", "5")
        # Calibration > A/D Calibration opens the popup with the list of readings.
        check(activate(window), "the NVA-1616 Setup window becomes active")
        xdotool("key", "alt+c")
        check(wait_for(lambda: menu_open(app)) is not None,
              "Alt+C opens the Calibration menu")
        xdotool("key", "a")
        lists = wait_for(lambda: [item for item in find_all(app, pyatspi.ROLE_LIST) if showing(item)])
        check(lists is not None and all(item.name for item in lists),
              "the calibration list has a name: %s" % [item.name for item in lists or []])
    finally:
        stop(analog)


def main():
    settings_checks(sys.argv[1])
    if len(sys.argv) > 2:
        analogsettings_checks(sys.argv[2])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
