#!/usr/bin/env python3
"""Reads a CSV file with Python's csv module, strictly, as a script that keeps records would.

Usage: csvrows.py <file.csv>. Prints a JSON object: "bom" (whether the file begins with
UTF-8's byte-order mark) and "rows" (every row, a list of its fields, empty rows included).
Exits 1 with the reader's error when the file is not well-formed CSV.
"""
import csv
import json
import sys


def main():
    path = sys.argv[1]
    with open(path, "rb") as raw:
        bom = raw.read(3) == b"\xef\xbb\xbf"
    try:
        # newline="" hands the line ends to the csv module, which RFC 4180's quoted line
        # breaks need; utf-8-sig drops the byte-order mark.
        with open(path, newline="", encoding="utf-8-sig") as text:
            rows = list(csv.reader(text, strict=True))
    except (csv.Error, UnicodeDecodeError) as error:
        print(f"csvrows.py: {path}: {error}", file=sys.stderr)
        return 1
    json.dump({"bom": bom, "rows": rows}, sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
