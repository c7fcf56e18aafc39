#!/bin/sh
# Makes a large KALMIRA database for the benchmarks.
#
#   make-large-db.sh FILE [--periods N]
#
# 20 000 goods in 60 groups, three warehouses with storage places, and N monthly working
# periods (12 by default) ending with the current month, each with 16 666 documents of
# about 10 lines (200 000 documents and 2 000 000 lines for 12 periods). Every period but
# the first starts from opening balances (OSTATOK) equal to the previous one's closing
# stock, so stock of a period never needs older periods. Only the last period is open.
set -eu

usage() {
    echo "usage: $0 FILE [--periods N]" >&2
    exit 2
}

DB=""
PERIODS=12
while [ $# -gt 0 ]; do
    case "$1" in
        --periods) [ $# -ge 2 ] || usage; PERIODS="$2"; shift 2 ;;
        -h|--help) usage ;;
        -*) echo "$0: unknown option: $1" >&2; usage ;;
        *) [ -z "$DB" ] || usage; DB="$1"; shift ;;
    esac
done
[ -n "$DB" ] || usage
case "$PERIODS" in
    ''|*[!0-9]*) echo "$0: --periods wants a number" >&2; exit 2 ;;
esac
[ "$PERIODS" -ge 1 ] || { echo "$0: --periods must be at least 1" >&2; exit 2; }

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(dirname "$HERE")
ISQL=${ISQL:-isql-fb}
GFIX=${GFIX:-gfix}

"$ROOT/db/create-database.sh" "$DB"
DB="$(cd "$(dirname "$DB")" && pwd)/$(basename "$DB")"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kalmira-large.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
"$GFIX" -user SYSDBA -write async "$DB"
{
    echo "CONNECT '$DB' USER 'SYSDBA';"
    python3 "$HERE/make-large-db.py" "$PERIODS"
} > "$WORK/fill.sql"
if ! "$ISQL" -q -bail -i "$WORK/fill.sql" > "$WORK/log" 2>&1 || grep -q "Statement failed\|SQLSTATE" "$WORK/log"; then
    cat "$WORK/log" >&2
    echo "$0: filling failed; $DB is incomplete" >&2
    exit 1
fi
"$GFIX" -user SYSDBA -write sync "$DB"
echo "filled $DB with $PERIODS periods"
