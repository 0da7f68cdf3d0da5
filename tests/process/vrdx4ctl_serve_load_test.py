#!/usr/bin/env python3
"""vrdx4ctl serve under clients that are slow, idle, greedy or many, all over loopback: a client
that behaves still gets each answer within a second, bodies over the limit are refused before
they are read, no connection is reset, and SIGTERM ends the server within a second under every
load. Each case starts its own server on the simulated unit.

Usage: vrdx4ctl_serve_load_test.py VRDX4CTL [unittest arguments]
"""
import os
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

TOOL = ""
LARGEST_BODY = 256 * 1024
MOST_CONNECTIONS = 64
ANSWER_LIMIT = 1.0  # seconds
FIGURES = os.environ.get("VRDX4_SERVE_FIGURES")  # print the measured figures


def figure(name, value):
    if FIGURES:
        print(f"  {name}: {value}", file=sys.stderr)


class Server:
    """vrdx4ctl --simulate serve --port 0, with its port and token."""

    def __init__(self):
        self.directory = tempfile.TemporaryDirectory()
        environment = {k: v for k, v in os.environ.items() if not k.startswith(("LIBMCTRL_", "LIBSERIAL_"))}
        environment["XDG_STATE_HOME"] = self.directory.name
        self.process = subprocess.Popen([TOOL, "--simulate", "serve", "--listen", "127.0.0.1:0"], env=environment,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        out = ""
        while "?token=" not in out:
            line = self.process.stdout.readline()
            if not line:
                raise RuntimeError("serve ended: " + self.process.stderr.read())
            out += line
        found = re.search(r"http://127\.0\.0\.1:(\d+)/\?token=([0-9a-f]{64})", out)
        self.port, self.token = int(found[1]), found[2]
        self.host = f"127.0.0.1:{self.port}"

    def connect(self):
        connection = socket.create_connection(("127.0.0.1", self.port))
        connection.settimeout(10)
        return connection

    def request(self, path, method="GET", headers=None, body=b"", keep_alive=True):
        lines = [f"{method} {path} HTTP/1.1", f"Host: {self.host}", f"Authorization: Bearer {self.token}"]
        if method == "POST":
            lines += [f"Origin: http://{self.host}", "Content-Type: application/json",
                      f"Content-Length: {len(body)}"]
        if not keep_alive:
            lines.append("Connection: close")
        lines += headers or []
        return ("\r\n".join(lines) + "\r\n\r\n").encode() + body

    def peak_rss_mb(self):
        with open(f"/proc/{self.process.pid}/status") as status:
            return int(re.search(r"VmHWM:\s+(\d+) kB", status.read())[1]) / 1024

    def stop(self, test):
        """SIGTERM, and the time until the process has ended (within a second, status 0)."""
        start = time.monotonic()
        self.process.send_signal(signal.SIGTERM)
        try:
            status = self.process.wait(timeout=10)
        finally:
            if self.process.poll() is None:
                self.process.kill()
        took = time.monotonic() - start
        figure("shutdown", f"{took:.3f} s")
        test.assertEqual(status, 0, self.process.stderr.read())
        test.assertLess(took, ANSWER_LIMIT)
        self.process.stdout.close()
        self.process.stderr.close()
        self.directory.cleanup()


def read_answer(connection):
    """(status, headers, body) of one response, read by its Content-Length."""
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = connection.recv(65536)
        if not chunk:
            raise ConnectionError(f"closed after {data!r}")
        data += chunk
    head, body = data.split(b"\r\n\r\n", 1)
    headers = head.decode("latin-1")
    length = int(re.search(r"(?im)^content-length:\s*(\d+)", headers)[1])
    while len(body) < length:
        chunk = connection.recv(65536)
        if not chunk:
            raise ConnectionError("closed in the body")
        body += chunk
    return int(headers[9:12]), headers, body


def timed(server, connection, path="/api/status"):
    start = time.monotonic()
    connection.sendall(server.request(path))
    status, _, _ = read_answer(connection)
    return status, time.monotonic() - start


class Trickle:
    """Connections that send a request's head one byte every two seconds, from a thread."""

    REQUEST = b"GET /api/status HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Padding: " + b"a" * 64 + b"\r\n\r\n"

    def __init__(self, test, server, count):
        self.connections = [server.connect() for _ in range(count)]
        self.stop = threading.Event()
        self.closed_at = {}
        self.start = time.monotonic()
        self.thread = threading.Thread(target=self.run)
        self.thread.start()
        test.addCleanup(self.end)

    def run(self):
        for offset in range(len(self.REQUEST)):
            for index, connection in enumerate(self.connections):
                if index in self.closed_at:
                    continue
                try:
                    connection.send(self.REQUEST[offset:offset + 1])
                except OSError:
                    self.closed_at[index] = time.monotonic() - self.start
            if self.stop.wait(2):
                return

    def end(self):
        self.stop.set()
        self.thread.join()
        for connection in self.connections:
            connection.close()
        self.connections = []


class ServeUnderLoad(unittest.TestCase):
    def setUp(self):
        self.server = Server()
        self.stopped = False

    def tearDown(self):
        if not self.stopped:
            self.server.stop(self)

    def stop_under_load(self):
        self.stopped = True
        self.server.stop(self)

    def assert_answers(self, connection=None, paths=("/api/status", "/", "/api/units", "/api/diagram", "/js/main.js")):
        """Each path answered within a second (on one kept-alive connection, or each on a new one)."""
        slowest = 0.0
        for path in paths:
            own = connection or self.server.connect()
            status, took = timed(self.server, own, path if path.startswith("/api/") else f"{path}?token={self.server.token}")
            if connection is None:
                own.close()
            self.assertEqual(status, 200, path)
            self.assertLess(took, ANSWER_LIMIT, path)
            slowest = max(slowest, took)
            time.sleep(0.3)
        return slowest

    def test_8_slow_clients_delay_no_one_and_are_closed_after_10_s(self):
        trickle = Trickle(self, self.server, 8)
        slowest = max(self.assert_answers() for _ in range(2))
        figure("slowest answer beside 8 slow clients", f"{slowest * 1000:.0f} ms")
        # A request that has not come whole 10 s after its connection is closed.
        time.sleep(max(0.0, 11.5 - (time.monotonic() - trickle.start)))
        for connection in trickle.connections:
            connection.settimeout(1)
            self.assertEqual(connection.recv(1), b"")
        self.assert_answers()
        self.stop_under_load()

    def test_100_slow_clients_delay_no_one_and_the_surplus_is_refused_at_once(self):
        own = self.server.connect()  # the client's kept-alive connection, from before
        self.addCleanup(own.close)
        self.assertEqual(timed(self.server, own)[0], 200)
        trickle = Trickle(self, self.server, 100)
        time.sleep(0.5)
        answered, _, _ = select.select(trickle.connections, [], [], 0)
        for connection in answered:
            data = connection.recv(4096)
            self.assertTrue(data.startswith(b"HTTP/1.1 503"), data)
        self.assertEqual(len(answered), 100 + 1 - MOST_CONNECTIONS)
        slowest = max(self.assert_answers(own) for _ in range(3))
        figure("slowest answer beside 100 slow clients", f"{slowest * 1000:.0f} ms")
        # A new connection meanwhile: refused at once, not kept waiting.
        start = time.monotonic()
        extra = self.server.connect()
        extra.sendall(self.server.request("/api/status"))
        status, _, body = read_answer(extra)
        self.assertEqual(status, 503)
        self.assertIn(b'"message":"Refused: the console serves at most 64 connections at once', body)
        self.assertLess(time.monotonic() - start, ANSWER_LIMIT)
        self.stop_under_load()

    def test_100_idle_kept_alive_connections(self):
        own = self.server.connect()
        self.addCleanup(own.close)
        self.assertEqual(timed(self.server, own)[0], 200)
        idle = []
        for _ in range(100):
            connection = self.server.connect()
            connection.sendall(self.server.request("/api/diagram"))
            idle.append(connection)
        answered = 0
        for connection in idle:
            status, _, _ = read_answer(connection)
            answered += status == 200
        self.assertEqual(answered, MOST_CONNECTIONS - 1)  # the rest: 503 at once
        slowest = self.assert_answers(own)
        figure("slowest answer beside 100 idle connections", f"{slowest * 1000:.0f} ms")
        # Idle for 5 s: closed, and new connections are served again.
        time.sleep(5.5)
        idle[0].settimeout(1)
        self.assertEqual(idle[0].recv(1), b"")
        self.assert_answers()
        self.stop_under_load()
        for connection in idle:
            connection.close()

    def test_a_chunked_body_over_the_limit_is_refused_before_it_is_read(self):
        # What the refused body adds to the server's memory; a sanitizer's own share is there before.
        before = self.server.peak_rss_mb()
        connection = self.server.connect()
        head = self.server.request("/api/restore", "POST").replace(b"Content-Length: 0", b"Transfer-Encoding: chunked")
        connection.sendall(head)
        chunk = b"10000\r\n" + b" " * 0x10000 + b"\r\n"
        sent = 0
        refused = threading.Event()

        def send():
            nonlocal sent
            try:
                while sent < 200 * 1024 * 1024 and not refused.is_set():
                    connection.sendall(chunk)
                    sent += 0x10000
            except OSError:
                pass

        sender = threading.Thread(target=send)
        sender.start()
        status, _, body = read_answer(connection)
        refused.set()
        sender.join()
        self.assertEqual(status, 413)
        self.assertIn(b"larger than the 256 KiB the console takes", body)
        self.assertLess(sent, 16 * 1024 * 1024)
        rss = self.server.peak_rss_mb()
        figure("chunked body sent before the refusal", f"{sent / 1024 / 1024:.1f} MiB")
        figure("peak RSS", f"{rss:.1f} MB ({rss - before:.1f} MB more than before the body)")
        self.assertLess(rss - before, 50)
        self.assert_answers()
        connection.close()

    def test_a_content_length_over_the_limit_is_refused_without_waiting_for_the_body(self):
        connection = self.server.connect()
        start = time.monotonic()
        connection.sendall(self.server.request("/api/restore", "POST").replace(
            b"Content-Length: 0", f"Content-Length: {LARGEST_BODY + 1}".encode()))
        status, headers, body = read_answer(connection)
        took = time.monotonic() - start
        figure("refusal of a Content-Length over the limit", f"{took * 1000:.0f} ms")
        self.assertEqual(status, 413)
        self.assertIn("Connection: close", headers)
        self.assertIn(b"256 KiB", body)
        self.assertLess(took, ANSWER_LIMIT)
        connection.close()

    def test_200_parallel_clients_without_a_reset(self):
        start = threading.Barrier(200)
        results = []

        def client(index):
            start.wait()
            try:
                connection = self.server.connect()
                path = ("/api/status", "/api/diagram", f"/?token={self.server.token}")[index % 3]
                connection.sendall(self.server.request(path, keep_alive=False))
                results.append(read_answer(connection)[0])
                connection.close()
            except OSError as error:
                results.append(repr(error))

        clients = [threading.Thread(target=client, args=(i,)) for i in range(200)]
        began = time.monotonic()
        for thread in clients:
            thread.start()
        for thread in clients:
            thread.join()
        figure("200 parallel clients", f"{time.monotonic() - began:.2f} s, "
                                       f"{results.count(200)} answered, {results.count(503)} refused with 503")
        self.assertEqual([r for r in results if r not in (200, 503)], [])
        self.assertGreaterEqual(results.count(200), MOST_CONNECTIONS)

    def test_the_65th_connection_is_refused_and_a_freed_place_is_taken(self):
        held = [self.server.connect() for _ in range(MOST_CONNECTIONS)]
        time.sleep(0.2)
        extra = self.server.connect()
        extra.sendall(self.server.request("/"))
        status, headers, body = read_answer(extra)
        self.assertEqual(status, 503)
        self.assertIn("text/plain", headers)
        self.assertIn("Content-Security-Policy: default-src 'none'", headers)
        self.assertIn(b"Refused: the console serves at most 64 connections at once", body)
        held.pop().close()
        time.sleep(0.2)
        self.assert_answers(paths=("/api/status",))
        self.stop_under_load()
        for connection in held:
            connection.close()


if __name__ == "__main__":
    TOOL = sys.argv.pop(1)
    unittest.main()
