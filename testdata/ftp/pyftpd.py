#!/usr/bin/python3
"""An FTP peer for the tests: pyftpdlib on a free loopback port, one account.

Usage: pyftpd.py ROOT USER PASSWORD [MODE]
MODE: "plain" (default); "ostile", whose listings add hostile names; "cade", which drops the link when a
file whose name holds "cade" is fetched or stored; "gara", which puts "host.sem" beside every
"client.sem" stored, as a host that starts its own work at the same moment.
Prints "PORT <n>" once it listens, and stops when its standard input closes.
"""
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

NOMI_OSTILI = ["../fuori.evl", "/etc/passwd.evl", "a/../../x.evl", "sub\\x.evl", "ctl\x01.evl", "..", "."]


class FsOstile(AbstractedFS):
    def listdir(self, path):
        return list(super().listdir(path)) + NOMI_OSTILI


class Cade(FTPHandler):
    def _cade(self, file):
        if "cade" in os.path.basename(file):
            self.close()
            return True
        return False

    def ftp_RETR(self, file):
        if not self._cade(file):
            return super().ftp_RETR(file)

    def ftp_STOR(self, file, mode="w"):
        if not self._cade(file):
            return super().ftp_STOR(file, mode)


class Gara(FTPHandler):
    def on_file_received(self, file):
        if os.path.basename(file) == "client.sem":
            open(os.path.join(os.path.dirname(file), "host.sem"), "w").close()


def main():
    root, user, password = sys.argv[1:4]
    mode = sys.argv[4] if len(sys.argv) > 4 else "plain"
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, root, perm="elradfmwMT")
    handler = {"cade": Cade, "gara": Gara}.get(mode, FTPHandler)
    handler.authorizer = authorizer
    handler.passive_ports = None
    handler.banner = "pyftpdlib pronto"
    if mode == "ostile":
        handler.abstracted_fs = FsOstile
    server = FTPServer(("127.0.0.1", 0), handler)
    server.max_cons = 256
    print("PORT %d" % server.socket.getsockname()[1], flush=True)

    def attendi_chiusura():
        sys.stdin.read()
        server.close_all()
        os._exit(0)

    threading.Thread(target=attendi_chiusura, daemon=True).start()
    server.serve_forever(timeout=0.05, blocking=True, handle_exit=True)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.ERROR)
    main()
