#!/usr/bin/env python3
"""A small FTP server for the tests, on Debian's python3-pyftpdlib.

Serves one folder on 127.0.0.1 at a free port to one user, passive mode
only. Prints "PORT <n>" once it listens, then "LOGIN <user>" for every
login, "FAILED <user>" for every refused one and "GET <path>" for every
file asked for (there or not), one line each, flushed.
Exits with status 3 and "NO PYFTPDLIB" when the library is not there.
"""
import argparse
import sys

try:
    from pyftpdlib.authorizers import DummyAuthorizer
    from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
    from pyftpdlib.servers import FTPServer
except ImportError:
    print("NO PYFTPDLIB", flush=True)
    sys.exit(3)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    # Bytes per second sent on a data connection; 0 sends at full speed.
    parser.add_argument("--throttle", type=int, default=0)
    # SIZE refused: a client learns a file's size only from what arrives.
    parser.add_argument("--no-size", action="store_true")
    args = parser.parse_args()

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elr")

    class Handler(FTPHandler):
        # A refused login is answered at once, not after pyftpdlib's pause.
        auth_failed_timeout = 0

        def on_login(self, username):
            print("LOGIN " + username, flush=True)

        def on_login_failed(self, username, password):
            print("FAILED " + username, flush=True)

        # A client's fetch starts with SIZE, or with RETR when it skips
        # SIZE or SIZE was refused; a missing file may end it at SIZE. One
        # "GET" line per fetch either way.
        sized = None

        def ftp_SIZE(self, path):
            print("GET " + self.fs.fs2ftp(path), flush=True)
            self.sized = path
            if args.no_size:
                self.respond("502 SIZE not implemented.")
                return None
            return FTPHandler.ftp_SIZE(self, path)

        def ftp_RETR(self, file):
            if self.sized != file:
                print("GET " + self.fs.fs2ftp(file), flush=True)
            self.sized = None
            return FTPHandler.ftp_RETR(self, file)

    Handler.authorizer = authorizer
    Handler.permit_foreign_addresses = False
    if args.throttle > 0:
        dtp = ThrottledDTPHandler
        dtp.write_limit = args.throttle
        dtp.read_limit = 0
        Handler.dtp_handler = dtp

    # pyftpdlib logs to stderr; the tests read only stdout.
    import logging
    logging.basicConfig(level=logging.WARNING)

    server = FTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.socket.getsockname()[1], flush=True)
    try:
        server.serve_forever(handle_exit=True)
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
