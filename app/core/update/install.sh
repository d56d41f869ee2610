#!/bin/bash
# Swaps the installed Corvane bundle for a new one after the application has ended, starts the new
# version and keeps the old one as a backup until the new one reports that its window is up; when
# it does not within a bounded time, the old version is put back and started again.
#
# Arguments: the application's process id, the installed bundle's path, the new bundle's path.
# Environment (for tests): CORVANE_UPDATE_EXIT_POLLS, how many 0.4 s waits for the application to
# end (151, about a minute); CORVANE_UPDATE_START_TIMEOUT, seconds the new version has to report
# (60).
set -u

pid=$1
installed=$2
new=$3
staging="$installed.new"
backup="$installed.bak"
failed="$installed.failed"
here=$(cd "$(dirname "$0")" && pwd)
marker="$here/started"

exit_polls=${CORVANE_UPDATE_EXIT_POLLS:-151}
start_timeout=${CORVANE_UPDATE_START_TIMEOUT:-60}
case $exit_polls in '' | *[!0-9]*) exit_polls=151 ;; esac
case $start_timeout in '' | *[!0-9]*) start_timeout=60 ;; esac

exec </dev/null >>"$here/install.log" 2>&1

log() { printf '%s %s\n' "$(date '+%F %T')" "$*"; }

# Starts a bundle's executable in a session of its own, so it outlives this script; the started
# application writes the marker (its version and process id) once its window is up.
launch() {
    rm -f "$marker"
    CORVANE_UPDATE_STARTED_MARKER="$marker" nohup setsid "$1/bin/corvane" >/dev/null 2>&1 &
    launched=$!
    log "started $1/bin/corvane (pid $launched)"
}

give_up() {
    log "$1"
    launch "$installed"
    exit 1
}

log "update of $installed from $new, waiting for process $pid to end"
polls=0
while kill -0 "$pid" 2>/dev/null && [ "$polls" -lt "$exit_polls" ]; do
    sleep 0.4
    polls=$((polls + 1))
done
sleep 0.5

rm -rf "$staging" "$backup" "$failed"
if ! cp -a "$new" "$staging"; then
    rm -rf "$staging"
    give_up "copying the new bundle failed"
fi
if ! mv -T "$installed" "$backup"; then
    rm -rf "$staging"
    give_up "moving the installed bundle aside failed"
fi
if ! mv -T "$staging" "$installed"; then
    mv -T "$backup" "$installed"
    give_up "moving the new bundle in place failed"
fi

launch "$installed"
tenths=0
while [ ! -s "$marker" ] && kill -0 "$launched" 2>/dev/null && [ "$tenths" -lt $((start_timeout * 10)) ]; do
    sleep 0.1
    tenths=$((tenths + 1))
done
if [ -s "$marker" ]; then
    rm -rf "$backup"
    log "the new version is running; backup removed"
    exit 0
fi

log "the new version did not report within ${start_timeout}s; putting the previous one back"
if kill -0 "$launched" 2>/dev/null; then
    kill -TERM "$launched" 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        kill -0 "$launched" 2>/dev/null || break
        sleep 0.2
    done
    kill -KILL "$launched" 2>/dev/null
fi
if mv -T "$installed" "$failed"; then
    if mv -T "$backup" "$installed"; then
        rm -rf "$failed"
    else
        mv -T "$failed" "$installed"
        log "restoring the backup failed; it stays at $backup"
    fi
else
    log "moving the new version aside failed; the backup stays at $backup"
fi
give_up "previous version restored"
