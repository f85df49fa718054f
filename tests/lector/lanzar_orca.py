"""Starts Debian's Orca as /usr/bin/orca does, with its preferences in a
folder of the test's own and every debug line in a file, but without its
check for another Orca of the same user: that one belongs to another
display and another bus (a player's own desktop, or a second test)."""

import sys

from orca import debug


def main():
    carpeta, registro = sys.argv[1], sys.argv[2]
    debug.debugLevel = debug.LEVEL_ALL
    debug.eventDebugLevel = debug.LEVEL_OFF
    debug.debugFile = open(registro, "w", buffering=1, encoding="utf-8")
    from orca import orca
    manager = orca.getSettingsManager()
    manager.activate(carpeta, {})
    sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if __name__ == "__main__":
    sys.exit(main())
