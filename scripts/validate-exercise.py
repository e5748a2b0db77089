#!/usr/bin/env python3
"""Validates Quorvane exercise files against data/quorvane-exercise.schema.json
(JSON Schema 2020-12, Debian's python3-jsonschema), or other files against the
schema that "--schema FILE" names first (the lesson file's). Prints one line per
error; exit status 1 when a file does not validate."""
import json
import pathlib
import sys

import jsonschema

schema_path = pathlib.Path(__file__).resolve().parent.parent / "data" / "quorvane-exercise.schema.json"
files = sys.argv[1:]
if files[:1] == ["--schema"] and len(files) >= 2:
    schema_path = pathlib.Path(files[1])
    files = files[2:]
schema = json.loads(schema_path.read_text(encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failed = False
for name in files:
    raw = pathlib.Path(name).read_bytes()
    problems = []
    if raw.startswith(b"\xef\xbb\xbf"):
        problems.append("byte-order mark")
    if b"\r" in raw:
        problems.append("CR in the file")
    for error in validator.iter_errors(json.loads(raw.decode("utf-8"))):
        problems.append(f"{'/'.join(str(p) for p in error.absolute_path)}: {error.message}")
    for problem in problems:
        print(f"{name}: {problem}")
    failed = failed or bool(problems)
sys.exit(1 if failed else 0)
