#!/usr/bin/env python3
"""Starts a card program and reads, as a screen reader does on the desktop accessibility bus,
what it tells the user about the installed cards: the title line of its main window and the
lines of its installed-cards window. Prints "title: ..." and one "card: ..." per line, then one
"window: ..." per window the program shows, by its caption, and ends the program.

Usage: read-installed-cards.py <program> <caption of the installed-cards window> [<argument>...]
The arguments go to the program. Exits 1 when the program does not show both within a minute.
"""
import os
import subprocess
import sys

# The accessibility-bus helpers the real-window checks use.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "realwindow"))
from screenreader import application, wait_for, walk  # noqa: E402

import pyatspi  # noqa: E402


def title_line(app):
    for node in walk(app):
        if node.getRole() == pyatspi.ROLE_LABEL and node.name and (
                node.name.endswith("Settings Program") or node.name.endswith("Found")):
            return node.name
    return None


def card_lines(app, caption):
    for window in walk(app):
        if window.name != caption:
            continue
        for node in walk(window):
            if node.getRole() == pyatspi.ROLE_TEXT:
                text = node.queryText()
                content = text.getText(0, text.characterCount)
                if content:
                    return content.splitlines()
    return None


def main():
    program, caption, arguments = sys.argv[1], sys.argv[2], sys.argv[3:]
    process = subprocess.Popen([program] + arguments)
    try:
        app = wait_for(lambda: application(process.pid))
        if app is None:
            print("the program did not appear on the accessibility bus", file=sys.stderr)
            return 1
        title = wait_for(lambda: title_line(app))
        cards = wait_for(lambda: card_lines(app, caption))
        if title is None or cards is None:
            print("no title line or no installed-cards window", file=sys.stderr)
            return 1
        print("title: " + title)
        for line in cards:
            print("card: " + line)
        for window in app:
            if window is not None and window.name:
                print("window: " + window.name)
        return 0
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()


if __name__ == "__main__":
    sys.exit(main())
