"""Writing a build output so that a reader never sees half a file."""

import os


def write_atomically(path, data):
    """Writes the bytes to path through a temporary file beside it."""
    temporary = f"{path}.{os.getpid()}.tmp"
    try:
        with open(temporary, "wb") as output:
            output.write(data)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.unlink(temporary)
        raise
