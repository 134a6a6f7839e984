# Sourced by the check scripts: prints each check as it is decided, "  ok    WHAT" or
# "  FAIL  WHAT" (followed by the lines of a log file, when one is named), and counts them.

passed=0
failed=0

pass() {
    passed=$((passed + 1))
    echo "  ok    $1"
}

# fail WHAT [LOG]
fail() {
    failed=$((failed + 1))
    echo "  FAIL  $1"
    if [ -n "${2:-}" ] && [ -f "$2" ]; then
        sed 's/^/        /' "$2"
    fi
}

# The closing line, "NAME: N passed, N failed".
tally() {
    echo "$1: $passed passed, $failed failed"
}
