#!/bin/bash
# Swaps the installed Corvane bundle for a new one after the application has ended, starts the new
# version and keeps the old one as a backup until the new one reports that its window is up; when
# it does not within a bounded time, the old version is put back and started again.
#
# One update at a time: the application holds a lock on .Corvane.update-lock beside the bundle
# from download to hand-over, and this script takes the same lock (flock) before touching
# anything. The work folder this script lives in is removed at the end; its log is kept beside
# the bundle as .Corvane.update.log.
#
# Arguments: the application's process id, the installed bundle's path, the new bundle's path.
# Environment (for tests): CORVANE_UPDATE_EXIT_POLLS, how many 0.4 s waits for the application to
# end (151, about a minute); CORVANE_UPDATE_START_TIMEOUT, seconds the new version has to report
# (60); CORVANE_UPDATE_LOCK_TIMEOUT, seconds to wait for the lock (120).
set -u

pid=$1
installed=$2
new=$3
parent=$(dirname "$installed")
name=$(basename "$installed")
staging="$installed.new"
backup="$installed.bak"
failed="$installed.failed"
lock="$parent/.$name.update-lock"
kept_log="$parent/.$name.update.log"
here=$(cd "$(dirname "$0")" && pwd)
marker="$here/started"

exit_polls=${CORVANE_UPDATE_EXIT_POLLS:-151}
start_timeout=${CORVANE_UPDATE_START_TIMEOUT:-60}
lock_timeout=${CORVANE_UPDATE_LOCK_TIMEOUT:-120}
case $exit_polls in '' | *[!0-9]*) exit_polls=151 ;; esac
case $start_timeout in '' | *[!0-9]*) start_timeout=60 ;; esac
case $lock_timeout in '' | *[!0-9]*) lock_timeout=120 ;; esac

exec </dev/null >>"$here/install.log" 2>&1

log() { printf '%s %s\n' "$(date '+%F %T')" "$*"; }

# Keeps the log beside the bundle and removes the work folder (the new bundle, the archive, this
# script); the parent folder was checked to be this user's alone before anything is written there.
finish() {
    cat "$here/install.log" >"$kept_log" 2>/dev/null
    rm -rf "$here"
    exit "$1"
}

# Starts a bundle's executable in a session of its own, so it outlives this script; the started
# application writes the marker (its version and process id) once its window is up. It must not
# inherit the lock, or it would hold off every later update while it runs.
launch() {
    rm -f "$marker"
    CORVANE_UPDATE_STARTED_MARKER="$marker" nohup setsid "$1/bin/corvane" >/dev/null 2>&1 9>&- &
    launched=$!
    log "started $1/bin/corvane (pid $launched)"
}

# Waits for the launched version to report, up to $1 seconds; true when it did.
wait_for_report() {
    local tenths=0
    while [ ! -s "$marker" ] && kill -0 "$launched" 2>/dev/null && [ "$tenths" -lt $(($1 * 10)) ]; do
        sleep 0.1
        tenths=$((tenths + 1))
    done
    if [ -s "$marker" ]; then
        log "running: version $(sed -n 1p "$marker") (pid $(sed -n 2p "$marker"))"
        return 0
    fi
    return 1
}

give_up() {
    log "$1"
    launch "$installed"
    # The version that ran before gets the usual minute, whatever the new one was given.
    wait_for_report 60
    finish 1
}

# Another user able to write beside the bundle could swap in a folder or link of their own between
# these steps.
mode=$(stat -L -c '%a' "$parent" 2>/dev/null)
owner=$(stat -L -c '%u' "$parent" 2>/dev/null)
if [ -z "$mode" ] || [ $((8#$mode & 8#022)) -ne 0 ] || [ "$owner" != "$(id -u)" ]; then
    log "refused: $parent is not a folder of this user's alone (mode ${mode:-?}); nothing was changed"
    launch "$installed"
    exit 1
fi

if ! exec 9>>"$lock"; then
    log "refused: cannot open the lock $lock"
    launch "$installed"
    exit 1
fi

log "update of $installed from $new, waiting for process $pid to end"
polls=0
while kill -0 "$pid" 2>/dev/null && [ "$polls" -lt "$exit_polls" ]; do
    sleep 0.4
    polls=$((polls + 1))
done
sleep 0.5

if ! flock -w "$lock_timeout" 9; then
    give_up "refused: another update holds $lock; nothing was changed"
fi
log "holding $lock"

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
if wait_for_report "$start_timeout"; then
    rm -rf "$backup"
    log "the new version is running; backup removed"
    finish 0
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
