#pragma once

#include <QString>

// The proof of an update folder. Its manifest "Novarel.ini" lists in its section [SHA256] the SHA-256 (hex)
// of every file of the update by name, the updater's "Novarel.exe" always among them; "Novarel.ini.sig" is
// the detached signature of the manifest's bytes (SHA-256; RSA, EC or Ed25519) under the update key, whose
// public half is installed read-only with the program (VELMORA_CHIAVE_AGGIORNAMENTO names another file).
// The folder must be a real folder holding only regular files, no links: every file in it listed and equal
// to its digest; a listed file may be missing (an updater carried over from the update before is checked
// against the new manifest).
namespace VerificaAggiornamento {

constexpr auto NomeManifesto = "Novarel.ini";
constexpr auto NomeFirma = "Novarel.ini.sig";
constexpr auto NomeAggiornatore = "Novarel.exe";

// "" when the folder is proved; else why not (Italian, naming the file).
QString Verifica(const QString& cartella);

// The update key's public half (PEM).
QString FileChiavePubblica();

} // namespace VerificaAggiornamento
