#!/usr/bin/python3
# Writes the service worker for a built page: its list of files to keep at install and a cache name
# made from the contents of every file (those of fonts/ included, which are kept when first fetched),
# so every new build gets a cache of its own and the old one is dropped.
import hashlib
import pathlib
import sys

template, out, folder = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
files = sorted(p.name for p in folder.iterdir() if p.is_file() and p.name != "sw.js" and not p.name.startswith("."))
fetched = sorted("fonts/" + p.name for p in (folder / "fonts").glob("*") if p.is_file())
digest = hashlib.sha256()
for name in files + fetched:
    digest.update(name.encode())
    digest.update((folder / name).read_bytes())
text = template.read_text()
text = text.replace("@CACHE_NAME@", "munchlane-" + digest.hexdigest()[:16])
text = text.replace("@FILES@", ", ".join(f'"./{n}"' for n in files))
out.write_text(text)
