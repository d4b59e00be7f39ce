#!/usr/bin/env python3
"""Reference for `mantika inspect --type double --json`: for each line the double nearest to
the text (the comma taken as the point), its exact value, its neighbours and their exact
values, the unit in the last place and the shortest text that reads back, as one JSON object
a line. Python's decimal module and math functions do the work."""
import json
import math
import sys
from decimal import Decimal


def main():
    out = sys.stdout
    for line in sys.stdin:
        text = line.rstrip("\r\n")
        try:
            x = float(text.replace(",", "."))
        except ValueError:
            out.write(json.dumps({"input": text, "error": "not a number"}) + "\n")
            continue
        if math.isinf(x) or math.isnan(x):
            out.write(json.dumps({"input": text, "error": "overflow"}) + "\n")
            continue
        previous = math.nextafter(x, -math.inf)
        following = math.nextafter(x, math.inf)
        out.write(json.dumps({
            "input": text,
            "bytes": x.hex(),
            "exact": str(Decimal(x)),
            "previous": {"bytes": previous.hex(), "exact": str(Decimal(previous))},
            "next": {"bytes": following.hex(), "exact": str(Decimal(following))},
            "ulp": str(Decimal(math.ulp(x))),
            "shortest": repr(x),
        }) + "\n")


main()
