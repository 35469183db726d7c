"""What the Wine tests share: the Wine program and the list of failed checks."""

WINE = "/usr/lib/wine/wine64"
failures = []


def check(ok, what):
    """Prints one check's outcome; a failed one is remembered in `failures`."""
    print(("ok: " if ok else "FAILED: ") + what)
    if not ok:
        failures.append(what)
    return ok
