#!/usr/bin/python3
"""Drives an FTP server with Python's ftplib: HOST PORT USER PASSWORD. Prints one line per step."""
import io
import sys
from ftplib import FTP, error_perm

host, port, user, password = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4]
ftp = FTP()
print("benvenuto", ftp.connect(host, port, timeout=10)[:3])
print("login", ftp.login(user, password)[:3])
print("syst", ftp.sendcmd("SYST")[:3])
print("pwd", ftp.pwd())
ftp.cwd("Pubblica")
print("pwd", ftp.pwd())
ftp.storbinary("STOR _doc.evl", io.BytesIO(b"[INIZIODOCUMENTO]\r\nriga\r\n"))
ftp.rename("_doc.evl", "doc.evl")
print("nlst", ",".join(sorted(ftp.nlst())))
print("size", ftp.size("doc.evl"))
dati = io.BytesIO()
ftp.retrbinary("RETR doc.evl", dati.write)
print("retr", len(dati.getvalue()))
righe = []
ftp.retrlines("LIST", righe.append)
print("list", len(righe), righe[0].split()[-1] if righe else "")
try:
    ftp.cwd("..")
    ftp.cwd("..")
    print("pwd", ftp.pwd())
    ftp.retrbinary("RETR ../../etc/passwd", dati.write)
    print("retr fuori riuscito")
except error_perm as e:
    print("rifiutato", str(e)[:3])
ftp.delete("Pubblica/doc.evl")
print("nlst", ",".join(sorted(ftp.nlst("Pubblica"))))
print("quit", ftp.quit()[:3])
