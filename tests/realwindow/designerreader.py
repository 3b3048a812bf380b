#!/usr/bin/env python3
"""Reads and works Setup Designer through the desktop accessibility bus, as a screen reader does.

Usage: designerreader.py <SetupDesigner binary> <layout.json>. Exits 0 when every check passes.
"""
import subprocess
import sys

import pyatspi

from screenreader import application, check, failures, find_all, wait_for, wait_until


def first(root, role, name=None):
    found = find_all(root, role, name)
    return found[0] if found else None


def do(node, action_name):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() == action_name:
            action.doAction(i)
            return True
    return False


def main():
    designer = subprocess.Popen([sys.argv[1], sys.argv[2]])
    try:
        app = wait_for(lambda: application(designer.pid))
        if not check(app is not None, "Setup Designer is on the accessibility bus"):
            return 1
        check(app.name == "SetupDesigner", "the designer is announced by its name: %s" % app.name)
        form = wait_for(lambda: first(app, pyatspi.ROLE_LIST, "Form MainForm"))
        if not check(form is not None, "the form being designed is a list named Form MainForm"):
            return 1
        controls = ["BoardImage1: TBoardImage", "HeaderHighlight1: TBoardHighlight",
                    "HeaderHighlight2: TBoardHighlight", "HeaderHighlight3: TBoardHighlight"]
        items = wait_until(lambda: [item.name for item in form], lambda found: found == controls)
        check(items == controls, "its items are the controls the form shows: %s" % items)
        check(not find_all(form, pyatspi.ROLE_PUSH_BUTTON), "the form's highlights are not buttons to press while designed")

        header2 = [item for item in form if item.name.startswith("HeaderHighlight2")][0]
        check(header2.description == "Left 416, Top 72, Width 33, Height 225",
              "an item reads its place and size: %s" % header2.description)
        check(do(header2, "press"), "an item has a press action")
        check(wait_for(lambda: header2.getState().contains(pyatspi.STATE_SELECTED)) is not None,
              "pressing selects it")

        properties = wait_for(lambda: first(app, pyatspi.ROLE_TABLE, "Properties"))
        check(properties is not None, "the property editor is a table named Properties")
        cells = wait_until(lambda: [c.name for c in find_all(properties, pyatspi.ROLE_TABLE_CELL)
                                    if c.name.startswith("Name: ")],
                           lambda found: found == ["Name: HeaderHighlight2"])
        check(cells == ["Name: HeaderHighlight2"], "it shows the selected highlight: %s" % cells)
        shown = ("Left: 416", "Title: &DIO Headers", "HighlightType: htOptions", "RadioPanel: infoPanel")
        values = wait_until(lambda: [c.name for c in find_all(properties, pyatspi.ROLE_TABLE_CELL)],
                            lambda found: all(value in found for value in shown)) or []
        for expected in shown:
            check(expected in values, "it reads %s" % expected)

        tree = wait_for(lambda: first(app, pyatspi.ROLE_TREE, "Components"))
        check(tree is not None, "the component tree is a tree named Components")
        listed = ('"&DIO Headers" htOptions (3)', "infoPanel: TRadioPanel (hidden)", "SetSup: TSetupSupporter",
                  "Exit2: TMenuItem")
        names = wait_until(lambda: [c.name for c in find_all(tree, pyatspi.ROLE_TABLE_CELL)],
                           lambda found: all(name in found for name in listed)) or []
        for expected in listed:
            check(expected in names, "the tree has %s" % expected)

        palette = wait_for(lambda: first(app, pyatspi.ROLE_LIST, "Palette"))
        check(palette is not None, "the palette is a list named Palette")
        entries = ("Label", "Button", "Memo", "List Box", "Combo Box", "Panel", "Info Panel", "Menu Item")
        offered = wait_until(lambda: [item.name for item in palette],
                             lambda found: all(entry in found for entry in entries)) or []
        for expected in entries:
            check(expected in offered, "the palette offers %s" % expected)
    finally:
        designer.terminate()
        designer.wait()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
