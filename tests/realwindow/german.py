#!/usr/bin/env python3
"""Starts Settings in German, as a desktop with LANGUAGE=de and LANG=de_DE.UTF-8 starts it, and
reads through the desktop accessibility bus what it shows: the menu bar, the header buttons and
the help window with its document in German. Then Ctrl+Q ends it with status 0.

Usage: german.py <Settings binary>. Exits 0 when every check passes.
"""
import os
import subprocess
import sys

import pyatspi

from screenreader import PATIENCE, activate, application, check, failures, find_all, showing, wait_for, wait_until, walk


def text_of(node):
    text = node.queryText()
    return text.getText(0, text.characterCount)


def main():
    environment = dict(os.environ, LANGUAGE="de", LANG="de_DE.UTF-8")
    environment.pop("LC_ALL", None)
    environment.pop("LC_MESSAGES", None)
    settings = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        window = subprocess.run(["timeout", str(int(PATIENCE)), "xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "^Einrichtung$"], capture_output=True, text=True).stdout.split()
        if not check(bool(window), "the window is captioned Einrichtung"):
            return 1
        subprocess.run(["xdotool", "mousemove", "5", "5"], check=True)
        app = wait_for(lambda: application(settings.pid))
        if not check(app is not None, "Settings is on the accessibility bus"):
            return 1
        menus = ["Datei", "Ansicht", "Optionen", "Hilfe"]
        names = wait_until(lambda: [item.name for item in find_all(app, pyatspi.ROLE_MENU_BAR)[0]],
                           lambda found: found == menus)
        check(names == menus, "the menu bar reads Datei, Ansicht, Optionen, Hilfe: %s" % names)
        names = ["DIO-Stiftleisten, %d von 3" % n for n in (1, 2, 3)]
        buttons = wait_until(lambda: [b for name in names for b in find_all(app, pyatspi.ROLE_PUSH_BUTTON, name)],
                             lambda found: len(found) == 3)
        check(buttons is not None and len(buttons) == 3, "three buttons named DIO-Stiftleisten, 1 von 3 and so on")

        def help_document():
            for node in walk(app):
                if node.name == "Anleitung zum Programm Settings" and showing(node):
                    for part in walk(node):
                        if part.getRole() == pyatspi.ROLE_TEXT and "Gelbe Kreise" in text_of(part):
                            return text_of(part)
            return None
        document = wait_for(help_document)
        check(document is not None, "the help window opens by itself with its document in German")

        check(activate(window[0]), "the main window is active")
        subprocess.run(["xdotool", "key", "ctrl+q"], check=True)
        try:
            status = settings.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            status = None
        check(status == 0, "Ctrl+Q ends the program with status 0: %s" % status)
    finally:
        if settings.poll() is None:
            settings.kill()
            settings.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
