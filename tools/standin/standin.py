#!/usr/bin/env python3
"""A stand-in for the central unit of a home-automation installation.

Serves the history file of a folder over HTTP on 127.0.0.1, as a central
unit's web server does, and implements the two file-action scripts that
delete a file on the central unit. Every request is logged; faults can be
switched on through a control file. Prints the port on its first line.
"""

import argparse
import os
import select
import socket
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

# Where each central type's web server delivers the history file, and
# where the file lies in the central unit's own file system. Both map to
# the served folder.
WEB_FOLDERS = (
    "/addons/zentrovik/SDlogs/",
    "/addons/merovantix/SDlogs/",
    "/addons/merovantix/logs/",
    "/logs/",
)
NATIVE_FOLDERS = (
    "/media/usb0/",
    "/media/sd-mmcblk0/",
    "/var/datadisk/",
    "/usr/datadisk/flashdrive/",
)
ADDON_SCRIPT = "/addons/merovantix/files/workfiles.cgi"
HANDLER_SCRIPT = "/cgi-bin/handlefile.tcl"

FAULTS = ("404", "500", "stall", "stall-body", "drop", "cut", "slow", "del-500", "del-drop",
          "grow")
# The line the "grow" fault appends after a reply, as the control program
# writing on during a refresh would.
GROW_LINE = b"31.12.2099/23:59:59;A;grown;\n"
# Faults of a delete that happen after the file is gone: they only change
# the reply of a file action's GET.
AFTER_DELETE = ("del-500", "del-drop")
TARGETS = {
    "file-head": {("file", "HEAD")},
    "file-get": {("file", "GET")},
    "file": {("file", "HEAD"), ("file", "GET")},
    "action-head": {("action", "HEAD")},
    "action-get": {("action", "GET")},
    "action": {("action", "HEAD"), ("action", "GET")},
    "any": {("file", "HEAD"), ("file", "GET"), ("action", "HEAD"), ("action", "GET")},
}


class Rule:
    def __init__(self, fault, target, times):
        self.fault = fault
        self.kinds = TARGETS[target]
        self.times = times  # None: every matching request

    def take(self, kind):
        if kind not in self.kinds or self.times == 0:
            return False
        if self.times is not None:
            self.times -= 1
        return True


class Control:
    """The fault rules of the control file, one per line:

        FAULT TARGET [TIMES]     e.g. "drop file-get 1", "500 action"
        quit                     shut the server down

    FAULT is 404, 500, stall, stall-body or drop; TARGET is file-head,
    file-get, file, action-head, action-get, action or any. A rule without
    TIMES applies to every matching request. Rewriting the file starts the
    counts afresh; deleting it or leaving it empty switches faults off.
    """

    def __init__(self, path):
        self.path = path
        self.lock = threading.Lock()
        self.stamp = None
        self.rules = []
        self.quit = False

    def _load(self):
        try:
            st = os.stat(self.path)
            stamp = (st.st_ino, st.st_mtime_ns, st.st_size)
        except OSError:
            stamp = None
        if stamp == self.stamp:
            return
        self.stamp = stamp
        self.rules = []
        if stamp is None:
            return
        try:
            with open(self.path, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except OSError:
            return
        for line in lines:
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if words == ["quit"]:
                self.quit = True
                continue
            if len(words) not in (2, 3) or words[0] not in FAULTS or words[1] not in TARGETS:
                print("standin: ignoring control line %r" % line, file=sys.stderr)
                continue
            times = int(words[2]) if len(words) == 3 and words[2].isdigit() else None
            self.rules.append(Rule(words[0], words[1], times))

    def fault_for(self, kind):
        if not self.path:
            return None
        with self.lock:
            self._load()
            for rule in self.rules:
                if rule.take(kind):
                    return rule.fault
        return None

    def quit_requested(self):
        if not self.path:
            return False
        with self.lock:
            self._load()
            return self.quit


def plain_name(name):
    return name not in ("", ".", "..") and "/" not in name and "\\" not in name and "\0" not in name


class Handler(BaseHTTPRequestHandler):
    def version_string(self):
        return "standin"

    def log_message(self, fmt, *args):
        if self.server.verbose:
            super().log_message(fmt, *args)

    def do_HEAD(self):
        self.handle_request(head=True)

    def do_GET(self):
        self.handle_request(head=False)

    # -- the request

    def handle_request(self, head):
        self.server.log_request_line(self.command, self.path, self.headers)
        raw_path, _, query = self.path.partition("?")
        path = urllib.parse.unquote(raw_path)
        method = "HEAD" if head else "GET"
        if path in (ADDON_SCRIPT, HANDLER_SCRIPT):
            fault = self.server.control.fault_for(("action", method))
            if fault in AFTER_DELETE:
                self.file_action(path, query, head, fault)
            elif not self.apply_fault(fault, b""):
                self.file_action(path, query, head)
            return
        for folder in WEB_FOLDERS:
            if path.startswith(folder) and plain_name(path[len(folder):]):
                fault = self.server.control.fault_for(("file", method))
                self.serve_file(path[len(folder):], head, fault)
                return
        self.reply(404, b"not found\n", head)

    def serve_file(self, name, head, fault):
        full = os.path.join(self.server.root, name)
        try:
            with open(full, "rb") as f:
                body = f.read()
        except OSError:
            # A missing file has no body to break off or to send slowly.
            if fault not in ("404", "500", "stall") or not self.apply_fault(fault, b""):
                self.reply(404, b"not found\n", head)
            return
        if fault != "grow" and self.apply_fault(fault, body):
            return
        self.reply(200, body, head, "text/plain")
        if fault == "grow":
            try:
                self.wfile.flush()
                with open(full, "ab") as f:
                    f.write(GROW_LINE)
            except OSError:
                pass

    def file_action(self, script, query, head, after_delete=None):
        params = {}
        for pair in query.split("&"):
            key, _, value = pair.partition("=")
            params[urllib.parse.unquote(key)] = urllib.parse.unquote(value)
        action = params.get("action", "")
        if script == ADDON_SCRIPT:
            folder, name = params.get("datapath", ""), params.get("file", "")
        else:
            native = params.get("file", "")
            cut = native.rfind("/")
            folder, name = native[: cut + 1], native[cut + 1 :]
        if action != "del":
            self.reply(400, b"unknown action\n", head)
            return
        if ".." in folder.split("/") or not plain_name(name):
            self.reply(403, b"refused: path leaves the folder\n", head)
            return
        if folder not in NATIVE_FOLDERS:
            self.reply(404, b"no such folder\n", head)
            return
        root = os.path.realpath(self.server.root)
        full = os.path.realpath(os.path.join(root, name))
        if os.path.dirname(full) != root:
            self.reply(403, b"refused: path leaves the folder\n", head)
            return
        if not os.path.isfile(full):
            self.reply(404, b"no such file\n", head)
            return
        if not head:
            try:
                os.remove(full)
            except OSError:
                self.reply(500, b"cannot delete\n", head)
                return
        if after_delete == "del-500":
            self.reply(500, b"fault on demand after deleting\n", head)
            self.close_connection = True
        elif after_delete == "del-drop":
            self.drop()
            self.close_connection = True
        else:
            self.reply(200, b"OK\n", head)

    # -- replies and faults

    def reply(self, status, body, head, ctype="text/plain"):
        self.send_response(status)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def apply_fault(self, fault, body):
        """Answers with `fault` when there is one; True when it answered."""
        if fault is None:
            return False
        head = self.command == "HEAD"
        if fault in ("404", "500"):
            self.reply(int(fault), b"fault on demand\n", head)
        elif fault == "stall":
            self.stall()
        elif fault == "cut":
            # No length announced, half the body, then the connection closed:
            # to the client the body looks complete.
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.end_headers()
            if not head:
                self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            self.drop()
        elif fault == "slow":
            # The whole body with its length, in pieces with pauses between
            # them, each shorter than a read time-out.
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if not head:
                pieces = 8
                step = max(1, -(-len(body) // pieces))
                for i in range(0, len(body), step):
                    if self.server.stopping.is_set():
                        break
                    try:
                        self.wfile.write(body[i : i + step])
                        self.wfile.flush()
                    except OSError:
                        return True
                    time.sleep(self.server.slow_seconds / pieces)
        elif fault in AFTER_DELETE:
            self.reply(200, body, head)  # only a delete knows them
        else:
            # Headers promising the whole body, then half of it.
            length = max(len(body), 1)
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(length))
            self.end_headers()
            if not head:
                self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            if fault == "stall-body":
                self.stall()
            else:
                self.drop()
        self.close_connection = True
        return True

    def stall(self):
        """Sends nothing until the client gives up or the stall time ends."""
        try:
            self.wfile.flush()
        except OSError:
            return
        end = time.monotonic() + self.server.stall_seconds
        sock = self.connection
        while time.monotonic() < end and not self.server.stopping.is_set():
            ready, _, _ = select.select([sock], [], [], 0.05)
            if ready:
                try:
                    if not sock.recv(1, socket.MSG_PEEK):
                        return  # the client closed the connection
                except OSError:
                    return

    def drop(self):
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def finish(self):
        try:
            super().finish()
        except OSError:
            pass


class StandInServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, port, root, log, headers_log, control, stall_seconds, verbose,
                 slow_seconds=1.0):
        super().__init__(("127.0.0.1", port), Handler)
        self.root = root
        self.log_path = log
        self.headers_log_path = headers_log
        self.log_lock = threading.Lock()
        self.control = Control(control)
        self.stall_seconds = stall_seconds
        self.slow_seconds = slow_seconds
        self.verbose = verbose
        self.stopping = threading.Event()

    def log_request_line(self, method, path, headers):
        with self.log_lock:
            if self.log_path:
                with open(self.log_path, "a", encoding="utf-8", newline="\n") as f:
                    f.write("%s %s\n" % (method, path))
            if self.headers_log_path:
                with open(self.headers_log_path, "a", encoding="utf-8", newline="\n") as f:
                    for name in ("Accept", "User-Agent", "Content-Type"):
                        f.write("%s: %s\n" % (name, headers.get(name, "")))

    def handle_error(self, request, client_address):
        if self.verbose:
            super().handle_error(request, client_address)


def watch(server, parent):
    """Ends the server on "quit" in the control file, or when the process
    that started it is gone."""
    while not server.stopping.is_set():
        if server.control.quit_requested() or (parent is not None and os.getppid() != parent):
            server.stopping.set()
            server.shutdown()
            return
        time.sleep(0.1)


def main():
    ap = argparse.ArgumentParser(description="Stand-in central unit on 127.0.0.1.")
    ap.add_argument("--root", required=True, help="folder holding the central unit's history file")
    ap.add_argument("--port", type=int, default=0, help="port (default: a free one)")
    ap.add_argument("--log", help="file to append each request's method and path to")
    ap.add_argument("--headers-log",
                    help="file to append the Accept, User-Agent and Content-Type of each request to")
    ap.add_argument("--control", help="control file with fault rules (see Control)")
    ap.add_argument("--stall-seconds", type=float, default=30.0,
                    help="how long a stalled reply waits (default 30)")
    ap.add_argument("--slow-seconds", type=float, default=1.0,
                    help="how long a slow reply takes for its whole body (default 1)")
    ap.add_argument("--exit-with-parent", action="store_true",
                    help="stop when the starting process ends")
    ap.add_argument("--port-file",
                    help="also write the port into this file, for a starter that cannot "
                         "read the standard output")
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()

    root = os.path.abspath(args.root)
    if not os.path.isdir(root):
        ap.error("no such folder: %s" % root)
    server = StandInServer(args.port, root, args.log, args.headers_log, args.control,
                           args.stall_seconds, args.verbose, args.slow_seconds)
    port = server.server_address[1]
    print(port, flush=True)
    if args.port_file:
        # Written beside and renamed, so a reader never sees half a number.
        temp = args.port_file + ".new"
        with open(temp, "w", encoding="ascii") as f:
            f.write("%d\n" % port)
        os.replace(temp, args.port_file)
    print("standin: http://127.0.0.1:%d/ serving %s" % (port, root), file=sys.stderr, flush=True)
    parent = os.getppid() if args.exit_with_parent else None
    threading.Thread(target=watch, args=(server, parent), daemon=True).start()
    try:
        server.serve_forever(poll_interval=0.1)
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping.set()
        server.server_close()
        if args.port_file:
            # Its removal tells the starter that the server has ended.
            try:
                os.remove(args.port_file)
            except OSError:
                pass


if __name__ == "__main__":
    main()
