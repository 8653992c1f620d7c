"""Prints, one JSON line each, the accessibility events of a type that programs send, as a screen
reader receives them: the type, its first detail (1 for a state that was set) and the role
(as accessible_tree.py gives it), name and description of the object then. Prints the line
"listening" first, once it is registered for them; programs started after that send it the
events.

The name is the one the object had when it sent the event: the one it had when its last event
of a changed name was heard, which Qt sends before it shows an announcement with its new name.
Without those events the bus's cache would keep the first name it read, and a later
announcement would be reported with the name of the first.

Usage: /usr/bin/python3 accessible_events.py EVENT_TYPE   (e.g. object:property-change:accessible-description)

Run it with Debian's own Python, which has pyatspi, on the bus of the programs to hear."""

import json
import sys

import pyatspi

NAME_CHANGED = "object:property-change:accessible-name"
# The name each object was given last, by its process and its path on the bus.
names = {}


def identity(source):
    return source.get_process_id(), source.path


def remember_name(event):
    # Qt's event names the object, not its new name; the cache dropped the old one on hearing it.
    names[identity(event.source)] = event.source.name


def report(event):
    # Qt's events of a changed description carry no text: a screen reader reads it on hearing one.
    source = event.source
    name = names.get(identity(source), source.name)
    print(
        json.dumps(
            {
                "type": event.type,
                "detail1": event.detail1,
                "role": int(source.get_role()),
                "name": name,
                "description": source.description,
            },
            ensure_ascii=False,
        ),
        flush=True,
    )


def main():
    pyatspi.Registry.registerEventListener(remember_name, NAME_CHANGED)
    pyatspi.Registry.registerEventListener(report, sys.argv[1])
    print("listening", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
