#!/usr/bin/env python3
"""The update web server of the tests, on loopback only.

Serves the files of a folder over http, or https with --cert and --key. Writes the port it listens on as
its first line on stdout. Each request's path goes as a line to --registro. A file "regole.txt" in the
folder, read again at every request, changes the answer for a name: "<name> 404", "<name> 500",
"<name> stallo" (headers, then no data), "<name> taglio" (half of the file, then the connection closes)
or "<name> rimanda <url>" (a redirect).
"""
import argparse
import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse


def regole(cartella):
    trovate = {}
    try:
        with open(os.path.join(cartella, "regole.txt"), encoding="utf-8") as f:
            for riga in f:
                parti = riga.rstrip("\n").split(" ", 2)
                if len(parti) >= 2:
                    trovate[parti[0]] = parti[1:]
    except FileNotFoundError:
        pass
    return trovate


def gestore(cartella, registro):
    blocco = threading.Lock()

    class Gestore(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *argomenti):
            pass

        def do_GET(self):
            nome = urllib.parse.unquote(self.path.lstrip("/").split("/")[-1])
            with blocco, open(registro, "a", encoding="utf-8") as f:
                f.write(self.path + "\n")
            regola = regole(cartella).get(nome, [])
            percorso = os.path.join(cartella, nome)
            if regola and regola[0] in ("404", "500"):
                self.send_response(int(regola[0]))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if regola and regola[0] == "rimanda":
                self.send_response(302)
                self.send_header("Location", regola[1])
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if "/" in nome or nome.startswith(".") or not os.path.isfile(percorso):
                self.send_response(404)
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            with open(percorso, "rb") as f:
                dati = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(dati)))
            self.end_headers()
            if regola and regola[0] == "stallo":
                self.wfile.flush()
                time.sleep(600)
                return
            if regola and regola[0] == "taglio":
                self.wfile.write(dati[: len(dati) // 2])
                self.wfile.flush()
                self.close_connection = True
                return
            self.wfile.write(dati)

    return Gestore


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cartella", required=True)
    parser.add_argument("--registro", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    argomenti = parser.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), gestore(argomenti.cartella, argomenti.registro))
    server.daemon_threads = True
    if argomenti.cert:
        contesto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contesto.load_cert_chain(argomenti.cert, argomenti.key)
        server.socket = contesto.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
