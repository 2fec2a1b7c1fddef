"""Serves SMTP with STARTTLS on loopback until standard input closes. See smtp_server.h.

Usage: smtp_server.py FOLDER PASSWORD. Prints its port once it listens.
"""

import asyncio
import logging
import ssl
import subprocess
import sys
from pathlib import Path

from aiosmtpd.smtp import SMTP, AuthResult

FOLDER, PASSWORD = Path(sys.argv[1]), sys.argv[2].encode()


class Inbox:
    async def handle_DATA(self, server, session, envelope):
        with open(FOLDER / "inbox", "ab") as inbox:
            inbox.write(f"{envelope.mail_from} to {' '.join(envelope.rcpt_tos)}\n".encode() + envelope.content)
        return "250 OK"


def check_login(server, session, envelope, mechanism, login):
    return AuthResult(success=login.password == PASSWORD, handled=False)


def self_signed_context():
    certificate, key = FOLDER / "certificate.pem", FOLDER / "key.pem"
    options = "-x509 -newkey ed25519 -nodes -subj /CN=test -addext subjectAltName=IP:127.0.0.1".split()
    subprocess.run(["openssl", "req", *options, "-out", certificate, "-keyout", key], check=True, capture_output=True)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    return context


async def main():
    logging.disable()
    context = self_signed_context()
    loop = asyncio.get_running_loop()

    def session():
        return SMTP(Inbox(), hostname="test", tls_context=context, auth_required=True, authenticator=check_login)

    server = await loop.create_server(session, "127.0.0.1", 0)
    print(server.sockets[0].getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)


asyncio.run(main())
