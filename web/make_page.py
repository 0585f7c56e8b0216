#!/usr/bin/env python3
"""Puts the page together: the template with the page's style, its script and the program
written in, the program's WebAssembly compressed (gzip) as base64 text in a data block the page
unpacks itself, and a Content-Security-Policy naming exactly those scripts by their hashes, so the
page runs nothing else and asks the network for nothing."""
import argparse
import base64
import gzip
import hashlib
import os


def digest(text):
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode("utf-8")).digest()).decode() + "'"


def main():
    parser = argparse.ArgumentParser()
    for name in ("template", "style", "script", "program", "wasm", "out"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    read = lambda path: open(path, encoding="utf-8").read()
    style, script, program = read(args.style), read(args.script), read(args.program)
    with open(args.wasm, "rb") as wasm:
        # The same bytes every build: no time in the gzip header.
        packed = base64.b64encode(gzip.compress(wasm.read(), 9, mtime=0)).decode("ascii")
    # A script's text may not close its own element.
    for text in (script, program):
        if "</script" in text.lower():
            raise SystemExit("a script holds </script>")
    policy = "; ".join([
        "default-src 'none'",
        "script-src %s %s 'wasm-unsafe-eval'" % (digest(script), digest(program)),
        "style-src %s" % digest(style),
        "img-src data:",
        "connect-src 'none'",
        "base-uri 'none'",
        "form-action 'none'",
    ])
    page = read(args.template)
    for key, value in (("@POLICY@", policy), ("@STYLE@", style), ("@SCRIPT@", script),
                       ("@WASM@", packed), ("@PROGRAM@", program)):
        page = page.replace(key, value, 1)
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out + ".new", "w", encoding="utf-8") as out:
        out.write(page)
    os.replace(args.out + ".new", args.out)


if __name__ == "__main__":
    main()
