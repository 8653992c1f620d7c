"""Prints, one JSON line each, the accessibility events of a type that programs send, as a screen
reader receives them: the type, its first detail (1 for a state that was set) and the role
(as accessible_tree.py gives it), name and description of the object then. Prints the line
"listening" first, once it is registered for them; programs started after that send it
the events.

Usage: /usr/bin/python3 accessible_events.py EVENT_TYPE   (e.g. object:property-change:accessible-description)

Run it with Debian's own Python, which has pyatspi, on the bus of the programs to hear."""

import json
import sys

import pyatspi


def report(event):
    # Qt's events of a changed description carry no text: a screen reader reads it on hearing one.
    source = event.source
    print(json.dumps({"type": event.type, "detail1": event.detail1, "role": int(source.get_role()),
                      "name": source.name, "description": source.description}, ensure_ascii=False), flush=True)


def main():
    pyatspi.Registry.registerEventListener(report, sys.argv[1])
    print("listening", flush=True)
    pyatspi.Registry.start()


if __name__ == "__main__":
    main()
