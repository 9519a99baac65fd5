#!/usr/bin/python3
"""Local servers for the online tests: HTTPS serving a folder, and SMTP with STARTTLS and
AUTH that keeps every accepted message. Listens on 127.0.0.1 only, prints one line
"READY <https port> <smtp port>" and runs until its standard input closes."""

import argparse
import http.server
import os
import socket
import ssl
import sys
import threading
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Files(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path.startswith("/slow"):
            time.sleep(4)
        super().do_GET()

    def log_message(self, *args):
        pass


class Keeper:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        with open(os.path.join(self.folder, "mail-%d.eml" % self.count), "wb") as f:
            f.write(envelope.original_content)
        return "250 Message accepted"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--cert", required=True)
    p.add_argument("--key", required=True)
    p.add_argument("--root", required=True)
    p.add_argument("--mail", required=True)
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--no-starttls", action="store_true")
    a = p.parse_args()

    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(a.cert, a.key)

    https_port = free_port()
    handler = lambda *args, **kw: Files(*args, directory=a.root, **kw)
    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", https_port), handler)
    httpd.socket = context.wrap_socket(httpd.socket, server_side=True)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()

    def authenticate(server, session, envelope, mechanism, auth_data):
        open(os.path.join(a.mail, "auth-seen"), "w").close()
        ok = isinstance(auth_data, LoginPassword) and \
            auth_data.login.decode() == a.user and auth_data.password.decode() == a.password
        return AuthResult(success=ok)

    smtp_port = free_port()
    if a.no_starttls:
        smtp = Controller(Keeper(a.mail), hostname="127.0.0.1", port=smtp_port,
                          authenticator=authenticate, auth_require_tls=False)
    else:
        smtp = Controller(Keeper(a.mail), hostname="127.0.0.1", port=smtp_port,
                          tls_context=context, require_starttls=True,
                          authenticator=authenticate, auth_required=True)
    smtp.start()

    print("READY %d %d" % (https_port, smtp_port), flush=True)
    sys.stdin.read()
    smtp.stop()
    httpd.shutdown()


if __name__ == "__main__":
    main()
