# The accessibility tree of a running program as a screen reader meets it over AT-SPI: one
# line per element, "role: name", indented by depth.
#   atspi_walk.py APPLICATION_NAME
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(i)
            if application is not None and application.get_name() == name:
                # The window appears a moment after the application registers.
                if application.get_child_count() > 0:
                    return application
        time.sleep(0.2)
    return None


def walk(node, depth):
    print("  " * depth + node.get_role_name() + ": " + (node.get_name() or ""))
    for i in range(node.get_child_count()):
        walk(node.get_child_at_index(i), depth + 1)


application = find(sys.argv[1])
if application is None:
    print("no application " + sys.argv[1] + " on the accessibility bus")
    sys.exit(1)
for i in range(application.get_child_count()):
    walk(application.get_child_at_index(i), 0)
