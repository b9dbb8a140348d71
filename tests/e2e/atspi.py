# SPDX-License-Identifier: MIT
"""Reads and drives the program as a screen reader does, through AT-SPI.

atspi.py PID TREE_FILE STEP...: finds the application of process PID on the
accessibility bus and takes each STEP in turn; after each it writes the
application's whole tree to TREE_FILE. It prints nothing on success, and says
on standard error which step found what, exiting 1, on failure. Every wait is
bounded.

Steps:
  main        the main window: a frame named "Pirrow", nothing but a plain panel
              between it and its controls, the picture a push button with Press
  press       presses the picture through its Press action
  about       opens the about window from the Info menu by actions, checks it,
              and presses Done
  dialog      the folder dialog: its folder list of one column with the opened
              folders expanded, and Text1 read-only
  choose:NAME selects the folder NAME in the list by the table's row selection,
              and checks that Text1 follows
  ok          presses OK
"""

import sys
import time

import pyatspi
from gi.repository import Atspi

WAIT = 20


class Failure(Exception):
    pass


def wait_for(what, find, seconds=WAIT):
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except Exception:  # an object that went away as it was read
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure("no " + what + " within %d s" % seconds)
        time.sleep(0.05)


def children(acc):
    return [acc.getChildAtIndex(i) for i in range(acc.childCount)]


def states(acc):
    return acc.getState()


def showing(acc):
    return states(acc).contains(pyatspi.STATE_SHOWING)


def actions(acc):
    try:
        action = acc.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def act(acc, name):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    raise Failure('"%s" (%s) has no action %s, only %s'
                  % (acc.name, acc.getRoleName(), name, actions(acc)))


def walk(acc, depth=0):
    yield acc, depth
    for child in children(acc):
        if child is not None:
            yield from walk(child, depth + 1)


def find(acc, role, name=None):
    for node, _ in walk(acc):
        if node.getRole() == role and (name is None or node.name == name):
            return node
    return None


def describe(acc, depth):
    line = '%s%s "%s"' % ("  " * depth, acc.getRoleName(), acc.name)
    if acc.description:
        line += ' (%s)' % acc.description
    names = actions(acc)
    if names:
        line += " actions: " + ", ".join(names)
    try:
        line += " columns: %d" % acc.queryTable().nColumns
    except NotImplementedError:
        pass
    marks = [pyatspi.stateToString(s) for s in (pyatspi.STATE_READ_ONLY, pyatspi.STATE_EXPANDED)
             if states(acc).contains(s)]
    if marks:
        line += " [" + ", ".join(marks) + "]"
    return line


def tree_text(app):
    lines = []
    cells = 0
    try:
        for node, depth in walk(app):
            # Qt lists a whole folder tree's cells; the first rows tell enough.
            if node.getRole() == pyatspi.ROLE_TABLE_CELL:
                cells += 1
                if cells > 12:
                    continue
            lines.append(describe(node, depth))
    except Exception as gone:  # the tree changed as it was read
        lines.append("(changed while read: %s)" % gone)
    return "\n".join(lines) + "\n"


def application(pid):
    def look():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == pid:
                # Read afresh each time: windows come and go, names and states change.
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        return None
    return wait_for("application of process %d on the accessibility bus" % pid, look)


def window(app, role, name):
    return wait_for('window "%s" of role %s showing' % (name, role),
                    lambda: next((w for w in children(app)
                                  if w.getRole() == role and w.name == name and showing(w)), None))


def check_main(app):
    frame = window(app, pyatspi.ROLE_FRAME, "Pirrow")
    for node, depth in walk(frame):
        if node.getRole() == pyatspi.ROLE_FILLER:
            raise Failure('an unnamed filler "%s" at depth %d of the main window' % (node.name, depth))
    picture = find(frame, pyatspi.ROLE_PUSH_BUTTON, "Pirrow")
    if picture is None:
        raise Failure("the main window has no push button named Pirrow")
    parent = picture.parent
    if parent != frame and not (parent.getRole() == pyatspi.ROLE_PANEL and parent.parent == frame):
        raise Failure('between the window and the picture: %s "%s"' % (parent.getRoleName(), parent.name))
    if "Press" not in actions(picture):
        raise Failure("the picture has no Press action: %s" % actions(picture))
    if find(frame, pyatspi.ROLE_LABEL, "Click on Pirrow!") is None:
        raise Failure("the prompt is not in the main window")
    return picture


def menu_item(app, name):
    return wait_for('menu item "%s"' % name, lambda: find(window(app, pyatspi.ROLE_FRAME, "Pirrow"),
                                                          pyatspi.ROLE_MENU_ITEM, name))


def step_about(app):
    info = menu_item(app, "Info")
    act(info, actions(info)[0])
    about_item = menu_item(app, "About")
    act(about_item, actions(about_item)[0])
    about = window(app, pyatspi.ROLE_DIALOG, "About")
    image = find(about, pyatspi.ROLE_IMAGE)
    if image is None or "Press" in actions(image):
        raise Failure("the about window's picture is no plain image")
    done = find(about, pyatspi.ROLE_PUSH_BUTTON, "Done")
    if done is None:
        raise Failure("the about window has no button Done")
    act(done, "Press")
    wait_for("about window hidden", lambda: not any(
        w.name == "About" and showing(w) for w in children(app)))


def folder_list(app):
    dialog = window(app, pyatspi.ROLE_DIALOG, "Can't Find Media Files!")
    tree = find(dialog, pyatspi.ROLE_TREE, "Folders")
    if tree is None:
        raise Failure("the folder dialog has no tree named Folders")
    return dialog, tree


def step_dialog(app):
    dialog, tree = folder_list(app)
    table = tree.queryTable()
    if table.nColumns != 1:
        raise Failure("the folder list has %d columns: %s" % (
            table.nColumns, [table.getColumnDescription(c) for c in range(table.nColumns)]))
    expanded = [table.getAccessibleAt(r, 0) for r in range(table.nRows)]
    expanded = [cell.name for cell in expanded if states(cell).contains(pyatspi.STATE_EXPANDED)]
    if "/" not in expanded:
        raise Failure("the root is not shown expanded; expanded: %s" % expanded)
    text1 = find(dialog, pyatspi.ROLE_TEXT, "Chosen folder")
    if text1 is None or not states(text1).contains(pyatspi.STATE_READ_ONLY):
        raise Failure("Text1 is not exposed as read-only")


def step_choose(app, name):
    dialog, tree = folder_list(app)
    table = tree.queryTable()
    rows = [r for r in range(table.nRows) if table.getAccessibleAt(r, 0).name == name]
    if not rows:
        raise Failure('no folder "%s" in the list' % name)
    table.addRowSelection(rows[0])
    text1 = find(dialog, pyatspi.ROLE_TEXT, "Chosen folder")
    wait_for('Text1 ending in "/%s"' % name, lambda: text1.queryText().getText(0, -1).endswith("/" + name))


def step_ok(app):
    dialog, _ = folder_list(app)
    act(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")


def main():
    pid, tree_file, steps = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
    app = application(pid)
    try:
        for step in steps:
            if step == "main":
                check_main(app)
            elif step == "press":
                act(check_main(app), "Press")
            elif step == "about":
                step_about(app)
            elif step == "dialog":
                step_dialog(app)
            elif step.startswith("choose:"):
                step_choose(app, step[len("choose:"):])
            elif step == "ok":
                step_ok(app)
            else:
                raise Failure("no step " + step)
            with open(tree_file, "a") as out:
                out.write("--- after %s\n%s" % (step, tree_text(app)))
    except Failure as failure:
        with open(tree_file, "a") as out:
            out.write("--- at the failure\n" + tree_text(app))
        print("FAIL: %s: %s (the tree is in %s)" % (step, failure, tree_file), file=sys.stderr)
        sys.exit(1)


main()
