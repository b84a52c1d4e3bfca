#!/usr/bin/env bash
# A private MariaDB server for the test run and the demo.
#
#   server.sh start DIR   fresh data folder in DIR, server on a free loopback
#                         port and a socket in DIR, login user created; writes
#                         DIR/server.env (PORT, SOCKET, USER, PASSWORD)
#   server.sh stop DIR    shuts the server down; never fails when none runs
#   server.sh kill DIR    kills the server at once, as a crash would; the data
#                         folder and server.env stay
#   server.sh resume DIR  starts a killed server again on its data folder and
#                         its port
#   server.sh freeze DIR  stops the server process (SIGSTOP): connections stay
#                         open but nothing answers, as with a hung server
#   server.sh thaw DIR    lets a frozen server go on (SIGCONT)
#
# The server sends rows of up to QVZ_MAX_ALLOWED_PACKET (default 256M): large
# scans must fit. A test of a smaller limit starts a server of its own.
#
# Works as root and as an ordinary user.
set -uo pipefail
export PATH="/usr/sbin:/usr/bin:/sbin:/bin:$PATH"

TEST_USER=qvztest
TEST_PASSWORD='qvz-Test-1'

usage() {
    echo "usage: $0 start|stop|kill|resume|freeze|thaw DIR" >&2
    exit 2
}

[ $# -eq 2 ] || usage
cmd=$1
dir=$2

free_port() {
    python3 - <<'EOF'
import socket
s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
s.close()
EOF
}

server_pid() {
    [ -f "$dir/mysqld.pid" ] && cat "$dir/mysqld.pid" 2>/dev/null
}

alive() {
    [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null
}

do_stop() {
    [ -d "$dir" ] || return 0
    # Without the env file, tests say plainly that no server runs.
    rm -f "$dir/server.env"
    local pid
    pid=$(server_pid)
    # A frozen server cannot shut down.
    alive "$pid" && kill -CONT "$pid" 2>/dev/null
    if [ -S "$dir/mysqld.sock" ]; then
        mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot \
            --connect-timeout=5 shutdown >/dev/null 2>&1 || true
    fi
    if alive "$pid"; then
        for _ in $(seq 1 300); do
            alive "$pid" || break
            sleep 0.1
        done
        if alive "$pid"; then
            echo "server $pid did not stop; killing it" >&2
            kill -9 "$pid" 2>/dev/null || true
        fi
    fi
    return 0
}

# Starts the server on a port and waits until it answers: 0 up, 1 the server
# ended, 2 no answer in time.
launch() {
    local port=$1 pid
    rm -f "$dir/error.log"
    # setsid + redirected output: the server must not hold CTest's pipes.
    setsid nohup mariadbd --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" \
        --socket="$dir/mysqld.sock" --port="$port" --bind-address=127.0.0.1 \
        --pid-file="$dir/mysqld.pid" --user="$(id -un)" --skip-log-bin \
        --innodb-buffer-pool-size=64M --log-error="$dir/error.log" \
        --max-allowed-packet="${QVZ_MAX_ALLOWED_PACKET:-256M}" \
        </dev/null >"$dir/mariadbd.out" 2>&1 &
    pid=$!
    for _ in $(seq 1 600); do
        if mariadb-admin --no-defaults --socket="$dir/mysqld.sock" -uroot \
                --connect-timeout=2 ping >/dev/null 2>&1; then
            return 0
        fi
        alive "$pid" || return 1
        sleep 0.1
    done
    return 2
}

do_start() {
    local me port
    me=$(id -un)

    # A server left running from an earlier run in this folder goes first.
    do_stop
    rm -rf "$dir"
    # A temporary folder of its own: servers set up at the same time would
    # clash over the names of their temporary tables in a shared one.
    mkdir -p "$dir/data" "$dir/tmp" || { echo "cannot create $dir" >&2; exit 1; }
    dir=$(cd "$dir" && pwd)

    if ! mariadb-install-db --no-defaults --auth-root-authentication-method=normal \
            --datadir="$dir/data" --tmpdir="$dir/tmp" --user="$me" --skip-test-db \
            >"$dir/install.log" 2>&1; then
        echo "mariadb-install-db failed:" >&2
        cat "$dir/install.log" >&2
        exit 1
    fi

    # The port is free when picked but may be taken before the server binds
    # it (other test runs share the machine): try again with another one.
    local attempt status=1
    for attempt in 1 2 3; do
        port=$(free_port) || { echo "no free port" >&2; exit 1; }
        launch "$port"
        status=$?
        [ $status -eq 1 ] && grep -qi 'already in use' "$dir/error.log" 2>/dev/null || break
        echo "port $port was taken; trying another (attempt $attempt)" >&2
    done
    if [ $status -ne 0 ]; then
        echo "the test server did not start (within 60 s)" >&2
        cat "$dir/error.log" "$dir/mariadbd.out" >&2 2>/dev/null
        do_stop
        exit 1
    fi

    if ! mariadb --no-defaults --socket="$dir/mysqld.sock" -uroot <<EOF
CREATE USER '$TEST_USER'@'127.0.0.1' IDENTIFIED BY '$TEST_PASSWORD';
CREATE USER '$TEST_USER'@'localhost' IDENTIFIED BY '$TEST_PASSWORD';
GRANT ALL ON *.* TO '$TEST_USER'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL ON *.* TO '$TEST_USER'@'localhost' WITH GRANT OPTION;
EOF
    then
        echo "cannot create the test login" >&2
        do_stop
        exit 1
    fi

    cat >"$dir/server.env" <<EOF
PORT=$port
SOCKET=$dir/mysqld.sock
USER=$TEST_USER
PASSWORD=$TEST_PASSWORD
EOF
    echo "test server up: port $port, socket $dir/mysqld.sock"
}

do_kill() {
    local pid
    pid=$(server_pid)
    alive "$pid" || return 0
    kill -9 "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
        alive "$pid" || return 0
        sleep 0.1
    done
    echo "server $pid did not die" >&2
    exit 1
}

do_resume() {
    local port
    port=$(sed -n 's/^PORT=//p' "$dir/server.env" 2>/dev/null)
    [ -n "$port" ] || { echo "no server.env in $dir" >&2; exit 1; }
    dir=$(cd "$dir" && pwd)
    if ! launch "$port"; then
        echo "the server did not start again on port $port" >&2
        cat "$dir/error.log" >&2 2>/dev/null
        exit 1
    fi
    echo "test server up again: port $port"
}

do_signal() {
    local pid
    pid=$(server_pid)
    alive "$pid" || { echo "no server runs in $dir" >&2; exit 1; }
    kill "-$1" "$pid"
}

case "$cmd" in
    start) do_start ;;
    stop) do_stop ;;
    kill) do_kill ;;
    resume) do_resume ;;
    freeze) do_signal STOP ;;
    thaw) do_signal CONT ;;
    *) usage ;;
esac
