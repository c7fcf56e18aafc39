#!/bin/sh
# Make a new KALMIRA database file through the embedded Firebird engine (no server needed).
#
#   create-database.sh FILE [--sample]
#
# Without --sample the database holds the fixed rows, the main warehouse, the administrator
# (password "123" with a salt of its own, to be changed at the first login) and a working
# period for the current month. With --sample it is the demonstration database
# of a small shop (see README.md). An existing FILE is never overwritten. Any SQL error stops
# the run and removes the half-made file.

set -eu

usage() {
    echo "usage: $0 FILE [--sample]" >&2
    exit 2
}

DB=""
SAMPLE=0
for arg in "$@"; do
    case "$arg" in
        --sample) SAMPLE=1 ;;
        -h|--help) usage ;;
        -*) echo "$0: unknown option: $arg" >&2; usage ;;
        *) [ -z "$DB" ] || usage; DB="$arg" ;;
    esac
done
[ -n "$DB" ] || usage

DIR=$(cd "$(dirname "$0")" && pwd)
ISQL=${ISQL:-isql-fb}
GFIX=${GFIX:-gfix}
for tool in "$ISQL" "$GFIX"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$0: $tool not found (package firebird3.0-utils)" >&2; exit 1; }
done
if [ "$SAMPLE" = 0 ]; then
    command -v openssl >/dev/null 2>&1 || { echo "$0: openssl not found (package openssl)" >&2; exit 1; }
fi

if [ -e "$DB" ]; then
    echo "$0: $DB already exists; not overwriting it" >&2
    exit 1
fi
PARENT=$(dirname "$DB")
[ -d "$PARENT" ] || { echo "$0: folder $PARENT does not exist" >&2; exit 1; }
DB="$(cd "$PARENT" && pwd)/$(basename "$DB")"
case "$DB$DIR" in
    *"'"*) echo "$0: paths must not contain a single quote" >&2; exit 1 ;;
esac

if [ "$SAMPLE" = 1 ]; then
    DATA="$DIR/sample.sql"
else
    DATA="$DIR/first-period.sql"
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/kalmira-create.XXXXXX")
CREATED=0
finish() {
    status=$?
    if [ "$status" -ne 0 ] && [ "$CREATED" = 1 ]; then
        rm -f "$DB"
        echo "$0: database not created" >&2
    fi
    rm -rf "$WORK"
    exit "$status"
}
trap finish EXIT
trap 'exit 1' INT TERM HUP

# Runs one isql script; -bail stops at the first failing statement. isql does not
# always say so in its exit code, so its output is checked as well.
run_isql() {
    if ! "$ISQL" -q -bail -i "$1" >"$WORK/log" 2>&1 || grep -q "Statement failed\|SQLSTATE" "$WORK/log"; then
        cat "$WORK/log" >&2
        exit 1
    fi
}

# The administrator's password. The sample keeps its known one (sample.sql); an empty
# database gets the default password "123" hashed with a salt of its own, and the first
# login asks for a new one.
if [ "$SAMPLE" = 1 ]; then
    : > "$WORK/admin.sql"
else
    SALT=$(openssl rand -hex 16)
    KEY=$(openssl kdf -keylen 32 -kdfopt digest:SHA256 -kdfopt pass:123 -kdfopt "hexsalt:$SALT" \
          -kdfopt iter:10000 PBKDF2 | tr -d ':' | tr 'A-F' 'a-f')
    case "$SALT$KEY" in
        *[!0-9a-f]*) echo "$0: openssl did not make the password hash" >&2; exit 1 ;;
    esac
    [ ${#SALT} -eq 32 ] && [ ${#KEY} -eq 64 ] || { echo "$0: openssl did not make the password hash" >&2; exit 1; }
    printf "INSERT INTO USERSECRET (USER_ID, PASSWD, MUST_CHANGE)\n  VALUES (1, 'pbkdf2-sha256\$10000\$%s\$%s', 'T');\nCOMMIT;\n" \
        "$SALT" "$KEY" > "$WORK/admin.sql"
fi

# The scripts are UTF-8; the connection character set makes Firebird transliterate
# them into the WIN1251 columns.
cat > "$WORK/create.sql" <<EOF
SET NAMES UTF8;
SET SQL DIALECT 3;
CREATE DATABASE '$DB' USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251;
EOF
CREATED=1
run_isql "$WORK/create.sql"

# Loading with forced writes off takes a second instead of a quarter of a minute;
# they are switched back on before the file is handed over.
"$GFIX" -user SYSDBA -write async "$DB"

cat > "$WORK/load.sql" <<EOF
SET NAMES UTF8;
CONNECT '$DB' USER 'SYSDBA';
SET AUTODDL ON;
INPUT '$DIR/schema.sql';
INPUT '$DIR/triggers.sql';
INPUT '$DIR/procedures.sql';
INPUT '$DIR/procedures-trees.sql';
INPUT '$DIR/procedures-documents.sql';
INPUT '$DIR/procedures-stock.sql';
INPUT '$DIR/procedures-settlements.sql';
INPUT '$DIR/procedures-periods.sql';
INPUT '$DIR/procedures-reports.sql';
INPUT '$DIR/rights.sql';
INPUT '$DIR/metadata.sql';
INPUT '$DIR/fixed-data.sql';
INPUT '$DATA';
INPUT '$WORK/admin.sql';
INPUT '$DIR/grants.sql';
COMMIT;
EOF
run_isql "$WORK/load.sql"

"$GFIX" -user SYSDBA -write sync "$DB"

echo "created $DB"
