#!/usr/bin/env python3
"""The agent web server of the tests: serves the agents' configuration pages from agent_pages/ on loopback,
optionally behind HTTP Basic login and inside a frameset or an iframe, and logs every request and every
submitted field as JSON lines.

Options:
  --port N            port to listen on; 0 picks a free one. The chosen port is printed as "PORT n".
  --bind ADDR         address to listen on (default 127.0.0.1).
  --pages DIR         folder of the page files (default: agent_pages/ beside this file).
  --log FILE          JSON-lines log (default: no log).
  --user U --password P   require HTTP Basic login with these credentials for every request.
  --layout L          plain (default): a page is served as it is; frameset: the page is the second frame of
                      a frameset whose first frame is a menu page with a decoy form; iframe: the page sits in
                      an iframe of an outer page that has a decoy form of its own.
  --serve NAME=FILE   serve the page NAME from FILE of the pages folder (repeatable), e.g. a page with four
                      forms under the name "ups_property.htm".
  --hang NAME         accept requests for NAME (a page, or a form action such as "set/ups") but never answer
                      them (repeatable).
  --status NAME=CODE  answer NAME with that HTTP status and a short body (repeatable).
  --redirect NAME=CODE:URL   answer NAME with that redirect status (301, 302, 303, 307) to URL (repeatable).
  --other URL         the text "@OTHER@" in a served page file becomes URL (e.g. another server's
                      "http://127.0.0.1:port"), for pages that lead elsewhere.
  --delay NAME=MS     answer NAME only MS milliseconds after its request came (repeatable).

Log records, one JSON object a line:
  {"kind":"request","seq":n,"method":"GET","path":"/x.htm","query":"literal query","raw":"request line",
   "credentials_in_line":false,"authorized":true,"t_ms":12345.678}
   t_ms: when the request's head had come, in milliseconds of the server's monotonic clock.
  {"kind":"field","seq":n,"path":"/set/ups","name":"$numbattery","value":"4"}   one per submitted field,
   seq the request it came with (a POST body or a GET form's query); a form with no fields logs only its
   request.
Pages: one file per agent page in agent_pages/, named as the agent names the page ("ups_property.htm",
"select_event.cgi"); its forms submit to an action under /set/ (e.g. "/set/ups"), which accepts GET and POST,
logs the fields and answers a short result page. A page file is served as it is, whatever its query.
In the frameset and iframe layouts the page itself comes from /_page/NAME (with the request's query) and the
menu frame from /_menu.htm; their decoy forms submit to /set/_menu and /set/_outer.
"""

import argparse
import base64
import json
import os
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

HERE = os.path.dirname(os.path.abspath(__file__))

MENU_PAGE = b"""<html><head><title>Menu</title></head><body>
<form name="menu" method="post" action="/set/_menu">
<input type="hidden" name="$numbattery" value="menu-keep">
<input type="text" name="menu_search" value="menu">
</form></body></html>"""


class AgentServer(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, addr, opts):
        super().__init__(addr, AgentHandler)
        self.opts = opts
        self.seq = 0
        self.lock = threading.Lock()
        self.stopping = threading.Event()
        self.log_file = open(opts.log, "a", encoding="utf-8") if opts.log else None
        self.serve_map = dict(s.split("=", 1) for s in opts.serve)
        self.status_map = {k: int(v) for k, v in (s.split("=", 1) for s in opts.status)}
        self.delay_map = {k: int(v) for k, v in (s.split("=", 1) for s in opts.delay)}
        self.hang = set(opts.hang)
        self.redirect_map = {k: v.split(":", 1) for k, v in (s.split("=", 1) for s in opts.redirect)}

    def next_seq(self):
        with self.lock:
            self.seq += 1
            return self.seq

    def log(self, record):
        if not self.log_file:
            return
        with self.lock:
            self.log_file.write(json.dumps(record, ensure_ascii=False) + "\n")
            self.log_file.flush()


class AgentHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "AgentWeb/1.0"

    def log_message(self, fmt, *args):
        pass

    def credentials_in_line(self):
        # A login in the URL shows as user info before the host, or as the user or password anywhere in the
        # request line (escaped or not).
        o = self.server.opts
        line = self.requestline
        target = line.split(" ")[1] if line.count(" ") >= 2 else line
        decoded = urllib.parse.unquote(line)
        secrets = [s for s in (o.user, o.password) if s]
        return "@" in urllib.parse.urlsplit(target).netloc or any(s in line or s in decoded for s in secrets)

    def authorized(self):
        o = self.server.opts
        if not o.user:
            return True
        header = self.headers.get("Authorization", "")
        if not header.startswith("Basic "):
            return False
        try:
            got = base64.b64decode(header[6:]).decode("utf-8")
        except Exception:
            return False
        return got == "%s:%s" % (o.user, o.password)

    def send(self, code, body, ctype="text/html; charset=utf-8", extra=None):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def handle_any(self):
        received_ms = time.monotonic() * 1000.0
        parts = urllib.parse.urlsplit(self.path)
        path, query = parts.path, parts.query
        seq = self.server.next_seq()
        body = b""
        length = int(self.headers.get("Content-Length") or 0)
        if length:
            body = self.rfile.read(length)
        ok = self.authorized()
        self.server.log({"kind": "request", "seq": seq, "method": self.command, "path": path, "query": query,
                         "raw": self.requestline, "credentials_in_line": self.credentials_in_line(),
                         "authorized": ok, "t_ms": round(received_ms, 3)})
        if not ok:
            self.send(401, b"<html><body>401 Unauthorized</body></html>",
                      extra={"WWW-Authenticate": 'Basic realm="agent"'})
            return
        name = path.lstrip("/")
        if path.startswith("/set/"):
            fields = urllib.parse.parse_qsl(body.decode("utf-8") if body else query, keep_blank_values=True,
                                            encoding="utf-8")
            for k, v in fields:
                self.server.log({"kind": "field", "seq": seq, "path": path, "name": k, "value": v})
            if name in self.server.hang:
                self.server.stopping.wait()
                self.close_connection = True
                return
            self.send(200, b"<html><body>Settings saved.</body></html>")
            return
        if name.startswith("_page/"):
            self.send_page(name[len("_page/"):])
            return
        if name == "_menu.htm":
            self.send(200, MENU_PAGE)
            return
        if name in self.server.hang:
            self.server.stopping.wait()
            self.close_connection = True
            return
        if name in self.server.redirect_map:
            code, location = self.server.redirect_map[name]
            self.send(int(code), b"<html><body>Moved</body></html>", extra={"Location": location})
            return
        if name in self.server.delay_map:
            if self.server.stopping.wait(self.server.delay_map[name] / 1000.0):
                self.close_connection = True
                return
        if name in self.server.status_map:
            code = self.server.status_map[name]
            self.send(code, ("<html><body>Error %d</body></html>" % code).encode())
            return
        layout = self.server.opts.layout
        if layout == "plain" or not self.page_file(name):
            self.send_page(name)
            return
        inner = "/_page/" + urllib.parse.quote(name, safe="$") + ("?" + query if query else "")
        if layout == "frameset":
            page = ('<html><head><title>Agent</title></head><frameset cols="20%%,80%%">'
                    '<frame name="menu" src="/_menu.htm"><frame name="main" src="%s"></frameset></html>' % inner)
        else:
            page = ('<html><head><title>Agent</title></head><body>'
                    '<form name="outer" method="post" action="/set/_outer">'
                    '<input type="hidden" name="$numbattery" value="outer-keep"></form>'
                    '<iframe name="main" src="%s" width="600" height="400"></iframe></body></html>' % inner)
        self.send(200, page.encode())

    def page_file(self, name):
        file_name = self.server.serve_map.get(name, name)
        if "/" in file_name or file_name.startswith("."):
            return None
        path = os.path.join(self.server.opts.pages, file_name)
        return path if os.path.isfile(path) else None

    def send_page(self, name):
        path = self.page_file(name)
        if not path:
            self.send(404, b"<html><body>404 Not Found</body></html>")
            return
        with open(path, "rb") as f:
            page = f.read()
        if self.server.opts.other:
            page = page.replace(b"@OTHER@", self.server.opts.other.encode())
        self.send(200, page)

    do_GET = handle_any
    do_POST = handle_any
    do_HEAD = handle_any


def main():
    p = argparse.ArgumentParser(description="agent web server for tests")
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--bind", default="127.0.0.1")
    p.add_argument("--pages", default=os.path.join(HERE, "agent_pages"))
    p.add_argument("--log")
    p.add_argument("--user", default="")
    p.add_argument("--password", default="")
    p.add_argument("--layout", choices=["plain", "frameset", "iframe"], default="plain")
    p.add_argument("--serve", action="append", default=[])
    p.add_argument("--hang", action="append", default=[])
    p.add_argument("--status", action="append", default=[])
    p.add_argument("--redirect", action="append", default=[])
    p.add_argument("--other", default="")
    p.add_argument("--delay", action="append", default=[])
    opts = p.parse_args()
    server = AgentServer((opts.bind, opts.port), opts)
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever(poll_interval=0.2)
    except KeyboardInterrupt:
        pass
    finally:
        server.stopping.set()
        server.server_close()


def on_term(*_):
    raise KeyboardInterrupt


if __name__ == "__main__":
    import signal

    signal.signal(signal.SIGTERM, on_term)
    main()
