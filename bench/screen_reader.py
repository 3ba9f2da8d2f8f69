#!/usr/bin/python3
"""A screen reader's side of the accessibility bus, for bench/lesson_memory_a11y.sh.

Listens to the events Orca listens to, and reads back over the bus what Orca
would speak: the focused control's name, role, description and text; a new
window's or box's whole contents as it comes up; a name that changed; each
character typed. A message box, once read, is closed with its default button
("OK") through the bus, as the pupil who heard it would: the lesson waits for
that, so the reader is never more than one box behind the program.

Prints "listening" once its listeners are registered, and on SIGTERM, what it
heard and read (to standard error).
"""

import signal
import sys

import pyatspi

heard = {}
read_characters = 0
boxes_closed = 0
gone = 0


def say(*parts):
    """What would be spoken, counted rather than spoken."""
    global read_characters
    read_characters += sum(len(part) for part in parts if part)


def read(control):
    say(control.name, control.getRoleName(), control.description)
    if "Text" in pyatspi.listInterfaces(control):
        say(control.queryText().getText(0, -1))


def read_all(control, depth=0):
    """A window as Orca reads a dialog: every control in it, and its text."""
    if control is None or depth > 6:
        return []
    read(control)
    found = [control]
    for i in range(control.childCount):
        found += read_all(control.getChildAtIndex(i), depth + 1)
    return found


def close_box(controls):
    """Presses the box's default button, as Return would."""
    global boxes_closed
    for control in controls:
        if control.getRole() == pyatspi.ROLE_PUSH_BUTTON and control.getState().contains(
            pyatspi.STATE_IS_DEFAULT
        ):
            action = control.queryAction()
            for i in range(action.nActions):
                if action.getName(i) == "Press":
                    action.doAction(i)
                    boxes_closed += 1
                    return


def on_event(event):
    kind = ":".join(event.type.split(":")[:2])
    heard[kind] = heard.get(kind, 0) + 1
    try:
        if event.type.startswith("object:state-changed:focused"):
            if event.detail1:
                read(event.source)
        elif event.type.startswith("window:activate"):
            controls = read_all(event.source)
            if event.source.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG):
                close_box(controls)
        elif event.type.startswith("object:property-change:accessible-name"):
            say(event.source.name)
        elif event.type.startswith("object:property-change:accessible-description"):
            say(event.source.description)
        elif event.type.startswith("object:text-changed:insert"):
            say(event.any_data)
        elif event.type.startswith("object:text-caret-moved"):
            event.source.queryText().caretOffset
    except Exception:
        # A control gone before its event was read, as with any screen
        # reader behind a quick program.
        global gone
        gone += 1


EVENTS = [
    "focus:",
    "window",
    "object:state-changed",
    "object:property-change",
    "object:children-changed",
    "object:text-changed",
    "object:text-caret-moved",
    "object:text-selection-changed",
    "object:active-descendant-changed",
    "object:selection-changed",
    "object:visible-data-changed",
]


def main():
    for kind in EVENTS:
        pyatspi.Registry.registerEventListener(on_event, kind)
    signal.signal(signal.SIGTERM, lambda *_: pyatspi.Registry.stop())
    print("listening", flush=True)
    pyatspi.Registry.start()
    events = ", ".join(f"{count} {kind}" for kind, count in sorted(heard.items()))
    print(
        f"screen reader: heard {events}; read {read_characters} characters, "
        f"closed {boxes_closed} boxes; {gone} events of controls already gone",
        file=sys.stderr,
    )


if __name__ == "__main__":
    main()
