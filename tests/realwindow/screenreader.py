#!/usr/bin/env python3
"""Reads and presses Settings through the desktop accessibility bus, as a screen reader does.

Usage: screenreader.py <Settings binary>. Exits 0 when every check passes.
"""
import os
import subprocess
import sys
import time

import pyatspi

failures = []


def check(condition, what):
    print(("PASS: " if condition else "FAIL: ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def wait_for(predicate, seconds=15.0):
    end = time.time() + seconds
    while time.time() < end:
        try:
            value = predicate()
        except Exception:  # the tree changes under our feet while windows come and go
            value = None
        if value:
            return value
        time.sleep(0.2)
    return None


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


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def popup_showing(app):
    return [d for d in find_all(app, pyatspi.ROLE_DIALOG, "DIO Headers") if showing(d)]


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == "press":
            action.doAction(i)
            return True
    return False


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)
    time.sleep(0.5)


def activate(window):
    # The window manager may refuse while the window is still being mapped: ask again.
    for _ in range(20):
        if subprocess.run(["xdotool", "windowactivate", "--sync", window], stderr=subprocess.DEVNULL).returncode == 0:
            time.sleep(0.5)
            return True
        time.sleep(0.3)
    return False


def main():
    program = sys.argv[1]
    settings = subprocess.Popen([program])
    try:
        window = subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--onlyvisible", "--name", "^Setup$"],
                                capture_output=True, text=True).stdout.split()
        if not check(bool(window), "the Setup window appears"):
            return 1
        window = window[0]
        # Away from the highlights, so that no popup opens under the pointer.
        xdotool("mousemove", "5", "5")
        check(activate(window), "the Setup window becomes active")

        app = wait_for(lambda: application(settings.pid), 30)
        if not check(app is not None, "Settings is on the accessibility bus"):
            return 1
        buttons = wait_for(lambda: find_all(app, pyatspi.ROLE_PUSH_BUTTON, "DIO Headers"))
        check(buttons is not None and len(buttons) == 3, "three buttons named DIO Headers")
        graphics = find_all(app, pyatspi.ROLE_IMAGE)
        check(any(g.name for g in graphics), "the board image is a named graphic: %s"
              % [g.name for g in graphics])
        if not buttons:
            return 1
        check(any("50 pin headers" in (b.description or "") for b in buttons),
              "the buttons are described by their info panel's text")

        # Pressing one opens the group's popup, pinned.
        check(press(buttons[1]), "the button has a press action")
        popups = wait_for(lambda: popup_showing(app))
        check(bool(popups), "pressing opens the DIO Headers popup")
        check(wait_for(lambda: buttons[1].getState().contains(pyatspi.STATE_PRESSED)) is not None,
              "the pressed button reads as pressed while its popup is pinned")
        time.sleep(1)
        check(bool(popup_showing(app)), "the popup stays (it is pinned)")

        # Escape in the popup closes it.
        xdotool("key", "Escape")
        check(wait_for(lambda: not popup_showing(app)) is not None, "Escape in the popup closes it")
        check(wait_for(lambda: any(b.getState().contains(pyatspi.STATE_FOCUSED) for b in buttons)) is not None,
              "the focus is back on a highlight")

        # Tab, then Return, from the main window.
        check(activate(window), "the Setup window is active again")
        xdotool("key", "Tab")
        check(wait_for(lambda: any(b.getState().contains(pyatspi.STATE_FOCUSED) for b in buttons)) is not None,
              "Tab focuses a highlight")
        shot = os.environ.get("SCREENREADER_SHOT")
        if shot:
            subprocess.run([shot, "focus"], check=False)
        xdotool("key", "Return")
        check(wait_for(lambda: popup_showing(app)) is not None, "Tab then Return opens the popup")
        if shot:
            subprocess.run([shot, "popup"], check=False)
        xdotool("key", "Escape")
        check(wait_for(lambda: not popup_showing(app)) is not None, "Escape closes it again")
    finally:
        settings.terminate()
        try:
            settings.wait(10)
        except subprocess.TimeoutExpired:
            settings.kill()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
