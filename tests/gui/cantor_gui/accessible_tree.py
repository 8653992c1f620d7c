"""Prints, as JSON, the accessible tree that a screen reader reads of one running program: for
each object its role, name, description, relations (with the role and name of each target)
and children. Prints null while the program is not (yet) on the accessibility bus. A role is
its value in AT-SPI's role enumeration, which stays the same when a release renames the role
(AT-SPI 2.56 calls a push button "button", in its nick too).

Usage: /usr/bin/python3 accessible_tree.py PID

Run it with Debian's own Python, which has pyatspi, in the environment of the session bus that
the accessibility bus was started on. Each run reads the tree afresh, so nothing is cached from
an earlier state of the program."""

import json
import sys

import pyatspi


def relations(accessible):
    return [
        {
            "type": relation.getRelationType().value_nick,
            "targets": [
                [int(target.get_role()), target.name]
                for target in (relation.getTarget(i) for i in range(relation.getNTargets()))
            ],
        }
        for relation in accessible.getRelationSet()
    ]


def node(accessible):
    return {
        "role": int(accessible.get_role()),
        "name": accessible.name,
        "description": accessible.description,
        "relations": relations(accessible),
        "children": [node(child) for child in accessible if child is not None],
    }


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def main():
    app = application(int(sys.argv[1]))
    json.dump(node(app) if app is not None and app.childCount > 0 else None, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
