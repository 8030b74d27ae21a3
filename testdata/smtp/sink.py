#!/usr/bin/python3
"""SMTP sink for the tests: aiosmtpd on a free loopback port.

Prints "PORT <n>" once it listens, stores each message it accepts as <n>.json in the store folder (envelope,
login, raw data) and every login that reached it in auth.json (login, password, over TLS or not), and stops
by itself after --lifetime seconds or when its standard input closes.
Faults on request: --reply STAGE=CODE answers a stage with an error, --drop STAGE closes the connection,
--stall STAGE waits until the end. STAGE is one of MAIL, RCPT, DATA.
Hostile or strict servers: --starttls-454 offers STARTTLS and refuses it; --implicit-tls speaks TLS from the
first byte (with --cert and --key); --no-tls-for-auth takes logins in clear.
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Sink:
    def __init__(self, args):
        self.args = args
        self.count = 0
        self.replies = dict(r.split("=", 1) for r in args.reply)

    async def fault(self, server, stage):
        if stage in self.replies:
            code = self.replies[stage]
            return f"{code} {stage} rifiutato dal sink"
        if stage in self.args.drop:
            server.transport.close()
            return "421 chiuso"
        if stage in self.args.stall:
            await asyncio.sleep(3600)
        return None

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        answer = await self.fault(server, "MAIL")
        if answer:
            return answer
        envelope.mail_from = address
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        answer = await self.fault(server, "RCPT")
        if answer:
            return answer
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        answer = await self.fault(server, "DATA")
        if answer:
            return answer
        self.count += 1
        login = session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None
        message = email.message_from_bytes(envelope.original_content, policy=email.policy.default)
        text = message.get_body(preferencelist=("plain", "html"))
        record = {
            "headers": [[k, str(v)] for k, v in message.items()],
            "text": text.get_content() if text is not None else None,
            "text_type": text.get_content_type() if text is not None else None,
            "attachments": [{"filename": part.get_filename(),
                             "type": part.get_content_type(),
                             "data": base64.b64encode(part.get_payload(decode=True)).decode()}
                            for part in message.iter_attachments()],
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "login": login,
            "tls": server.transport.get_extra_info("sslcontext") is not None,
            "data": envelope.original_content.decode("utf-8", "surrogateescape"),
        }
        path = os.path.join(self.args.store, f"{self.count}.json")
        with open(path + ".tmp", "w") as f:
            json.dump(record, f)
        os.replace(path + ".tmp", path)
        return "250 Messaggio accettato"


def authenticator(users, store):
    logins = []

    def check(server, session, envelope, mechanism, auth_data):
        if isinstance(auth_data, LoginPassword):
            logins.append({"login": auth_data.login.decode("utf-8", "replace"),
                           "password": auth_data.password.decode("utf-8", "replace"),
                           "tls": server.transport.get_extra_info("sslcontext") is not None})
            path = os.path.join(store, "auth.json")
            with open(path + ".tmp", "w") as f:
                json.dump(logins, f)
            os.replace(path + ".tmp", path)
            if users.get(auth_data.login.decode()) == auth_data.password.decode():
                return AuthResult(success=True, auth_data=auth_data)
        return AuthResult(success=False, handled=False)
    return check


class RefusingTls(SMTP):
    """Offers STARTTLS in its EHLO and answers it with 454."""

    async def smtp_STARTTLS(self, arg):
        await self.push("454 4.7.0 TLS non disponibile")


async def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--store", required=True)
    parser.add_argument("--lifetime", type=float, default=60)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--user", action="append", default=[], help="login:password")
    parser.add_argument("--only-login", action="store_true", help="offer AUTH LOGIN only")
    parser.add_argument("--no-tls-for-auth", action="store_true", help="allow AUTH without TLS")
    parser.add_argument("--reply", action="append", default=[])
    parser.add_argument("--drop", action="append", default=[])
    parser.add_argument("--stall", action="append", default=[])
    parser.add_argument("--starttls-454", action="store_true", help="offer STARTTLS, answer it with 454")
    parser.add_argument("--implicit-tls", action="store_true", help="TLS from the first byte")
    args = parser.parse_args()

    tls = None
    if args.cert:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        tls.load_cert_chain(args.cert, args.key)
    if args.starttls_454:
        tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    users = dict(u.split(":", 1) for u in args.user)
    handler = Sink(args)
    check = authenticator(users, args.store)
    loop = asyncio.get_running_loop()
    kind = RefusingTls if args.starttls_454 else SMTP

    def factory():
        return kind(handler, hostname="sink.localhost", tls_context=None if args.implicit_tls else tls,
                    auth_require_tls=not (args.no_tls_for_auth or args.implicit_tls),
                    authenticator=check,
                    auth_exclude_mechanism=["PLAIN"] if args.only_login else None,
                    decode_data=False)

    server = await loop.create_server(factory, "127.0.0.1", 0, ssl=tls if args.implicit_tls else None)
    print("PORT", server.sockets[0].getsockname()[1], flush=True)

    stdin_closed = loop.create_future()
    loop.add_reader(sys.stdin.fileno(),
                    lambda: (not sys.stdin.buffer.read1(4096)) and not stdin_closed.done()
                    and stdin_closed.set_result(None))
    try:
        await asyncio.wait_for(stdin_closed, args.lifetime)
    except asyncio.TimeoutError:
        pass
    server.close()


if __name__ == "__main__":
    asyncio.run(main())
