"""Reads a CSV file back with Python's csv module and compares it with a dBASE table as
dbfread decodes it: the header row is the field names, then one row per record that is not
deleted, memo fields left out. Exits 1 and names the first difference when they differ.

usage: csv_read_back.py TABLE.dbf FILE.csv ENCODING
"""
import csv
import datetime
import sys

import dbfread


def text(value):
    """A decoded value as the CSV holds it: trimmed text, numbers as written, dates as stored."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "T" if value else "F"
    if isinstance(value, datetime.date):
        return value.strftime("%Y%m%d")
    if isinstance(value, str):
        return value.strip(" ")
    return value


def main(table_path, csv_path, encoding):
    table = dbfread.DBF(table_path, encoding=encoding, ignore_missing_memofile=True)
    kept = [field.name for field in table.fields if field.type != "M"]
    expected = [kept] + [[text(record[name]) for name in kept] for record in table]
    with open(csv_path, newline="", encoding="utf-8") as handle:
        written = list(csv.reader(handle))
    if [len(row) for row in written] != [len(row) for row in expected]:
        print("expected", expected, "\nwritten ", written)
        return 1
    for want_row, got_row in zip(expected, written):
        for want, got in zip(want_row, got_row):
            # Numbers compare by value: dbfread makes 12.50 the float 12.5.
            same = float(got) == want if isinstance(want, (int, float)) else got == want
            if not same:
                print("expected", repr(want), "written", repr(got), "in", got_row)
                return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
